#pragma once

// Drawing text on a context: in the context's font and text colour, on a transparent
// background, with no prefix-character processing. The rectangles place the text; they do
// not clip it.

#include "framework/graphics/UGraphics.h"

#include <cstdint>

// Placement flags of DrawTextInRect: horizontally right, else centred, else left; vertically
// bottom, else centred, else top.
constexpr uint32_t textFlag_Right = 0x02;
constexpr uint32_t textFlag_Bottom = 0x10;
constexpr uint32_t textFlag_Centre = 0x20;
constexpr uint32_t textFlag_VerticalCentre = 0x40;

namespace UGraphics {

// One line placed in rect by flags.
void DrawTextInRect(GraphicsContext* context, const Rect& rect, const char* text, int32_t length,
                    uint32_t flags);
// The same; text wider than rect is cut and ends in an ellipsis.
void DrawTextInRectEllipsis(GraphicsContext* context, const Rect& rect, const char* text,
                            int32_t length, uint32_t flags);

// Lines broken at word boundaries (and at line breaks) inside rect's width, from rect's top,
// each aligned by alignment (textAlign_Right, textAlign_Centre, else left).
void DrawWrappedText(GraphicsContext* context, const Rect& rect, const char* text, int32_t length,
                     int32_t alignment);
// The height that DrawWrappedText would fill; nothing is drawn.
int32_t MeasureWrappedText(GraphicsContext* context, const Rect& rect, const char* text,
                           int32_t length, int32_t alignment);

// Lines first to end - 1 of a laid-out text whose line i runs from lineStarts[i] to
// lineStarts[i + 1]; line i has its top at rect.top + i * lineHeight. Right and centred lines
// are placed without their trailing white space; left lines drop only a final carriage return.
void DrawTextLines(GraphicsContext* context, const Rect& rect, const char* text,
                   const int32_t* lineStarts, int32_t first, int32_t end, int32_t lineHeight,
                   int32_t alignment);

} // namespace UGraphics
