#pragma once

#include "framework/graphics/UGraphics.h"

#include <array>
#include <cstdint>

// A scroll bar's state: where it stands and how much of the whole is visible.
struct ScrollState
{
    uint32_t value = 0;
    uint32_t maximum = 0;
    uint32_t visible = 0;
    uint32_t total = 0;
};

// The parts of a scroll bar, numbered as hit testing reports them.
enum ScrollBarPart : int16_t
{
    scrollPart_None = 0,
    scrollPart_FirstArrow = 1,      // top or left
    scrollPart_LastArrow = 2,       // bottom or right
    scrollPart_ExtraLastArrow = 3,  // beside the last arrow, pointing back
    scrollPart_ExtraFirstArrow = 4, // beside the first arrow, pointing forward
    scrollPart_TrackBefore = 5,
    scrollPart_TrackAfter = 6,
    scrollPart_Thumb = 7,
};

// Thickness of a bar, length of an arrow and shortest thumb.
constexpr int32_t scrollBarSize = 16;

// The rectangles of parts 1 to 7 (index 0 is unused and empty).
using ScrollBarParts = std::array<Rect, 8>;

namespace UGraphics {

bool ScrollBarIsHorizontal(const Rect& bar);
ScrollBarParts ScrollBarLayout(const Rect& bar, const ScrollState& state);
int16_t ScrollBarHitTest(const Rect& bar, const ScrollState& state, Point point);
Rect ScrollBarPartRect(const Rect& bar, const ScrollState& state, int16_t part);
// The distance along the bar from the thumb's leading edge to point.
int32_t ScrollBarThumbOffset(const Rect& bar, const ScrollState& state, Point point);
// The value that the thumb, grabbed grabOffset from its leading edge and dragged to point,
// stands for; 0 when the thumb cannot move.
uint32_t ScrollBarValueForThumb(const Rect& bar, const ScrollState& state, Point point,
                                int32_t grabOffset);

} // namespace UGraphics
