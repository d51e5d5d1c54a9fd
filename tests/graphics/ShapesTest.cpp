/*
 * Checks rectangles, ovals, region frames, the drop target frame and inverted drawing, pixel by
 * pixel. A test sets pen, colour or ink mode on a small canvas, draws, and compares the result
 * with a literal picture, a pixel count or another canvas. The common rule is that a frame lies
 * wholly inside its shape and is as deep as the pen is wide. In the pictures '#' marks the colour
 * asked for, black unless one is given, '.' white and '?' anything else.
 */
#include "tests/graphics/ImageCanvas.h"

#include "framework/graphics/UGraphicsRegion.h"

#include <gtest/gtest.h>

namespace {

// Builds the expected frame without any pen: a black rectangle with a white one, smaller by the
// depth on each side, painted over its middle.
std::string BandPicture(const Rect& rect, int32_t depth, int32_t width, int32_t height)
{
    ImageCanvas expected(width, height);
    expected->device->FillRect({rect.left, rect.top, rect.right, rect.bottom}, 0);
    expected->device->FillRect(
        {rect.left + depth, rect.top + depth, rect.right - depth, rect.bottom - depth}, 0xFFFFFF);
    return expected.Picture();
}

} // namespace

TEST(DrawRectangle, FrameOfWidthTwoLiesInsideTheRectangle)
{
    // The rectangle is 7 x 6, so a band of 2 leaves a hole of 3 x 2.
    ImageCanvas canvas(9, 8);
    UGraphics::SetPenSize(canvas, 2);
    UGraphics::DrawRectangle(canvas, {1, 1, 8, 7}, shapeMode_Frame);
    EXPECT_EQ(canvas.Picture(), ".........\n"
                                ".#######.\n"
                                ".#######.\n"
                                ".##...##.\n"
                                ".##...##.\n"
                                ".#######.\n"
                                ".#######.\n"
                                ".........\n");
}

TEST(DrawRectangle, FramesAreBandsAsDeepAsThePen)
{
    const Rect rect{2, 3, 20, 15};
    for (int32_t mode : {shapeMode_Frame, shapeMode_ClosedFrame}) {
        // At width 6 the two bands use up the whole height of 12, so the widest case has no hole
        // left.
        for (uint32_t width = 1; width <= 6; ++width) {
            ImageCanvas canvas(24, 18);
            UGraphics::SetPenSize(canvas, width);
            UGraphics::DrawRectangle(canvas, rect, mode);
            EXPECT_EQ(canvas.Picture(), BandPicture(rect, int32_t(width), 24, 18))
                << "width " << width << " mode " << mode;
        }
    }
}

TEST(DrawRectangle, PenAtLeastAsWideAsTheRectangleFillsIt)
{
    struct Case
    {
        uint32_t width;
        Rect rect;
    };
    // The first two pens match only the shorter side, which already fills the shape; the last is
    // wider than both sides.
    const Case cases[] = {{4, {1, 1, 5, 9}}, {4, {1, 1, 9, 5}}, {6, {1, 1, 5, 5}}};
    for (const Case& c : cases) {
        for (bool oval : {false, true}) {
            ImageCanvas canvas(10, 10);
            UGraphics::SetPenSize(canvas, c.width);
            if (oval)
                UGraphics::DrawOval(canvas, c.rect, shapeMode_Frame);
            else
                UGraphics::FrameRectangle(canvas, c.rect);
            ImageCanvas filled(10, 10);
            if (oval)
                UGraphics::DrawOval(filled, c.rect, shapeMode_Fill);
            else
                UGraphics::FillRectangle(filled, c.rect);
            EXPECT_EQ(canvas.Picture(), filled.Picture()) << "width " << c.width;
        }
    }
}

TEST(DrawRectangle, ModeZeroAndPenSizeZeroDrawNothing)
{
    ImageCanvas canvas(10, 10);
    UGraphics::DrawRectangle(canvas, {1, 1, 9, 9}, shapeMode_None);
    UGraphics::DrawOval(canvas, {1, 1, 9, 9}, shapeMode_None);
    // The calls above draw with the starting pen, so there the mode alone prevents drawing. From
    // here on it is the pen size.
    UGraphics::SetPenSize(canvas, 0);
    UGraphics::DrawRectangle(canvas, {1, 1, 9, 9}, shapeMode_Frame);
    UGraphics::DrawOval(canvas, {1, 1, 9, 9}, shapeMode_Frame);
    EXPECT_EQ(canvas.Count(0), 0);
}

TEST(DrawOval, OnePixelFrameLeavesTheInsideAlone)
{
    ImageCanvas canvas(12, 9);
    // The black ground makes a misfit visible: white fill outside the outline would show as '.',
    // and a gap inside it as '?'.
    UGraphics::DrawRectangle(canvas, {0, 0, 12, 9}, shapeMode_Fill);
    UGraphics::SetColour(canvas, Colours::White);
    UGraphics::DrawOval(canvas, {1, 1, 11, 8}, shapeMode_Fill);
    UGraphics::SetColour(canvas, Colours::Red);
    UGraphics::DrawOval(canvas, {1, 1, 11, 8}, shapeMode_Frame);
    // Red outline, white inside, black outside: the outline covers the fill's edge exactly.
    EXPECT_EQ(canvas.Picture(0xFF0000), "????????????\n"
                                        "???######???\n"
                                        "??#......#??\n"
                                        "?#........#?\n"
                                        "?#........#?\n"
                                        "?#........#?\n"
                                        "??#......#??\n"
                                        "???######???\n"
                                        "????????????\n");
}

TEST(DrawRegion, FrameIsABorderInsideTheRegion)
{
    Region* region = UGraphics::NewRectRegion({1, 1, 7, 5});
    // The second rectangle touches the first along column 7 without overlapping it, so the filled
    // count below is the plain sum of 6 * 4 and 3 * 5.
    UGraphics::UnionRectRegion(region, {7, 3, 10, 8});
    ImageCanvas canvas(11, 9);
    UGraphics::DrawRegion(canvas, region, shapeMode_Frame);
    // A pixel is on the border if a neighbour above, below, left or right is outside the region.
    // Diagonal neighbours don't count: (6, 3) stays blank although (7, 2) is outside.
    EXPECT_EQ(canvas.Picture(), "...........\n"
                                ".######....\n"
                                ".#....#....\n"
                                ".#.....###.\n"
                                ".######..#.\n"
                                ".......#.#.\n"
                                ".......#.#.\n"
                                ".......###.\n"
                                "...........\n");
    ImageCanvas painted(11, 9);
    UGraphics::DrawRegion(painted, region, shapeMode_Fill);
    EXPECT_EQ(painted.Count(0), 24 + 15);
    // A null region is accepted; the test checks only that the call returns.
    UGraphics::DrawRegion(painted, nullptr, shapeMode_Fill);
    UGraphics::DisposeRegion(region);
}

TEST(FrameDropTarget, FramesTwoPixelsDeepInTheDropColour)
{
    ImageCanvas canvas(8, 8);
    UGraphics::SetInkMode(canvas, inkMode_Invert);
    UGraphics::FrameDropTarget(canvas, {0, 0, 8, 8});
    // The colour arrives unchanged although the ink mode is set to invert. The band is the 8 x 8
    // square less a hole of 4 x 4, 48 pixels.
    EXPECT_EQ(canvas.Count(0x6699CC), 64 - 16);
    // The frame is two pixels deep, yet the caller's pen size is still 1 afterwards.
    EXPECT_EQ(canvas->penSize, 1u);
}

TEST(InkMode, InvertedMarqueeVanishesWhenDrawnAgain)
{
    ImageCanvas canvas(12, 12);
    UGraphics::SetColour(canvas, Colours::Red);
    UGraphics::FillRectangle(canvas, {0, 0, 6, 12});
    const std::string before = canvas.Picture(0xFF0000);
    UGraphics::SetColour(canvas, Colours::Black);
    UGraphics::SetInkMode(canvas, inkMode_Invert);
    UGraphics::FrameRectangle(canvas, {2, 2, 10, 10});
    // Red turns to cyan here and white to black at (9, 9). Both points are corners of the frame,
    // where two sides meet: a pixel inverted twice in one call would look untouched.
    EXPECT_EQ(canvas.At(2, 2), 0x00FFFFu);
    EXPECT_EQ(canvas.At(9, 9), 0x000000u);
    UGraphics::FrameRectangle(canvas, {2, 2, 10, 10});
    UGraphics::SetInkMode(canvas, inkMode_Copy);
    EXPECT_EQ(canvas.Picture(0xFF0000), before);
}
