/*
 * Checks where the parts of a scroll bar lie, which part a point hits and which value a dragged
 * thumb stands for. Parts are numbered 1 to 7, and neighbours overlap by one pixel so that they
 * share an edge. Bars of 16 pixels across are mostly used, reduced to spans along their length so
 * that expected positions read as plain pairs. Expected numbers depend on integer truncation and
 * on the 16 pixel minimum thumb.
 */
#include "framework/graphics/UControlLookScrollBarLayout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <tuple>

using namespace UGraphics;

namespace {

// Parts as spans along a vertical bar at x 0..16; empty parts are {0, 0}.
struct Span
{
    int32_t start;
    int32_t end;
    bool operator==(const Span&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Span& span)
{
    return out << '[' << span.start << ", " << span.end << ')';
}

// Folds any empty rectangle to {0, 0}, so that empties compare equal wherever they lie, and checks
// on the way that other parts cover the bar's full 16 pixels across.
Span VerticalSpan(const Rect& rect)
{
    if (rect.right <= rect.left)
        return {0, 0};
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.right, 16);
    return {rect.top, rect.bottom};
}

std::array<Span, 8> VerticalLayout(int32_t length, const ScrollState& state)
{
    ScrollBarParts parts = ScrollBarLayout({0, 0, 16, length}, state);
    std::array<Span, 8> spans{};
    // Indexed by part number, so slot 0 stays {0, 0} and means nothing.
    for (int part = 1; part <= 7; ++part)
        spans[part] = VerticalSpan(parts[part]);
    return spans;
}

// In order: value, maximum, visible amount, total.
const ScrollState someState = {20, 100, 10, 110};

TEST(ScrollBarLayout, BarOf128PixelsHasFourArrows)
{
    auto parts = VerticalLayout(128, {0, 100, 10, 110});
    // From the top the order is 1, 4, 5, 7, 6, 3, 2, each starting on the last pixel of the one
    // before.
    EXPECT_EQ(parts[1], (Span{0, 16}));
    EXPECT_EQ(parts[4], (Span{15, 31}));
    EXPECT_EQ(parts[3], (Span{97, 113}));
    EXPECT_EQ(parts[2], (Span{112, 128}));
    // Track 30..98 (68 pixels); the thumb would be 6 pixels and is held at 16.
    EXPECT_EQ(parts[5], (Span{30, 31}));
    EXPECT_EQ(parts[7], (Span{30, 46}));
    EXPECT_EQ(parts[6], (Span{45, 98}));
}

TEST(ScrollBarLayout, BarOf127PixelsHasTwoArrows)
{
    auto parts = VerticalLayout(127, {50, 100, 50, 150});
    EXPECT_EQ(parts[1], (Span{0, 16}));
    EXPECT_EQ(parts[2], (Span{111, 127}));
    EXPECT_EQ(parts[3], (Span{0, 0}));
    EXPECT_EQ(parts[4], (Span{0, 0}));
    // Track 15..112 (97): thumb 97 * 50 / 150 = 32, offset 50 / 100 * 65 = 32.
    EXPECT_EQ(parts[5], (Span{15, 48}));
    EXPECT_EQ(parts[7], (Span{47, 79}));
    EXPECT_EQ(parts[6], (Span{78, 112}));
}

TEST(ScrollBarLayout, BarShorterThan31PixelsHasNoParts)
{
    auto parts = VerticalLayout(30, someState);
    for (int part = 1; part <= 7; ++part)
        EXPECT_EQ(parts[part], (Span{0, 0})) << part;
    // Runs past both ends, from -1 to 31, so points outside the bar are covered too.
    for (int v = -1; v <= 31; ++v)
        EXPECT_EQ(ScrollBarHitTest({0, 0, 16, 30}, someState, {8, v}), scrollPart_None);
}

TEST(ScrollBarLayout, ShortTrackHasNoThumb)
{
    // 62 pixels: track 15..47 is 32 long, just enough; 61 leaves 31 and no thumb.
    EXPECT_EQ(VerticalLayout(62, someState)[7].end - VerticalLayout(62, someState)[7].start, 16);
    auto parts = VerticalLayout(61, someState);
    EXPECT_EQ(parts[5], (Span{15, 46}));
    EXPECT_EQ(parts[6], (Span{0, 0}));
    EXPECT_EQ(parts[7], (Span{0, 0}));
    // The track is not hit tested when there is no thumb.
    EXPECT_EQ(ScrollBarHitTest({0, 0, 16, 61}, someState, {8, 30}), scrollPart_None);
}

TEST(ScrollBarLayout, EverythingVisibleFillsTheTrack)
{
    auto parts = VerticalLayout(127, {0, 0, 200, 100});
    EXPECT_EQ(parts[7], (Span{15, 112}));
    EXPECT_EQ(parts[5], (Span{15, 16}));
    EXPECT_EQ(parts[6], (Span{111, 112})); // a single pixel
}

TEST(ScrollBarLayout, ValueAtTheMaximumPutsTheThumbAtTheEnd)
{
    // A value above the maximum is held at it. The thumb is 97 * 10 / 1000 = 0, raised to 16, so
    // it starts at 112 - 16 = 96.
    auto parts = VerticalLayout(127, {500, 100, 10, 1000});
    EXPECT_EQ(parts[7], (Span{96, 112}));
}

TEST(ScrollBarLayout, HorizontalBarExchangesTheAxes)
{
    Rect bar = {10, 5, 138, 21};
    // The same state as the 128 pixel vertical bar, moved by the left edge: the thumb's 30 to 46
    // becomes 40 to 56.
    ScrollBarParts parts = ScrollBarLayout(bar, {0, 100, 10, 110});
    EXPECT_EQ(std::tie(parts[1].left, parts[1].top, parts[1].right, parts[1].bottom),
              std::make_tuple(10, 5, 26, 21));
    EXPECT_EQ(std::tie(parts[2].left, parts[2].right), std::make_tuple(122, 138));
    EXPECT_EQ(std::tie(parts[7].left, parts[7].right), std::make_tuple(40, 56));
    EXPECT_EQ(ScrollBarHitTest(bar, {0, 100, 10, 110}, {125, 10}), scrollPart_LastArrow);
}

TEST(ScrollBarLayout, PartsSpanSixteenPixelsOfAWideBar)
{
    ScrollBarParts parts = ScrollBarLayout({0, 0, 20, 200}, someState);
    EXPECT_EQ(parts[7].right, 16);
    EXPECT_EQ(ScrollBarHitTest({0, 0, 20, 200}, someState, {17, 5}), scrollPart_None);
}

TEST(ScrollBarHitTest, SharedPixelsGoToTheEarlierPart)
{
    const Rect bar = {0, 0, 16, 128};
    const ScrollState state = {50, 100, 10, 110};
    struct Case
    {
        int32_t v;
        int16_t part;
    };
    // Thumb: track 30..98, u = 16, v = trunc(0.5 * 52) = 26 -> 56..72.
    const Case cases[] = {
        {0, scrollPart_FirstArrow},
        {15, scrollPart_FirstArrow},
        {16, scrollPart_ExtraFirstArrow},
        {30, scrollPart_ExtraFirstArrow},
        {31, scrollPart_TrackBefore},
        {56, scrollPart_TrackBefore},
        {57, scrollPart_Thumb},
        {70, scrollPart_Thumb},
        {71, scrollPart_TrackAfter},
        {96, scrollPart_TrackAfter},
        {97, scrollPart_ExtraLastArrow},
        {112, scrollPart_LastArrow},
        {127, scrollPart_LastArrow},
        {128, scrollPart_None},
        {-1, scrollPart_None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScrollBarHitTest(bar, state, {4, c.v}), c.part) << "v " << c.v;
}

TEST(ScrollBarPartRect, OnlyPartsOneToSevenHaveRectangles)
{
    const Rect bar = {0, 0, 16, 128};
    // Numbers outside 1 to 7 must give an empty rectangle and not index past the parts.
    for (int16_t part : {0, 8, -1, 100}) {
        Rect rect = ScrollBarPartRect(bar, someState, part);
        EXPECT_TRUE(rect.right <= rect.left) << part;
    }
    Rect thumb = ScrollBarPartRect(bar, someState, scrollPart_Thumb);
    EXPECT_EQ(thumb.bottom - thumb.top, 16);
}

TEST(ScrollBarThumb, ValueFollowsTheDraggedThumb)
{
    // Track 15..112; thumb 16 long, so it travels over 81 pixels.
    const Rect bar = {0, 0, 16, 127};
    const ScrollState state = {0, 1000, 1, 1000};
    struct Case
    {
        int32_t v;
        int32_t grab;
        uint32_t value;
    };
    // The grab offset is taken off first, so 55 with 0 and 60 with 5 both put the thumb at 55,
    // which is 40 into the track.
    const Case cases[] = {
        {15, 0, 0},    {0, 0, 0},      // dragged beyond the start
        {96, 0, 1000}, {500, 5, 1000}, // beyond the end
        {55, 0, 493},  {60, 5, 493},   // 40 * 1000 / 81, truncated
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScrollBarValueForThumb(bar, state, {8, c.v}, c.grab), c.value) << c.v;
}

TEST(ScrollBarThumb, OffsetIsMeasuredFromTheThumbsLeadingEdge)
{
    const Rect bar = {0, 0, 16, 127};
    const ScrollState state = {500, 1000, 1, 1000};
    // The thumb starts at 15 + trunc(500 * 81 / 1000) = 55, so the point is at 62.
    Rect thumb = ScrollBarPartRect(bar, state, scrollPart_Thumb);
    EXPECT_EQ(ScrollBarThumbOffset(bar, state, {8, thumb.top + 7}), 7);
}

TEST(ScrollBarThumb, HugeValuesDoNotOverflow)
{
    const Rect bar = {0, 0, 16, 127};
    const ScrollState state = {0xFFFFFFFFu, 0xFFFFFFFFu, 1, 0xFFFFFFFFu};
    // The thumb is held at its full travel of 81, and 81 * 0xFFFFFFFF does not fit in 32 bits, so
    // the product needs a wider type.
    EXPECT_EQ(ScrollBarValueForThumb(bar, state, {8, 200}, 0), 0xFFFFFFFFu);
    // The visible amount equals the total, so the thumb fills the track and the travel is 0; the
    // result must be 0 with no division by it.
    EXPECT_EQ(ScrollBarValueForThumb(bar, {0, 5, 10, 10}, {8, 50}, 0), 0u); // no travel
}

} // namespace
