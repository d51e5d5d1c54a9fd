#include "tests/raster/TestCanvas.h"

#include <gtest/gtest.h>

using platform::IntPoint;

TEST(PainterLines, OnePixelLineLeavesOutItsEndPixel)
{
    TestCanvas canvas(6, 4);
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
        segments.painter.DrawLine(points[2], points[0], width, TestCanvas::black);
        EXPECT_EQ(polyline.Picture(), segments.Picture()) << "width " << width;
    }
}

TEST(PainterLines, ClosedOnePixelTriangleDrawsEveryCornerOnce)
{
    TestCanvas canvas(6, 6);
    const IntPoint points[] = {{1, 1}, {4, 1}, {1, 4}};
    canvas.painter.SetInkMode(platform::InkMode::Invert);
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
    canvas.painter.DrawLine({-2000000000, 1}, {2000000000, 1}, 1, TestCanvas::black);
    canvas.painter.DrawLine({3, -2000000000}, {3, 2000000000}, 4, TestCanvas::black);
    EXPECT_EQ(canvas.Picture(), ".####...\n"
                                "########\n"
                                ".####...\n");
}
