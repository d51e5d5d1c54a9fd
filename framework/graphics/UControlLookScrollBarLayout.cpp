/*
 * Computes where a scroll bar's arrows, track pieces and thumb lie, and turns points back into
 * parts and values. LayOutAlong does the arithmetic on one axis, and Across converts its spans to
 * rectangles for the bar's direction. Nothing is stored between calls: drawing, hit testing and
 * dragging each rebuild the layout, so they agree only when given the same bar and state. For a
 * drag, ScrollBarThumbOffset supplies the grab offset that ScrollBarValueForThumb later subtracts.
 */
#include "framework/graphics/UControlLookScrollBarLayout.h"

#include <algorithm>

namespace UGraphics {

namespace {

// A bar's geometry along its length: everything is computed as for a vertical bar, then laid
// across the bar's thickness.
struct Span
{
    // The end is exclusive, and a span left at 0 to 0 stands for a part that is absent.
    int32_t start = 0;
    int32_t end = 0;
};

struct AxisLayout
{
    std::array<Span, 8> parts;
    Span track;
    bool hasThumb = false;
};

// Room for two end arrows that share one pixel; a shorter bar gets no parts at all.
constexpr int32_t shortestBar = 2 * scrollBarSize - 1;
constexpr int32_t shortestFourArrowBar = scrollBarSize + 7 * scrollBarSize;

AxisLayout LayOutAlong(int32_t start, int32_t end, const ScrollState& state)
{
    AxisLayout layout;
    int64_t length = int64_t(end) - start;
    if (length < shortestBar)
        return layout;
    auto& parts = layout.parts;
    parts[scrollPart_FirstArrow] = {start, start + scrollBarSize};
    parts[scrollPart_LastArrow] = {end - scrollBarSize, end};
    if (length >= shortestFourArrowBar) {
        parts[scrollPart_ExtraFirstArrow] = {start + 15, start + 31};
        parts[scrollPart_ExtraLastArrow] = {end - 31, end - 15};
        layout.track = {start + 30, end - 30};
    } else {
        layout.track = {start + 15, end - 15};
    }

    const int32_t trackStart = layout.track.start;
    const int32_t trackLength = layout.track.end - trackStart;
    // Too short for a usable thumb: the whole track becomes the part before it, and hasThumb stays
    // false.
    if (trackLength < 2 * scrollBarSize) {
        parts[scrollPart_TrackBefore] = layout.track;
        return layout;
    }
    int32_t thumbLength = trackLength;
    // With a track of 170 and 25 of 100 visible, 42.5 is cut to 42. When everything is visible the
    // thumb keeps the full track length.
    if (state.visible < state.total)
        thumbLength = int32_t(double(state.visible) / double(state.total) * trackLength);
    thumbLength = std::max(thumbLength, scrollBarSize);
    // The thumb rests at the far end unless value is below maximum, so a value past the maximum
    // cannot push it off the track. In the example, value 50 of 100 gives half of 170 - 42, an
    // offset of 64.
    int32_t thumbOffset = trackLength - thumbLength;
    if (state.value < state.maximum)
        thumbOffset = int32_t(double(state.value) / double(state.maximum) *
                              double(trackLength - thumbLength));
    const int32_t thumbStart = trackStart + thumbOffset;
    const int32_t thumbEnd = thumbStart + thumbLength;
    // Each track piece reaches one pixel under the thumb. If the track runs from 15 to 185, the
    // thumb is 79 to 121 and the pieces are 15 to 80 and 120 to 185.
    parts[scrollPart_TrackBefore] = {trackStart, thumbStart + 1};
    parts[scrollPart_Thumb] = {thumbStart, thumbEnd};
    parts[scrollPart_TrackAfter] = {thumbEnd - 1, layout.track.end};
    layout.hasThumb = true;
    return layout;
}

AxisLayout LayOut(const Rect& bar, const ScrollState& state)
{
    if (ScrollBarIsHorizontal(bar))
        return LayOutAlong(bar.left, bar.right, state);
    return LayOutAlong(bar.top, bar.bottom, state);
}

Rect Across(const Rect& bar, Span span)
{
    if (span.end <= span.start)
        return {};
    // Thickness is scrollBarSize whatever the bar measures, so on a thicker bar the parts keep to
    // its top or left side.
    if (ScrollBarIsHorizontal(bar))
        return {span.start, bar.top, span.end, bar.top + scrollBarSize};
    return {bar.left, span.start, bar.left + scrollBarSize, span.end};
}

int32_t Along(const Rect& bar, Point point)
{
    return ScrollBarIsHorizontal(bar) ? point.h : point.v;
}

bool Contains(const Rect& rect, Point point)
{
    return point.h >= rect.left && point.h < rect.right && point.v >= rect.top &&
           point.v < rect.bottom;
}

} // namespace

bool ScrollBarIsHorizontal(const Rect& bar)
{
    // A square bar counts as vertical.
    return int64_t(bar.right) - bar.left > int64_t(bar.bottom) - bar.top;
}

ScrollBarParts ScrollBarLayout(const Rect& bar, const ScrollState& state)
{
    AxisLayout layout = LayOut(bar, state);
    ScrollBarParts parts{};
    for (int16_t part = scrollPart_FirstArrow; part <= scrollPart_Thumb; ++part)
        parts[part] = Across(bar, layout.parts[part]);
    return parts;
}

int16_t ScrollBarHitTest(const Rect& bar, const ScrollState& state, Point point)
{
    AxisLayout layout = LayOut(bar, state);
    const int16_t last = layout.hasThumb ? scrollPart_Thumb : scrollPart_ExtraFirstArrow;
    // The first match wins, so a pixel shared by two parts belongs to the one with the lower
    // constant.
    for (int16_t part = scrollPart_FirstArrow; part <= last; ++part)
        if (Contains(Across(bar, layout.parts[part]), point))
            return part;
    return scrollPart_None;
}

Rect ScrollBarPartRect(const Rect& bar, const ScrollState& state, int16_t part)
{
    if (part < scrollPart_FirstArrow || part > scrollPart_Thumb)
        return {};
    return Across(bar, LayOut(bar, state).parts[part]);
}

int32_t ScrollBarThumbOffset(const Rect& bar, const ScrollState& state, Point point)
{
    // Negative when the point lies before the thumb. Without a thumb the start is 0 and the plain
    // coordinate comes back.
    return Along(bar, point) - LayOut(bar, state).parts[scrollPart_Thumb].start;
}

uint32_t ScrollBarValueForThumb(const Rect& bar, const ScrollState& state, Point point,
                                int32_t grabOffset)
{
    AxisLayout layout = LayOut(bar, state);
    const Span thumb = layout.parts[scrollPart_Thumb];
    const int64_t travel =
        int64_t(layout.track.end) - (thumb.end - thumb.start) - layout.track.start;
    // A thumb that fills the track has no travel, and this test also keeps the division below from
    // dividing by zero.
    if (!layout.hasThumb || travel <= 0)
        return 0;
    int64_t position = int64_t(Along(bar, point)) - grabOffset;
    // Dragging beyond either end is held at that end, so the result stays within 0 and maximum.
    position = std::clamp<int64_t>(position, layout.track.start, layout.track.start + travel);
    uint64_t moved = uint64_t(position - layout.track.start);
    // Multiplying first, in 64 bits, keeps the precision: 64 of 128 pixels with maximum 100 gives
    // 50. Both directions round down, so a value may not survive the round trip: 33 places the
    // thumb at 42, which reads back as 32.
    return uint32_t(moved * state.maximum / uint64_t(travel));
}

} // namespace UGraphics
