/*
 * Stands in for the sending side: each public function draws on the given board as the matching
 * tool would and returns the operation describing that drawing. A test can replay the operation
 * elsewhere and compare the result with this board. Drawing and record are built from the same
 * arguments, so both parts of a function must be changed together. Widths are one more than the
 * pen index carried in the operation.
 */
#include "tests/whiteboard/SenderTools.h"

#include <algorithm>

namespace SenderTools {

namespace {

// Works for any record with a count and a points array; the caller must pass no more points than
// the array can hold.
template <typename Record> void StorePoints(Record& record, const std::vector<Point>& points)
{
    record.count = int32_t(points.size());
    std::copy(points.begin(), points.end(), record.points);
}

// Fills in only the fields the tools share; the caller then sets the part of data that belongs to
// its code.
DrawOp Op(int32_t code, int32_t penIndex, const Colour& colour)
{
    DrawOp op;
    op.code = code;
    op.penIndex = penIndex;
    op.colour = colour;
    return op;
}

// The freehand tools draw each new segment as it arrives.
void DrawSegments(WhiteboardImage& board, const std::vector<Point>& points, int32_t width,
                  const Colour& colour)
{
    // Starts at the second point, so a list with fewer than two points draws nothing.
    for (size_t i = 1; i < points.size(); ++i) {
        Point segment[] = {points[i - 1], points[i]};
        board.DrawStroke(segment, 2, width, colour);
    }
}

// The ordered rectangle of anchor and current, one pixel larger to the right and bottom.
Rect DraggedRect(Point anchor, Point current)
{
    // For example, (10, 10) and (5, 30) give (5, 10, 11, 31), whichever of the two is the anchor.
    return {std::min(anchor.h, current.h), std::min(anchor.v, current.v),
            std::max(anchor.h, current.h) + 1, std::max(anchor.v, current.v) + 1};
}

} // namespace

DrawOp Pencil(WhiteboardImage& board, const std::vector<Point>& points, int32_t penIndex,
              const Colour& colour)
{
    DrawSegments(board, points, penIndex + 1, colour);
    DrawOp op = Op(tool_Pencil, penIndex, colour);
    StorePoints(op.data.stroke, points);
    return op;
}

DrawOp Eraser(WhiteboardImage& board, const std::vector<Point>& points)
{
    // The eraser is a white stroke 16 wide, yet its operation carries pen index 0 and black, so
    // neither the width nor the colour drawn here can be read from those fields.
    DrawSegments(board, points, 16, Colours::White);
    DrawOp op = Op(tool_Eraser, 0, Colours::Black);
    StorePoints(op.data.stroke, points);
    return op;
}

DrawOp Brush(WhiteboardImage& board, const std::vector<Point>& points, uint8_t shape,
             const Colour& colour)
{
    // Each drag stamps the point it stores; the press stored its point twice.
    for (size_t i = 1; i < points.size(); ++i)
        board.StampBrush(shape, points[i], colour);
    DrawOp op = Op(tool_Brush, 0, colour);
    StorePoints(op.data.brush, points);
    // The stamp shape travels once for the whole stroke, beside the points.
    op.data.brush.shape = shape;
    return op;
}

DrawOp Spray(WhiteboardImage& board, const std::vector<Point>& points, int32_t seed, int32_t radius,
             int32_t flow, const Colour& colour)
{
    // The index of the point is also the step number: point 1 is step 1, and point 0 sprays
    // nothing. The seed, radius and flow go into the record so that a receiver can repeat the same
    // steps.
    for (size_t k = 1; k < points.size(); ++k)
        board.SprayStep(int32_t(k), seed, points[k], radius, flow, colour);
    DrawOp op = Op(tool_Spray, 0, colour);
    StorePoints(op.data.spray, points);
    op.data.spray.seed = seed;
    op.data.spray.radius = radius;
    op.data.spray.flow = flow;
    return op;
}

DrawOp Shape(WhiteboardImage& board, int32_t code, Point anchor, Point current, int32_t fillMode,
             int32_t penIndex, const Colour& colour)
{
    Rect rect = DraggedRect(anchor, current);
    // Any code other than tool_Oval is drawn as a rectangle. The drawing call takes the fill mode
    // raised by 2, while the operation keeps it as given.
    if (code == tool_Oval)
        board.DrawOval(rect, fillMode + 2, penIndex + 1, colour);
    else
        board.DrawRectangle(rect, fillMode + 2, penIndex + 1, colour);
    DrawOp op = Op(code, penIndex, colour);
    op.fillMode = fillMode;
    op.data.shape = {anchor, current, rect, rect};
    return op;
}

DrawOp Line(WhiteboardImage& board, Point anchor, Point current, int32_t penIndex,
            const Colour& colour)
{
    board.DrawLine(anchor, current, penIndex + 1, colour);
    DrawOp op = Op(tool_Line, penIndex, colour);
    // A line stores the box around its ends, but its last rectangle stays empty, where a shape
    // repeats the box.
    op.data.shape = {anchor, current, DraggedRect(anchor, current), {}};
    return op;
}

DrawOp Polygon(WhiteboardImage& board, const std::vector<Point>& vertices, int32_t fillMode,
               int32_t penIndex, const Colour& colour)
{
    // Unlike ovals and rectangles, polygons pass the fill mode on unchanged.
    board.DrawPolygon(vertices.data(), int32_t(vertices.size()), fillMode, penIndex + 1, colour);
    DrawOp op = Op(tool_Polygon, penIndex, colour);
    op.fillMode = fillMode;
    StorePoints(op.data.polygon, vertices);
    // The rubber-band point lies after the vertices and is not part of the polygon.
    op.data.polygon.points[vertices.size()] = {399, 399};
    return op;
}

DrawOp Fill(WhiteboardImage& board, Point point, const Colour& colour)
{
    board.FloodFill(point, colour);
    DrawOp op = Op(tool_Fill, 0, colour);
    op.data.point.point = point;
    return op;
}

DrawOp Move(WhiteboardImage& board, const Rect& source, Point destination)
{
    // The board needs only the new top-left corner, as a move keeps the size.
    board.MoveBlock(source, destination);
    DrawOp op = Op(tool_Select, 0, Colours::Black);
    op.data.selection.source = source;
    // The source's width and height are added to the new corner: (10, 10, 21, 21) moved to (40,
    // 10) gives (40, 10, 51, 21).
    op.data.selection.destination = {destination.h, destination.v,
                                     destination.h + source.right - source.left,
                                     destination.v + source.bottom - source.top};
    op.data.selection.state = 2;
    return op;
}

DrawOp EraseBoard(WhiteboardImage& board)
{
    board.FillWhite(WhiteboardImage::bounds);
    // The code alone describes the erasure; there is no data to fill in.
    return Op(MessageType::EraseBoard, 0, Colours::Black);
}

} // namespace SenderTools
