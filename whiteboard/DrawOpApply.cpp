/*
 * Draws received operations into the whiteboard image. Apply picks a function by the operation's
 * code and passes it the fields that code uses, so a successful decode must have filled them in
 * first. The functions adapt those fields to WhiteboardImage calls, for instance by growing a
 * rectangle or looping over points. Nothing is kept between calls, and later operations paint over
 * earlier ones, so the order of calls shapes the picture.
 */
#include "whiteboard/DrawOpApply.h"

#include "framework/graphics/UFontRecord.h"

namespace DrawOpApply {

namespace {

constexpr int32_t eraserWidth = 16;

// Receivers grow a rectangle by one pixel to the right and bottom.
Rect Grown(Rect rect)
{
    // Works on a copy, so the operation's own rectangle stays as received: (10, 10, 20, 20) is
    // drawn as (10, 10, 21, 21).
    ++rect.right;
    ++rect.bottom;
    return rect;
}

int32_t ShapeMode(int32_t fillMode)
{
    // Mode 0 gives shapeMode_ClosedFrame and 1 the value after it; ApplyPolygon passes its mode
    // unshifted.
    return fillMode + shapeMode_ClosedFrame;
}

} // namespace

void ApplyPencil(WhiteboardImage& image, int32_t penWidth, const Colour& colour,
                 const Point* points, int32_t count)
{
    image.DrawStroke(points, count, penWidth, colour);
}

void ApplyEraser(WhiteboardImage& image, const Point* points, int32_t count)
{
    // Eraser messages carry only points, so width and colour are fixed here.
    image.DrawStroke(points, count, eraserWidth, Colours::White);
}

void ApplyRectangle(WhiteboardImage& image, int32_t fillMode, int32_t penWidth,
                    const Colour& colour, const Rect& rect)
{
    image.DrawRectangle(Grown(rect), ShapeMode(fillMode), penWidth, colour);
}

void ApplyOval(WhiteboardImage& image, int32_t fillMode, int32_t penWidth, const Colour& colour,
               const Rect& rect)
{
    image.DrawOval(Grown(rect), ShapeMode(fillMode), penWidth, colour);
}

void ApplyPolygon(WhiteboardImage& image, int32_t fillMode, int32_t penWidth, const Colour& colour,
                  const Point* vertices, int32_t count)
{
    image.DrawPolygon(vertices, count, fillMode, penWidth, colour);
}

void ApplyLine(WhiteboardImage& image, int32_t penWidth, const Colour& colour,
               const Rect& startAndEnd)
{
    // The ends must not be ordered: a line from (10, 50) to (40, 20) would turn into the other
    // diagonal, (10, 20) to (40, 50).
    image.DrawLine({startAndEnd.left, startAndEnd.top}, {startAndEnd.right, startAndEnd.bottom},
                   penWidth, colour);
}

void ApplySpray(WhiteboardImage& image, int32_t seed, const Colour& colour, int32_t radius,
                int32_t flow, const Point* points, int32_t count)
{
    // Three points give steps 1 and 2; with one point or none, nothing is sprayed.
    for (int32_t i = 1; i < count; ++i)
        image.SprayStep(i, seed, points[i], radius, flow, colour);
}

void ApplyBrush(WhiteboardImage& image, uint8_t shape, const Colour& colour, const Point* points,
                int32_t count)
{
    // Unlike the spray, stamping starts at point 0, so a single point leaves a mark.
    for (int32_t i = 0; i < count; ++i)
        image.StampBrush(shape, points[i], colour);
}

void ApplyText(WhiteboardImage& image, const Colour& colour, const Rect& box,
               const FontDescription& font, const uint8_t* text, uint32_t length)
{
    image.DrawTextBlock(box, font, text, length, colour);
}

void ApplyMove(WhiteboardImage& image, const Rect& source, Point destination)
{
    image.MoveBlock(source, destination);
}

void ApplyFill(WhiteboardImage& image, const Colour& colour, Point point)
{
    image.FloodFill(point, colour);
}

void ApplyErase(WhiteboardImage& image)
{
    image.FillWhite(WhiteboardImage::bounds);
}

void ApplyBoardPicture(WhiteboardImage& image)
{
    image.StampBoardPicture();
}

void Apply(WhiteboardImage& image, const ReceivedOp& op)
{
    switch (op.code) {
    case tool_Pencil:
        ApplyPencil(image, op.penWidth, op.colour, op.points, op.count);
        break;
    case tool_Eraser:
        ApplyEraser(image, op.points, op.count);
        break;
    case tool_Rectangle:
        ApplyRectangle(image, op.fillMode, op.penWidth, op.colour, op.rect);
        break;
    case tool_Oval:
        ApplyOval(image, op.fillMode, op.penWidth, op.colour, op.rect);
        break;
    case tool_Polygon:
        ApplyPolygon(image, op.fillMode, op.penWidth, op.colour, op.points, op.count);
        break;
    case tool_Line:
        ApplyLine(image, op.penWidth, op.colour, op.rect);
        break;
    case tool_Spray:
        ApplySpray(image, op.seed, op.colour, op.radius, op.flow, op.points, op.count);
        break;
    case tool_Brush:
        ApplyBrush(image, op.brushShape, op.colour, op.points, op.count);
        break;
    case tool_Text:
        // The text may fill its whole buffer with no terminator, so its length goes with it.
        ApplyText(image, op.colour, op.rect, DrawOpCodec::DescribedFont(op.font), op.text,
                  op.textLength);
        break;
    case tool_Select:
        ApplyMove(image, op.rect, op.point);
        break;
    case tool_Fill:
        ApplyFill(image, op.colour, op.point);
        break;
    case MessageType::EraseBoard:
        ApplyErase(image);
        break;
    case MessageType::BoardPicture:
        ApplyBoardPicture(image);
        break;
    // Codes with nothing to draw, such as the eyedropper, leave the image unchanged.
    default:
        break;
    }
}

} // namespace DrawOpApply
