#pragma once

#include "framework/graphics/URect.h"

#include <cstdint>

// Where the parts of an alert go, in the window's content coordinates: an optional 32 by 32
// icon at the top left, the message (or a 100 by 100 picture) beside it, and a row of up to
// three buttons under it, button 1 at the right.
struct AlertLayout
{
    Rect icon;    // empty without an icon
    Rect message; // the message text, or the picture
    Rect buttons[3];
    Rect content; // the window's content, from (0, 0)
};

// messageHeight is the wrapped height of the message in 275 pixels, or a negative value when
// the alert shows a picture instead. Fewer than two buttons without an icon centre button 1.
AlertLayout LayOutAlert(bool hasIcon, int32_t messageHeight, int buttonCount);
