#pragma once

// Bevelled panels, wells, field frames and group boxes.

#include "framework/graphics/UGraphics.h"

#include <cstdint>

namespace UGraphics {

// Without a colour: a raised (sunken) bevel on rect. With one: bevel lines 0x33 lighter and
// darker than the colour, the two free corners and the inside filled with it.
void DrawRaisedPanel(GraphicsContext* context, const Rect& rect, const Colour* colour = nullptr);
void DrawSunkenPanel(GraphicsContext* context, const Rect& rect, const Colour* colour = nullptr);
// A raised edge with a sunken rectangle three pixels inside it.
void DrawWell(GraphicsContext* context, const Rect& rect);
// The frame of a text field: a sunken bevel (on rect inset by 1 when inset is set), or, for a
// focused inset field that is not plain, a double outline in the active-caption colour; then
// a dark-shadow frame inside, and the fill colour inside that.
void DrawFieldFrame(GraphicsContext* context, const Rect& rect, const Colour* fill, bool plain,
                    bool inset, bool focused);
// An etched frame; a title, when there is room for one, interrupts its top edge.
void DrawGroupBox(GraphicsContext* context, const Rect& rect, const char* title, int32_t length);

} // namespace UGraphics
