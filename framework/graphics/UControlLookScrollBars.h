#pragma once

// Drawing scroll bars; their geometry is UControlLookScrollBarLayout's.

#include "framework/graphics/UControlLookScrollBarLayout.h"
#include "framework/graphics/UGraphics.h"

namespace UGraphics {

// The active look, with pressedPart (or scrollPart_None) drawn pressed.
void DrawScrollBar(GraphicsContext* context, const Rect& rect, const ScrollState& state,
                   int16_t pressedPart);
// The look of a bar in an inactive window: plain track, grey arrow glyphs.
void DrawScrollBarInactive(GraphicsContext* context, const Rect& rect, const ScrollState& state);

} // namespace UGraphics
