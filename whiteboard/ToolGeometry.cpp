/*
 * Computes the rectangles and constrained points for the drawing tools from their arguments alone,
 * keeping no state. Span orders two points, and DraggedRect builds on it.
 */
#include "whiteboard/ToolGeometry.h"

#include <algorithm>
#include <cstdlib>

namespace ToolGeometry {

namespace {

int32_t Sign(int32_t value)
{
    return value < 0 ? -1 : 1;
}

} // namespace

Rect Span(Point a, Point b)
{
    return {std::min(a.h, b.h), std::min(a.v, b.v), std::max(a.h, b.h), std::max(a.v, b.v)};
}

Rect DraggedRect(Point anchor, Point current)
{
    // For example, (10, 10) and (4, 12) span {4, 10, 10, 12}, which becomes {4, 10, 11, 13}.
    Rect rect = Span(anchor, current);
    ++rect.right;
    ++rect.bottom;
    return rect;
}

Rect Enlarged(const Rect& rect, int32_t amount)
{
    return {rect.left - amount, rect.top - amount, rect.right + amount, rect.bottom + amount};
}

Point SquareCorner(Point anchor, Point current)
{
    int32_t dx = current.h - anchor.h;
    int32_t dy = current.v - anchor.v;
    // The longer distance is cut to the shorter and keeps its direction: from (0, 0), a pointer at
    // (30, -12) gives (12, -12).
    if (std::abs(dy) > std::abs(dx))
        current.v = anchor.v + std::abs(dx) * Sign(dy);
    else
        current.h = anchor.h + std::abs(dy) * Sign(dx);
    return current;
}

Point SnapLineEnd(Point anchor, Point current)
{
    int32_t dx = current.h - anchor.h;
    int32_t dy = current.v - anchor.v;
    // Handled first, as the division below needs a dx other than 0.
    if (dx == 0) {
        current.h = anchor.h;
        return current;
    }
    // Twice the slope in whole numbers: below 1/2 gives 0 and a horizontal line, 2 or more gives
    // at least 4 and a vertical one. Distances of 20 and 30 give 3, so the end goes to the
    // diagonal at 20, 20.
    int32_t steepness = (2 * std::abs(dy)) / std::abs(dx);
    if (steepness == 0)
        current.v = anchor.v;
    else if (steepness >= 4)
        current.h = anchor.h;
    else if (std::abs(dx) < std::abs(dy))
        current.v = anchor.v + std::abs(dx) * Sign(dy);
    else
        current.h = anchor.h + std::abs(dy) * Sign(dx);
    return current;
}

} // namespace ToolGeometry
