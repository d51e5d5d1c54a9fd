#pragma once

class AutomationChannel;

// The automation requests that look at the windows and feed input in at the bottom, as
// native screen events: windows, move, down, up, click, dclick, drag, key, type, snapshot.
// Coordinates are the frame's, or a window's content coordinates after @Title (a title with
// spaces goes in double quotes: @"Tool Bar"). Input requests answer "ok" only once the events
// they injected, and everything those queued (hits included), have been handled.
void AddInputRequests(AutomationChannel& channel);
