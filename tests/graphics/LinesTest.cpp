/*
 * Checks how lines and polygons of various pen widths land on the pixels. Each test draws through
 * UGraphics on one ImageCanvas and compares the picture with a second canvas painted straight
 * through its device, with a literal picture, or with a count of black pixels. The expected shapes
 * go to the device as finished corners or moved end points, so the arithmetic under test stays on
 * the UGraphics side.
 */
#include "tests/graphics/ImageCanvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The pixels a filled quadrilateral with these corners covers.
std::string QuadrilateralPicture(int32_t width, int32_t height,
                                 std::vector<platform::IntPoint> corners, Point origin)
{
    ImageCanvas expected(width, height);
    // The corners are given in local coordinates, so the origin has to be set before the device
    // fills them.
    UGraphics::SetOrigin(expected, origin);
    expected->device->FillPolygon(corners, 0);
    return expected.Picture();
}

} // namespace

TEST(DrawLine, PenSizeZeroDrawsNothingWithoutTheNativePen)
{
    ImageCanvas canvas(10, 10);
    UGraphics::SetPenSize(canvas, 0);
    UGraphics::DrawLine(canvas, {1, 1}, {8, 8}, 0);
    EXPECT_EQ(canvas.Count(0), 0);
}

TEST(DrawLine, ThickLinesAreTheQuadrilateralsOfTheirCorners)
{
    struct Case
    {
        uint32_t width;
        Point from, to;
        std::vector<platform::IntPoint> corners;
        Point origin; // where local (0, 0) lies in the 40 x 30 image
    };
    // The pen width is split into w / 2 and the rest, and each part is laid off at right angles to
    // the line and rounded. For width 5 and the line to (-30, 10), 2 * (0.32, 0.95) gives (1, 2)
    // on one side and 3 * (0.32, 0.95) gives (1, 3) on the other. The origin (35, 5) then brings
    // the corner (-31, 7) to (4, 12), inside the image.
    const Case cases[] = {
        {4, {10, 10}, {20, 20}, {{19, 21}, {9, 11}, {11, 9}, {21, 19}}, {0, 0}},
        {5, {0, 0}, {-30, 10}, {{-31, 7}, {-1, -3}, {1, 2}, {-29, 12}}, {35, 5}},
        // Axis-parallel lines take exact corners: h = w / 2 on one side, the rest on the other.
        {5, {4, 3}, {4, 20}, {{2, 3}, {7, 3}, {7, 20}, {2, 20}}, {0, 0}},
        {4, {3, 6}, {30, 6}, {{3, 4}, {30, 4}, {30, 8}, {3, 8}}, {0, 0}},
    };
    for (const Case& c : cases) {
        ImageCanvas canvas(40, 30);
        UGraphics::SetOrigin(canvas, c.origin);
        UGraphics::SetPenSize(canvas, c.width);
        UGraphics::DrawLine(canvas, c.from, c.to, 0);
        EXPECT_EQ(canvas.Picture(), QuadrilateralPicture(40, 30, c.corners, c.origin))
            << "width " << c.width << " to (" << c.to.h << ", " << c.to.v << ")";
        // Two blank pictures would also be equal, so this makes sure that something was drawn.
        EXPECT_GT(canvas.Count(0), 0);
    }
}

TEST(DrawLine, NativePenDrawsRoundEndedLinesMovedForWideOddPens)
{
    struct Case
    {
        uint32_t width;
        int shift;
    };
    // Only odd widths from 7 up are moved, by one pixel both right and down: 5 is odd but stays, 6
    // is even and stays. With width 7 the line from (10, 12) starts at (11, 13).
    for (Case c : {Case{1, 0}, Case{4, 0}, Case{5, 0}, Case{6, 0}, Case{7, 1}, Case{9, 1}}) {
        ImageCanvas canvas(40, 40);
        UGraphics::SetPenSize(canvas, c.width);
        UGraphics::DrawLine(canvas, {10, 12}, {25, 20}, lineFlag_NativePen);
        ImageCanvas expected(40, 40);
        expected->device->DrawLine({10 + c.shift, 12 + c.shift}, {25 + c.shift, 20 + c.shift},
                                   int(c.width), 0);
        EXPECT_EQ(canvas.Picture(), expected.Picture()) << "width " << c.width;
    }
}

TEST(DrawPolygon, FewerThanTwoPointsDrawNothing)
{
    const Point one[] = {{5, 5}};
    for (int32_t mode : {shapeMode_Frame, shapeMode_ClosedFrame, shapeMode_Fill}) {
        ImageCanvas canvas(10, 10);
        // A pen of 3 would make a lone dot easy to see if one were drawn.
        UGraphics::SetPenSize(canvas, 3);
        UGraphics::DrawPolygon(canvas, one, 1, mode);
        EXPECT_EQ(canvas.Count(0), 0) << mode;
    }
}

TEST(DrawPolygon, FrameModesDrawOpenAndClosedOutlines)
{
    const Point triangle[] = {{1, 1}, {6, 1}, {1, 6}};
    ImageCanvas open(8, 8);
    UGraphics::DrawPolygon(open, triangle, 3, shapeMode_Frame);
    // The open outline leaves its last point (1, 6) unpainted. In the closed one below, the side
    // back to (1, 1) paints it.
    EXPECT_EQ(open.Picture(), "........\n"
                              ".######.\n"
                              ".....#..\n"
                              "....#...\n"
                              "...#....\n"
                              "..#.....\n"
                              "........\n"
                              "........\n");
    ImageCanvas closed(8, 8);
    UGraphics::DrawPolygon(closed, triangle, 3, shapeMode_ClosedFrame);
    EXPECT_EQ(closed.Picture(), "........\n"
                                ".######.\n"
                                ".#...#..\n"
                                ".#..#...\n"
                                ".#.#....\n"
                                ".##.....\n"
                                ".#......\n"
                                "........\n");
}

TEST(DrawPolygon, WideOddPensMoveTheOutlineButNotTheFill)
{
    const Point points[] = {{5, 5}, {30, 8}, {12, 30}};
    for (uint32_t width : {6u, 7u}) {
        ImageCanvas canvas(40, 40);
        UGraphics::SetPenSize(canvas, width);
        UGraphics::DrawPolygon(canvas, points, 3, shapeMode_ClosedFrame);
        ImageCanvas expected(40, 40);
        // Outlines follow the same rule as native pen lines: width 6 stays in place, width 7 moves
        // by one pixel.
        int shift = width == 7 ? 1 : 0;
        const platform::IntPoint moved[] = {
            {5 + shift, 5 + shift}, {30 + shift, 8 + shift}, {12 + shift, 30 + shift}};
        expected->device->DrawPolyline(moved, true, int(width), 0);
        EXPECT_EQ(canvas.Picture(), expected.Picture()) << "width " << width;
    }
    ImageCanvas filled(40, 40);
    // The pen size is set to one that moves outlines, to show that a fill ignores it.
    UGraphics::SetPenSize(filled, 7);
    UGraphics::DrawPolygon(filled, points, 3, shapeMode_Fill);
    ImageCanvas expected(40, 40);
    const platform::IntPoint same[] = {{5, 5}, {30, 8}, {12, 30}};
    expected->device->FillPolygon(same, 0);
    EXPECT_EQ(filled.Picture(), expected.Picture());
}
