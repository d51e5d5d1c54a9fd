#pragma once

#include "whiteboard/DrawOp.h"
#include "whiteboard/WhiteboardImage.h"

#include <vector>

// What the sender's tools draw into their own board, step by step as the user works, and the
// operation each then hands over for sending. A stroke's points start with the press point
// twice, as the freehand tools record them.
namespace SenderTools {

DrawOp Pencil(WhiteboardImage& board, const std::vector<Point>& points, int32_t penIndex,
              const Colour& colour);
DrawOp Eraser(WhiteboardImage& board, const std::vector<Point>& points);
DrawOp Brush(WhiteboardImage& board, const std::vector<Point>& points, uint8_t shape,
             const Colour& colour);
DrawOp Spray(WhiteboardImage& board, const std::vector<Point>& points, int32_t seed, int32_t radius,
             int32_t flow, const Colour& colour);
// Rectangle and oval, dragged from anchor to current.
DrawOp Shape(WhiteboardImage& board, int32_t code, Point anchor, Point current, int32_t fillMode,
             int32_t penIndex, const Colour& colour);
DrawOp Line(WhiteboardImage& board, Point anchor, Point current, int32_t penIndex,
            const Colour& colour);
DrawOp Polygon(WhiteboardImage& board, const std::vector<Point>& vertices, int32_t fillMode,
               int32_t penIndex, const Colour& colour);
DrawOp Fill(WhiteboardImage& board, Point point, const Colour& colour);
// A selection of source dropped with its top-left at destination.
DrawOp Move(WhiteboardImage& board, const Rect& source, Point destination);
DrawOp EraseBoard(WhiteboardImage& board);

} // namespace SenderTools
