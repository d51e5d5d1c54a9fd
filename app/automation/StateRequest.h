#pragma once

class AutomationChannel;
class CMyApplication;

// state: the program's state as one JSON object (role, status, address, user, connections
// list, links, drawing settings, chat, beeps, alerts, error boxes and visible dialogs).
void AddStateRequest(AutomationChannel& channel, const CMyApplication& application);
