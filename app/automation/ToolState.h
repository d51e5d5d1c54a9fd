#pragma once

class JsonWriter;
class WhiteboardWindows;

// The drawing tools' settings, the text options, and the state of the tools that work across
// several gestures, as members of the state object.
void AddToolState(JsonWriter& json, const WhiteboardWindows& windows);
