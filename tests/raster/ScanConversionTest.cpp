/*
 * Compares the row spans of ellipses and polygons with slow reference tests that decide each pixel
 * from its centre. Random shapes are built once and then asked row by row, including a border
 * around them where nothing may be covered. The references use whole numbers only, so centres
 * exactly on an edge are decided without rounding.
 */
#include "platform/raster/EllipseSpans.h"
#include "platform/raster/PolygonSpans.h"

#include <gtest/gtest.h>

#include <vector>

using platform::EllipseSpans;
using platform::IntPoint;
using platform::IntRect;
using platform::PolygonSpans;

namespace {

// Both tests draw from this one sequence, so the shapes in the second depend on whether the first
// ran before it.
uint32_t seed = 99;

int Random(int range)
{
    seed = seed * 1103515245 + 12345;
    return int((seed >> 8) % uint32_t(range));
}

// Pixel centre inside or on the ellipse inscribed in rect, in half pixels from its centre.
bool InEllipse(const IntRect& rect, int x, int y)
{
    int64_t width = rect.right - rect.left;
    int64_t height = rect.bottom - rect.top;
    // Doubling keeps pixel centres whole. For width 12 the first column gives 1 - 12 = -11 and the
    // last 2 * 11 + 1 - 12 = 11.
    int64_t dx = 2 * (x - rect.left) + 1 - width;
    int64_t dy = 2 * (y - rect.top) + 1 - height;
    return dx * dx * height * height + dy * dy * width * width <= width * width * height * height;
}

// Pixel centre inside the polygon: an odd number of edges cross its row at or left of it.
bool InPolygon(const std::vector<IntPoint>& points, int x, int y)
{
    int crossings = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        IntPoint a = points[i];
        IntPoint b = points[(i + 1) % points.size()];
        if (a.y == b.y)
            continue;
        if (a.y > b.y)
            std::swap(a, b);
        // The upper end counts and the lower does not, so a corner where one edge ends and the
        // next goes on downwards is crossed once.
        if (y < a.y || y >= b.y)
            continue;
        // Crossing at a.x + (y + 1/2 - a.y)(b.x - a.x)/(b.y - a.y) <= x + 1/2, times 2 (b.y - a.y).
        int64_t height = b.y - a.y;
        // For the edge (0, 0) to (3, 2) and y = 0 this is 3. Pixel 0 gives 1 * 2 = 2, left of the
        // crossing; pixel 1 gives 3 * 2 = 6 and counts it.
        int64_t crossing = 2 * int64_t(a.x) * height + (2 * int64_t(y - a.y) + 1) * (b.x - a.x);
        if (crossing <= (2 * int64_t(x) + 1) * height)
            ++crossings;
    }
    return crossings % 2 == 1;
}

} // namespace

TEST(ScanConversion, EllipseRowsAreThePixelsWhoseCentresLieInTheEllipse)
{
    for (int i = 0; i < 300; ++i) {
        IntRect rect{Random(10) - 5, Random(10) - 5, 0, 0};
        // Sides run from 1 to 40, so no rectangle is empty.
        rect.right = rect.left + 1 + Random(40);
        rect.bottom = rect.top + 1 + Random(40);
        EllipseSpans ellipse(rect);
        for (int y = rect.top - 1; y <= rect.bottom; ++y) {
            EllipseSpans::Span span = ellipse.Row(y);
            for (int x = rect.left - 1; x <= rect.right; ++x) {
                bool expected = rect.Contains(x, y) && InEllipse(rect, x, y);
                ASSERT_EQ(x >= span.left && x < span.right, expected)
                    << "rect " << rect.left << ", " << rect.top << ", " << rect.right << ", "
                    << rect.bottom << " at " << x << ", " << y;
            }
        }
    }
}

TEST(ScanConversion, PolygonRowsFollowTheAlternateRule)
{
    for (int i = 0; i < 200; ++i) {
        std::vector<IntPoint> points(size_t(3 + Random(6)));
        // Points are chosen freely, so edges may cross or lie level.
        for (IntPoint& point : points)
            point = {Random(30) - 5, Random(30) - 5};
        PolygonSpans polygon(points);
        std::vector<PolygonSpans::Span> spans;
        for (int y = -6; y < 26; ++y) {
            polygon.Row(y, spans);
            for (int x = -6; x < 26; ++x) {
                bool inSpan = false;
                for (const PolygonSpans::Span& span : spans)
                    inSpan = inSpan || (x >= span.left && x < span.right);
                ASSERT_EQ(inSpan, InPolygon(points, x, y))
                    << "polygon " << i << " at " << x << ", " << y;
            }
        }
    }
}
