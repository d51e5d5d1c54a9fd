#pragma once

#include "platform/raster/Geometry.h"

#include <span>
#include <vector>

namespace platform {

// Scan conversion of a closed polygon by the alternate (even-odd) rule. Vertices lie on pixel
// corners; a pixel is inside when its centre is, centres on a left edge count as inside and on a
// right edge as outside, so polygons sharing an edge neither overlap nor leave a gap.
class PolygonSpans
{
public:
    explicit PolygonSpans(std::span<const IntPoint> points);

    int Top() const { return top; }
    int Bottom() const { return bottom; }

    struct Span
    {
        int left;
        int right;
    };
    // The spans of row y, left to right. Rows must be asked for in increasing order.
    void Row(int y, std::vector<Span>& spans);

private:
    struct Edge
    {
        int64_t x0, y0, x1, y1; // y0 < y1
    };
    int64_t Crossing(const Edge& edge, int64_t y) const;

    std::vector<Edge> edges; // by top row
    std::vector<size_t> active;
    std::vector<int64_t> crossings;
    size_t nextEdge = 0;
    bool narrowArithmetic = true;
    int top = 0;
    int bottom = 0;
};

} // namespace platform
