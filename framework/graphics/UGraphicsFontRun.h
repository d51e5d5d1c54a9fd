#pragma once

// Internal to the graphics module: drawing one run of text in a given colour, for the text
// operations and the control look (whose titles never change the context's text colour).

#include "framework/graphics/UGraphics.h"

#include <cstdint>

namespace UGraphicsFontRun {

// Draws a line with its cell's top-left corner at (x, top) in a device colour (0x00RRGGBB).
void DrawRun(GraphicsContext* context, int64_t x, int64_t top, const char* text, int32_t length,
             uint32_t colour);

// DrawTextInRect, and with ellipsis DrawTextInRectEllipsis, in a device colour.
void DrawInRect(GraphicsContext* context, const Rect& rect, const char* text, int32_t length,
                uint32_t flags, uint32_t colour, bool ellipsis);

} // namespace UGraphicsFontRun
