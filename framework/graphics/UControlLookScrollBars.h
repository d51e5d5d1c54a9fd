#pragma once

// Drawing scroll bars; their geometry is UControlLookScrollBarLayout's.

#include "framework/graphics/UControlLookScrollBarLayout.h"
#include "framework/graphics/UGraphics.h"

// The active look, with pressedPart (or scrollPart_None) drawn pressed.
void DrawScrollBar(Graphics* context, const Rect& rect, const ScrollState& state,
                   int16_t pressedPart);
// The look of a bar in an inactive window: plain track, grey arrow glyphs.
void DrawScrollBarInactive(Graphics* context, const Rect& rect, const ScrollState& state);
