/*
 * Checks that regions agree with the painter's ellipse, treat right and bottom edges as exclusive,
 * and own their rectangles independently after copying.
 */
#include "tests/raster/TestCanvas.h"

#include <gtest/gtest.h>

using platform::IntRect;
using platform::Region;

TEST(Region, EllipseRegionHoldsExactlyTheFilledEllipse)
{
    for (IntRect rect : {IntRect{1, 2, 20, 13}, IntRect{0, 0, 2, 9}, IntRect{3, 3, 4, 4}}) {
        TestCanvas filled(24, 16);
        // Colour 0 is black on a white canvas, so a pixel equal to 0 below was filled.
        filled.painter.FillEllipse(rect, 0);
        Region ellipse = Region::Ellipse(rect);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 24; ++x)
                EXPECT_EQ(ellipse.Contains(x, y), filled.At(x, y) == 0) << x << ", " << y;
    }
}

TEST(Region, EdgesAreExclusiveAndEmptyRegionsHaveNoBounds)
{
    Region region(IntRect{0, 0, 10, 5});
    EXPECT_TRUE(region.Contains(9, 4));
    EXPECT_FALSE(region.Contains(10, 4));
    EXPECT_FALSE(region.Contains(9, 5));
    region.Subtract(IntRect{-1, -1, 11, 6});
    EXPECT_TRUE(region.IsEmpty());
    EXPECT_EQ(region.Bounds(), IntRect{});
}

TEST(Region, CopiesAndMovesAreIndependent)
{
    Region a(IntRect{0, 0, 4, 4});
    a.Unite(IntRect{10, 10, 12, 12});
    Region b = a;
    b.Translate(1, 1);
    Region c = std::move(b);
    // The bounds span the gap between both rectangles. Had b shared its data with a, the
    // translation would show here.
    EXPECT_EQ(a.Bounds(), (IntRect{0, 0, 12, 12}));
    EXPECT_EQ(c.Bounds(), (IntRect{1, 1, 13, 13}));
    EXPECT_EQ(c.Rectangles().size(), 2u);
}
