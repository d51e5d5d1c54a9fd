#pragma once

class CMyWBView;
class JsonWriter;

// The drawing tools' settings and the state of the tools that work across several gestures,
// as members of the state object.
void AddToolState(JsonWriter& json, const CMyWBView& canvas);
