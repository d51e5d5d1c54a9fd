#pragma once

#include "whiteboard/DrawOpCodec.h"
#include "whiteboard/WhiteboardImage.h"

#include <cstdint>

// Drawing a received operation into the whiteboard image, exactly as its sender's tool drew
// it (apart from rectangles and ovals, which receivers draw one pixel wider and taller). The
// caller redraws the rectangle the decoder gave.
namespace DrawOpApply {

void ApplyPencil(WhiteboardImage& image, int32_t penWidth, const Colour& colour,
                 const Point* points, int32_t count);
void ApplyEraser(WhiteboardImage& image, const Point* points, int32_t count);
void ApplyRectangle(WhiteboardImage& image, int32_t fillMode, int32_t penWidth,
                    const Colour& colour, const Rect& rect);
void ApplyOval(WhiteboardImage& image, int32_t fillMode, int32_t penWidth, const Colour& colour,
               const Rect& rect);
void ApplyPolygon(WhiteboardImage& image, int32_t fillMode, int32_t penWidth, const Colour& colour,
                  const Point* vertices, int32_t count);
// The line runs from (left, top) to (right, bottom) of startAndEnd.
void ApplyLine(WhiteboardImage& image, int32_t penWidth, const Colour& colour,
               const Rect& startAndEnd);
// Point 0 repeats point 1 and is not sprayed; point i is sprayed as step i.
void ApplySpray(WhiteboardImage& image, int32_t seed, const Colour& colour, int32_t radius,
                int32_t flow, const Point* points, int32_t count);
void ApplyBrush(WhiteboardImage& image, uint8_t shape, const Colour& colour, const Point* points,
                int32_t count);
void ApplyText(WhiteboardImage& image, const Colour& colour, const Rect& box,
               const FontDescription& font, const uint8_t* text, uint32_t length);
void ApplyMove(WhiteboardImage& image, const Rect& source, Point destination);
void ApplyFill(WhiteboardImage& image, const Colour& colour, Point point);
void ApplyErase(WhiteboardImage& image);
void ApplyBoardPicture(WhiteboardImage& image);

// Applies a decoded operation with the matching operation above.
void Apply(WhiteboardImage& image, const ReceivedOp& op);

} // namespace DrawOpApply
