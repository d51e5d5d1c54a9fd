/*
 * Paints filled and framed ellipses and filled polygons as horizontal runs of pixels. Each shape
 * is moved by origin, handed to a span converter and walked top to bottom over the rows it shares
 * with the clip's bounds, and the runs of each row go to FillSpan. Only the rows are limited here,
 * not the left and right ends of the runs.
 */
#include "platform/raster/Painter.h"

#include "platform/raster/EllipseSpans.h"
#include "platform/raster/PolygonSpans.h"

#include <algorithm>

namespace platform {

void Painter::FillEllipse(const IntRect& rect, uint32_t colour)
{
    EllipseSpans ellipse(Translated(rect, origin));
    int firstRow = std::max(ellipse.Top(), clipBounds.top);
    int endRow = std::min(ellipse.Bottom(), clipBounds.bottom);
    for (int y = firstRow; y < endRow; ++y) {
        EllipseSpans::Span span = ellipse.Row(y);
        if (!span.IsEmpty())
            FillSpan(y, span.left, span.right, colour);
    }
}

// The frame is the filled ellipse less an inner part. For thickness 1 the inner part is every
// pixel whose four neighbours all lie in the ellipse, which leaves a connected one-pixel
// outline; thicker frames also keep everything outside the ellipse of the rectangle inset by
// the thickness.
void Painter::FrameEllipse(const IntRect& rect, int thickness, uint32_t colour)
{
    if (thickness <= 0)
        return;
    IntRect r = Translated(rect, origin);
    EllipseSpans outer(r);
    // The saturating sums stop a very large thickness from wrapping round the int range. For
    // thickness 1 the inner ellipse is never asked for a row.
    EllipseSpans inner(
        thickness > 1
            ? IntRect{SaturatingAdd(r.left, thickness), SaturatingAdd(r.top, thickness),
                      SaturatingAdd(r.right, -thickness), SaturatingAdd(r.bottom, -thickness)}
            : IntRect{});
    int firstRow = std::max(outer.Top(), clipBounds.top);
    int endRow = std::min(outer.Bottom(), clipBounds.bottom);
    EllipseSpans::Span above = outer.Row(firstRow - 1);
    EllipseSpans::Span span = outer.Row(firstRow);
    for (int y = firstRow; y < endRow; ++y) {
        EllipseSpans::Span below = outer.Row(y + 1);
        EllipseSpans::Span kept = thickness > 1 ? inner.Row(y) : span;
        // With thickness 1, a span of 2 to 10, above 4 to 8 and below 1 to 11 give a hole from 4
        // to 8, so pixels 2, 3, 8 and 9 are painted. The + 1 and - 1 account for the left and
        // right neighbours.
        int holeLeft = std::max({span.left + 1, above.left, below.left, kept.left});
        int holeRight = std::min({span.right - 1, above.right, below.right, kept.right});
        if (span.IsEmpty()) {
            // Nothing in this row.
        } else if (above.IsEmpty() || below.IsEmpty() || kept.IsEmpty() || holeLeft >= holeRight) {
            // Cutting out a hole whose left end lies past its right would paint the pixels between
            // them twice.
            FillSpan(y, span.left, span.right, colour);
        } else {
            FillSpan(y, span.left, holeLeft, colour);
            FillSpan(y, holeRight, span.right, colour);
        }
        above = span;
        span = below;
    }
}

void Painter::FillPolygon(std::span<const IntPoint> points, uint32_t colour)
{
    if (points.size() < 3)
        return;
    std::vector<IntPoint> surfacePoints;
    surfacePoints.reserve(points.size());
    for (IntPoint point : points)
        surfacePoints.push_back(Translated(point, origin));
    PolygonSpans polygon(surfacePoints);
    int firstRow = std::max(polygon.Top(), clipBounds.top);
    int endRow = std::min(polygon.Bottom(), clipBounds.bottom);
    std::vector<PolygonSpans::Span> spans;
    for (int y = firstRow; y < endRow; ++y) {
        polygon.Row(y, spans);
        for (const PolygonSpans::Span& span : spans)
            FillSpan(y, span.left, span.right, colour);
    }
}

} // namespace platform
