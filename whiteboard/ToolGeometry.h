#pragma once

#include "framework/graphics/URect.h"

#include <cstdint>

// The rectangles and constrained points the drawing tools compute while the pointer moves.
namespace ToolGeometry {

// The ordered rectangle whose corners are a and b, both corners' pixels on its edges (right
// and bottom are the larger coordinates themselves).
Rect Span(Point a, Point b);
// The ordered rectangle of anchor and current, one pixel larger to the right and bottom, so
// that it holds both points: the rectangle a shape tool draws.
Rect DraggedRect(Point anchor, Point current);
// rect grown by amount on every side.
Rect Enlarged(const Rect& rect, int32_t amount);

// Shift with the rectangle and oval: current moved so that the shape is a square, along the
// axis whose distance from the anchor is larger.
Point SquareCorner(Point anchor, Point current);
// Shift with the line: current moved so that the line is horizontal, vertical or diagonal,
// whichever is nearest.
Point SnapLineEnd(Point anchor, Point current);

} // namespace ToolGeometry
