/*
 * Converts a polygon to pixel spans one row at a time from a list of edges sorted by top. Row
 * admits edges as their tops are reached, erases those that have ended, and pairs the sorted
 * crossings of the rest. Since nextEdge never goes back, a row asked for out of order would miss
 * edges.
 */
#include "platform/raster/PolygonSpans.h"

#include "platform/raster/IntegerMath.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace platform {

namespace {

// Below this size every product of the crossing formula fits in 64 bits.
constexpr int64_t narrowCoordinateLimit = int64_t(1) << 28;

} // namespace

PolygonSpans::PolygonSpans(std::span<const IntPoint> points)
{
    int64_t lowest = INT64_MAX;
    int64_t highest = INT64_MIN;
    for (size_t i = 0; i < points.size(); ++i) {
        IntPoint a = points[i];
        IntPoint b = points[(i + 1) % points.size()];
        if (std::llabs(a.x) >= narrowCoordinateLimit || std::llabs(a.y) >= narrowCoordinateLimit)
            narrowArithmetic = false;
        // A horizontal edge crosses no row centre, and its zero height would be a divisor in
        // Crossing.
        if (a.y == b.y)
            continue;
        if (a.y > b.y)
            std::swap(a, b);
        edges.push_back({a.x, a.y, b.x, b.y});
        lowest = std::min<int64_t>(lowest, a.y);
        highest = std::max<int64_t>(highest, b.y);
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& p, const Edge& q) { return p.y0 < q.y0; });
    if (!edges.empty()) {
        top = int(lowest);
        bottom = int(highest);
    }
}

// The first pixel column whose centre lies right of (or on) the edge in row y.
int64_t PolygonSpans::Crossing(const Edge& edge, int64_t y) const
{
    // Everything is doubled to keep the half-pixel centres in integers. For the edge (0, 0) to (4,
    // 4) and y = 1, the numerator is 0 + 3 * 4 - 4 = 8, and 8 / 8 gives column 1.
    int64_t height = edge.y1 - edge.y0;
    if (narrowArithmetic) {
        int64_t numerator =
            2 * edge.x0 * height + (2 * (y - edge.y0) + 1) * (edge.x1 - edge.x0) - height;
        return CeilDivide<int64_t>(numerator, 2 * height);
    }
    Int128 numerator =
        Int128(2) * edge.x0 * height + Int128(2 * (y - edge.y0) + 1) * (edge.x1 - edge.x0) - height;
    return int64_t(CeilDivide<Int128>(numerator, Int128(2) * height));
}

void PolygonSpans::Row(int y, std::vector<Span>& spans)
{
    spans.clear();
    while (nextEdge < edges.size() && edges[nextEdge].y0 <= y)
        active.push_back(nextEdge++);
    // An edge's bottom row is excluded, so where one edge ends and the next begins, only one is
    // counted.
    std::erase_if(active, [&](size_t index) { return edges[index].y1 <= y; });

    crossings.clear();
    for (size_t index : active)
        crossings.push_back(Crossing(edges[index], y));
    std::sort(crossings.begin(), crossings.end());
    // Crossings 2, 5, 7 and 9 give the spans 2 to 5 and 7 to 9.
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
        int64_t left = std::clamp<int64_t>(crossings[i], INT32_MIN, INT32_MAX);
        int64_t right = std::clamp<int64_t>(crossings[i + 1], INT32_MIN, INT32_MAX);
        if (left < right)
            spans.push_back({int(left), int(right)});
    }
}

} // namespace platform
