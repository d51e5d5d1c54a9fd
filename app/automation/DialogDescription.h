#pragma once

class JsonWriter;

// Writes "dialogs": the visible dialogs and alerts, and any other window with push buttons,
// front to back, each with its title, the texts of its labels and its buttons (title and bounds
// in the window's content coordinates, ready for `click @Title`), into the JSON object being
// written.
void WriteVisibleDialogs(JsonWriter& json);
