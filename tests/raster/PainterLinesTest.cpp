/*
 * Checks which pixels the painter's lines and polylines cover. One-pixel lines leave out their end
 * pixel, so joined segments meet without drawing a corner twice, while wider pens cover both ends.
 * Several tests draw in Invert mode, where a second visit to a pixel undoes the first and so shows
 * in the picture. The last test compares random lines with LinePixels, a slow reference that knows
 * nothing of clipping.
 */
#include "tests/raster/TestCanvas.h"

#include <gtest/gtest.h>

using platform::IntPoint;

TEST(PainterLines, OnePixelLineLeavesOutItsEndPixel)
{
    TestCanvas canvas(6, 4);
    // Over 5 columns the line drops 2 rows, so the steps across are 0, 0, 1, 1, 2, and (5, 2)
    // itself stays white.
    canvas.painter.DrawLine({0, 0}, {5, 2}, 1, TestCanvas::black);
    EXPECT_EQ(canvas.Picture(), "##....\n"
                                "..##..\n"
                                "....#.\n"
                                "......\n");
}

TEST(PainterLines, ZeroLengthOnePixelLineDrawsNothing)
{
    TestCanvas canvas(4, 4);
    canvas.painter.DrawLine({1, 1}, {1, 1}, 1, TestCanvas::black);
    EXPECT_EQ(canvas.Count(TestCanvas::black), 0);
}

TEST(PainterLines, PenCoversItsWidthAcrossForOddAndEvenWidths)
{
    struct Case
    {
        int width;
        const char* picture;
    };
    const Case cases[] = {
        // The even pen sits on pixel corners: its round ends reach one pixel up and left.
        {2, "......\n"
            "#####.\n"
            "#####.\n"
            "......\n"
            "......\n"},
        {3, "......\n"
            "######\n"
            "######\n"
            "######\n"
            "......\n"},
    };
    for (const Case& c : cases) {
        TestCanvas canvas(6, 5);
        // An odd pen is centred on the pixel: width 3 covers rows 1 to 3 and columns 1 - 1 = 0 to
        // 4 + 1 = 5. Width 2 covers rows 1 and 2 and columns 0 to 4.
        canvas.painter.DrawLine({1, 2}, {4, 2}, c.width, TestCanvas::black);
        EXPECT_EQ(canvas.Picture(), c.picture) << "width " << c.width;
    }
}

TEST(PainterLines, PolylineIsItsSegmentsDrawnOneByOne)
{
    const IntPoint points[] = {{1, 1}, {9, 3}, {4, 8}};
    for (int width : {1, 2, 5}) {
        TestCanvas polyline(12, 12);
        polyline.painter.DrawPolyline(points, true, width, TestCanvas::black);
        TestCanvas segments(12, 12);
        segments.painter.DrawLine(points[0], points[1], width, TestCanvas::black);
        segments.painter.DrawLine(points[1], points[2], width, TestCanvas::black);
        // Passing true to DrawPolyline closes the figure, which adds this segment back to the
        // first point.
        segments.painter.DrawLine(points[2], points[0], width, TestCanvas::black);
        EXPECT_EQ(polyline.Picture(), segments.Picture()) << "width " << width;
    }
}

TEST(PainterLines, ClosedOnePixelTriangleDrawsEveryCornerOnce)
{
    TestCanvas canvas(6, 6);
    const IntPoint points[] = {{1, 1}, {4, 1}, {1, 4}};
    canvas.painter.SetInkMode(platform::InkMode::Invert);
    // Each side leaves out its end, which the next side draws as its start. That gives 3 pixels a
    // side and 9 in all.
    canvas.painter.DrawPolyline(points, true, 1, TestCanvas::black);
    // Inverted white is black: a pixel drawn twice would be white again.
    EXPECT_EQ(canvas.Picture(), "......\n"
                                ".####.\n"
                                ".#.#..\n"
                                ".##...\n"
                                ".#....\n"
                                "......\n");
}

TEST(PainterLines, LinesReachingFarOffTheSurfaceDrawOnlyTheVisiblePart)
{
    TestCanvas canvas(8, 3);
    // The ends lie 4,000,000,000 apart, more than a 32-bit int holds, so the length must be worked
    // out in a wider type.
    canvas.painter.DrawLine({-2000000000, 1}, {2000000000, 1}, 1, TestCanvas::black);
    // Width 4 around x = 3 covers columns 1 to 4, one more to the left than to the right.
    canvas.painter.DrawLine({3, -2000000000}, {3, 2000000000}, 4, TestCanvas::black);
    EXPECT_EQ(canvas.Picture(), ".####...\n"
                                "########\n"
                                ".####...\n");
}

namespace {

// The pixels of a one-pixel line by its definition, pixel by pixel: step i of the major
// length lies floor((2 i minor + major) / (2 major)) steps across.
std::vector<IntPoint> LinePixels(IntPoint from, IntPoint to)
{
    int64_t dx = int64_t(to.x) - from.x, dy = int64_t(to.y) - from.y;
    bool xMajor = std::llabs(dx) >= std::llabs(dy);
    int64_t major = std::max(std::llabs(dx), std::llabs(dy));
    int64_t minor = std::min(std::llabs(dx), std::llabs(dy));
    int64_t alongStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    int64_t acrossStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
    std::vector<IntPoint> pixels;
    // Stopping before major leaves out the end pixel. When both points are the same, major is 0
    // and the loop does not run, so the division by 2 * major is never reached with zero.
    for (int64_t i = 0; i < major; ++i) {
        int64_t along = i * alongStep;
        // The sign is applied after the division, so the rounding is the same in both directions.
        // An exact half moves away from the start: for major 4 and minor 2, step 1 gives (4 + 4) /
        // 8 = 1.
        int64_t across = (2 * i * minor + major) / (2 * major) * acrossStep;
        pixels.push_back(
            {int(from.x + (xMajor ? along : across)), int(from.y + (xMajor ? across : along))});
    }
    return pixels;
}

TEST(PainterLines, ClippedOnePixelLinesKeepExactlyTheirVisiblePixels)
{
    // The fixed seed makes each run draw the same 400 lines, so a failure can be repeated.
    uint32_t seed = 2007;
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % uint32_t(range));
    };
    platform::Region twoBoxes(platform::IntRect{2, 1, 9, 7});
    // Columns 9 to 11 lie between the boxes, so a line through both has to break off and resume at
    // the right step.
    twoBoxes.Unite(platform::IntRect{12, 5, 19, 15});
    for (int trial = 0; trial < 400; ++trial) {
        IntPoint from{next(100) - 40, next(90) - 40};
        IntPoint to{next(100) - 40, next(90) - 40};
        bool clipped = trial % 2;
        TestCanvas canvas(20, 16);
        if (clipped)
            canvas.painter.SetClip(twoBoxes);
        // Inverting shows a pixel drawn twice as well as one left out.
        canvas.painter.SetInkMode(platform::InkMode::Invert);
        canvas.painter.DrawLine(from, to, 1, TestCanvas::black);
        TestCanvas expected(20, 16);
        for (IntPoint p : LinePixels(from, to)) {
            // Testing the surface bounds first also keeps the index into pixels below within
            // range.
            bool visible = p.x >= 0 && p.x < 20 && p.y >= 0 && p.y < 16 &&
                           (!clipped || twoBoxes.Contains(p.x, p.y));
            if (visible)
                expected.pixels[size_t(p.y) * 20 + size_t(p.x)] ^= 0xFFFFFF;
        }
        ASSERT_EQ(canvas.Picture(), expected.Picture())
            << "from " << from.x << "," << from.y << " to " << to.x << "," << to.y
            << (clipped ? " in two boxes" : "");
    }
}

} // namespace
