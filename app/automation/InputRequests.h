#pragma once

class AutomationChannel;
class JsonWriter;

// The automation requests that look at the windows and feed input in at the bottom, as
// native screen events: windows, move, down, up, click, dclick, drag, key, type, snapshot.
// Coordinates are the frame's, or a window's content coordinates after @Title (a title with
// spaces goes in double quotes: @"Tool Bar"). Input requests answer "ok" only once the events
// they injected, and everything those queued (hits included), have been handled.
void AddInputRequests(AutomationChannel& channel);

// Writes "dialogs": the visible dialogs and alerts, front to back, each with its title, the
// texts of its labels and its buttons (title and bounds in the window's content coordinates,
// ready for `click @Title`), into the JSON object being written.
void AddVisibleDialogs(JsonWriter& json);
