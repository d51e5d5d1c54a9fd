#pragma once

class AutomationChannel;
class CMyApplication;

// paste-image PATH: puts a PNG file on the clipboard and pastes it as Control+V does, leaving
// it selected at the board's top-left.
void AddPictureRequests(AutomationChannel& channel, CMyApplication& application);
