#include "tests/graphics/ImageCanvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The pixels a filled quadrilateral with these corners covers.
std::string QuadrilateralPicture(int32_t width, int32_t height,
                                 std::vector<platform::IntPoint> corners, Point origin)
{
    ImageCanvas expected(width, height);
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
        EXPECT_GT(canvas.Count(0), 0);
    }
}
