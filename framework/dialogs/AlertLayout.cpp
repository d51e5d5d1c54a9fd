/*
 * Computes an alert's rectangles from top to bottom and then from right to left: the message fixes
 * the button row and the right edge, and each further button is placed from the one before it.
 */
#include "framework/dialogs/AlertLayout.h"

namespace {
constexpr int32_t messageWidth = 275;
constexpr int32_t pictureSide = 100;
} // namespace

AlertLayout LayOutAlert(bool hasIcon, int32_t messageHeight, int buttonCount)
{
    AlertLayout layout;
    if (hasIcon)
        layout.icon = {10, 10, 42, 42};
    Rect& message = layout.message;
    message.left = hasIcon ? 60 : 10;
    message.top = 10;
    if (messageHeight >= 0) {
        message.right = message.left + messageWidth;
        message.bottom = 16 + messageHeight;
    } else {
        message.right = message.left + pictureSide;
        message.bottom = message.top + pictureSide;
    }
    // A 20-pixel message beside an icon spans 10 to 36, under 50 high, so the row stays at 70,
    // clear of the icon.
    int32_t row = message.bottom - message.top < 50 ? 70 : message.bottom + 10;
    Rect& first = layout.buttons[0];
    first = {message.right - 90, row - 3, message.right, row + 23};
    if (!hasIcon && buttonCount < 2) {
        first.left = (message.left + message.right - 90) / 2;
        first.right = first.left + 90;
    }
    // With button 1 starting at 245, button 2 spans 145 to 229 and button 3 spans 45 to 129.
    for (int button = 1; button < buttonCount && button < 3; ++button) {
        int32_t right = layout.buttons[button - 1].left;
        layout.buttons[button] = {right - 100, row, right - 16, row + 20};
    }
    layout.content = {0, 0, message.right + 10, row + 30};
    return layout;
}
