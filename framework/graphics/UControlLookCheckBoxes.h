#pragma once

// Check boxes and radio buttons: a 13 x 13 glyph two pixels in from the left, vertically
// centred, and the title 19 pixels in.

#include "framework/graphics/UGraphics.h"

#include <cstdint>

constexpr int16_t buttonKind_Radio = 1; // any other kind is a check box

struct ButtonState
{
    int16_t kind = 0;
    int16_t marked = 0;
    const char* title = nullptr;
    int32_t titleLength = 0;
};

namespace UGraphics {

void DrawCheckBox(GraphicsContext* context, const Rect& rect, const ButtonState& state);
void DrawCheckBoxPressed(GraphicsContext* context, const Rect& rect, const ButtonState& state);
void DrawCheckBoxDisabled(GraphicsContext* context, const Rect& rect, const ButtonState& state);

} // namespace UGraphics
