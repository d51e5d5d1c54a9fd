#pragma once

// Push buttons: titles centred in both directions, one line, not clipped.

#include "framework/graphics/UGraphics.h"

#include <cstdint>

constexpr uint32_t buttonLook_Default = 0x0001;

// What a push button shows.
struct ButtonLook
{
    const char* title = nullptr;
    int32_t titleLength = 0;
    uint32_t options = 0; // buttonLook_Default
};

namespace UGraphics {

// Enabled: the title in the button-text colour; disabled: embossed.
void DrawPushButton(GraphicsContext* context, const Rect& rect, const char* title, int32_t length,
                    bool enabled);
// The pushed frame, the title one pixel down and right.
void DrawPushButtonPressed(GraphicsContext* context, const Rect& rect, const char* title,
                           int32_t length);
// The default button: the push button inside a dark-shadow frame.
void DrawDefaultButton(GraphicsContext* context, const Rect& rect, const char* title,
                       int32_t length);
// The default look when the button's options say so, else the enabled push button.
void DrawButton(GraphicsContext* context, const Rect& rect, const ButtonLook& button);

} // namespace UGraphics
