#pragma once

class AutomationChannel;
class CMyApplication;

// Registers every group of automation requests on the channel: the one place a new group is
// added.
void AddAutomationRequests(AutomationChannel& channel, CMyApplication& application);
