/*
 * Checks the rectangle arithmetic on plain values, without a canvas. The functions mostly change
 * their first argument in place, so several tests pass one rectangle through a chain of calls and
 * each result is the next input. Right and bottom edges are exclusive, which is why touching
 * rectangles don't intersect and one of zero width is empty.
 */
#include "framework/graphics/URect.h"

#include <gtest/gtest.h>

using namespace UGraphics;

TEST(RectOperations, UnionSkipsEmptyRectangles)
{
    Rect a{0, 0, 10, 10};
    // This rectangle is 10 high but has no width, which is enough to count as empty.
    UnionRect(a, {20, 20, 20, 30});
    EXPECT_EQ(a, (Rect{0, 0, 10, 10}));
    UnionRect(a, {5, -5, 15, 5});
    EXPECT_EQ(a, (Rect{0, -5, 15, 10}));
    Rect empty{3, 3, 3, 3};
    UnionRect(empty, {1, 2, 3, 4});
    EXPECT_EQ(empty, (Rect{1, 2, 3, 4}));
    Rect out;
    // Unlike UnionRect, this one doesn't skip an empty input: the point at (5, 5) still stretches
    // the result from (0, 0, 1, 1) to (0, 0, 5, 5).
    UnionRectInto({5, 5, 5, 5}, {0, 0, 1, 1}, out);
    EXPECT_EQ(out, (Rect{0, 0, 5, 5}));
}

TEST(RectOperations, IntersectionOfEdgesThatOnlyTouchIsEmpty)
{
    // Starts with other values to show that a failed intersection sets the result to zero instead
    // of leaving it alone.
    Rect out{9, 9, 9, 9};
    EXPECT_FALSE(RectsIntersect({0, 0, 5, 5}, {5, 0, 10, 5}));
    EXPECT_FALSE(IntersectRect({0, 0, 5, 5}, {5, 0, 10, 5}, out));
    EXPECT_EQ(out, (Rect{0, 0, 0, 0}));
    Rect a{0, 0, 5, 5};
    // The output may be the same object as an input.
    EXPECT_TRUE(IntersectRect(a, {2, 3, 10, 4}, a));
    EXPECT_EQ(a, (Rect{2, 3, 5, 4}));
}

TEST(RectOperations, PinNormalizeAndMove)
{
    Rect a{-5, 2, 50, 8};
    PinRect(a, {0, 0, 20, 5});
    EXPECT_EQ(a, (Rect{0, 2, 20, 5}));
    Rect b{10, 20, 0, 5};
    NormalizeRect(b);
    EXPECT_EQ(b, (Rect{0, 5, 10, 20}));
    // Moving keeps the size of 10 x 15, so the right edge is -3 + 10 = 7 and the bottom 4 + 15 =
    // 19.
    MoveRectTo(b, -3, 4);
    EXPECT_EQ(b, (Rect{-3, 4, 7, 19}));
}

TEST(RectOperations, CentringTruncatesTowardZero)
{
    Rect a{0, 0, 3, 3};
    CentreRect(a, {-10, -10, 0, 0});
    // (-10 + 0 - 3) / 2 = -6.5, truncated to -6.
    EXPECT_EQ(a, (Rect{-6, -6, -3, -3}));
    Rect b{0, 0, 4, 2};
    // (0 + 11 - 4) / 2 = 3.5 becomes 3, and the vertical edges stay as they are.
    CentreRectHorizontally(b, {0, 10, 11, 20});
    EXPECT_EQ(b, (Rect{3, 0, 7, 2}));
    CentreRectVertically(b, {0, 10, 11, 20});
    EXPECT_EQ(b, (Rect{3, 14, 7, 16}));
}

TEST(RectOperations, AlignTakesTheFirstFlagOfEachAxis)
{
    const Rect outer{10, 10, 30, 20};
    struct Case
    {
        Rect start;
        uint32_t flags;
        Rect expected;
    };
    // Alignment moves a rectangle but keeps its size, and an axis without a flag is left alone.
    // Left wins over right when both are set. Centring gives (10 + 30 - 4) / 2 = 18. The inside
    // flags move only as far as needed: a left edge of 40 goes to 26, so that the right edge meets
    // 30.
    const Case cases[] = {
        {{0, 0, 4, 2}, align_Left | align_Right | align_Top, {10, 10, 14, 12}},
        {{0, 0, 4, 2}, align_Right | align_Bottom, {26, 18, 30, 20}},
        {{0, 0, 4, 2}, align_CentreHorizontally | align_CentreVertically, {18, 14, 22, 16}},
        {{0, 0, 4, 2}, align_InsideHorizontally | align_InsideVertically, {10, 10, 14, 12}},
        {{40, 30, 44, 32}, align_InsideHorizontally | align_InsideVertically, {26, 18, 30, 20}},
        // Too wide to fit: kept inside from the left.
        {{25, 0, 50, 2}, align_InsideHorizontally, {10, 0, 35, 2}},
        {{12, 12, 16, 14}, align_InsideHorizontally | align_InsideVertically, {12, 12, 16, 14}},
        {{1, 2, 3, 4}, 0, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        Rect a = c.start;
        AlignRect(a, c.flags, outer);
        EXPECT_EQ(a, c.expected) << "flags " << c.flags;
    }
}
