#pragma once

class JsonWriter;

// Writes "controls": for every visible window except the whiteboard, front to back, its title
// and its shown views as {id, reference, class, rect (window content coordinates: left, top,
// right, bottom), enabled, and what the kind of view has: title or text, checked, selected
// items, menu items and whether the menu is open (with its pop-up's frame rectangle), the
// tabs and the current tab}, so that a script can read a window without its pixels.
void AddWindowControls(JsonWriter& json);
