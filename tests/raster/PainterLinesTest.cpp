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
