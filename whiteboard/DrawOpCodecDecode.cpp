#include "whiteboard/DrawOpCodec.h"

#include "whiteboard/DrawOpCodecBytes.h"

#include <algorithm>
#include <climits>

namespace DrawOpCodec {

namespace {

constexpr Rect canvasBounds{0, 0, whiteboardWidth, whiteboardHeight};
constexpr Rect nothing{0, 0, 0, 0};
constexpr uint32_t boardOperationLength = 4;

Rect Enlarged(Rect rect, int32_t by)
{
    UGraphics::InsetRect(rect, -by, -by);
    return rect;
}

Rect Ordered(Rect rect)
{
    UGraphics::NormalizeRect(rect);
    return rect;
}

// The bounding box of the points, with its maximum corner starting at (0, 0), enlarged on
// every side; nothing when there are no points.
Rect PointsRedraw(const Point* points, int32_t count, int32_t enlargement)
{
    if (count == 0)
        return nothing;
    Rect box{INT32_MAX, INT32_MAX, 0, 0};
    for (int32_t i = 0; i < count; ++i) {
        box.left = std::min(box.left, points[i].h);
        box.top = std::min(box.top, points[i].v);
        box.right = std::max(box.right, points[i].h);
        box.bottom = std::max(box.bottom, points[i].v);
    }
    return Enlarged(box, enlargement);
}

// The points after a header fill the rest of the payload; a partial point at the end is not
// read. More points than the receive buffer holds is a protocol error.
bool ReadPoints(PayloadReader& reader, ReceivedOp& op)
{
    uint32_t count = reader.Remaining() / 4;
    if (count > uint32_t(ReceivedOp::pointCapacity))
        return false;
    op.count = int32_t(count);
    for (uint32_t i = 0; i < count; ++i)
        op.points[i] = reader.PointBytes();
    return true;
}

// Pen outlines reach width / 2 + 1 beyond their points.
int32_t PenReach(int32_t width)
{
    return width / 2 + 1;
}

// The round-ended pen of strokes and polygon frames draws wide odd pens one pixel down and
// right of their points, so it reaches one pixel further.
int32_t RoundPenReach(int32_t width)
{
    return PenReach(width) + (width > 5 && width % 2 ? 1 : 0);
}

bool DecodePencil(PayloadReader& reader, ReceivedOp& op)
{
    op.penWidth = reader.Byte();
    op.colour = reader.ColourBytes();
    reader.Skip(3);
    if (!ReadPoints(reader, op))
        return false;
    op.redraw = PointsRedraw(op.points, op.count, RoundPenReach(op.penWidth));
    return true;
}

bool DecodeEraser(PayloadReader& reader, ReceivedOp& op)
{
    op.colour = Colours::White;
    if (!ReadPoints(reader, op))
        return false;
    op.redraw = PointsRedraw(op.points, op.count, 9);
    return true;
}

bool DecodeShape(PayloadReader& reader, ReceivedOp& op)
{
    op.fillMode = reader.Byte();
    op.penWidth = reader.Byte();
    op.colour = reader.ColourBytes();
    op.rect = Ordered(reader.RectBytes());
    op.redraw = Enlarged(op.rect, PenReach(op.penWidth));
    return true;
}

bool DecodePolygon(PayloadReader& reader, ReceivedOp& op)
{
    op.fillMode = reader.Byte();
    op.penWidth = reader.Byte();
    op.colour = reader.ColourBytes();
    reader.Skip(2);
    if (!ReadPoints(reader, op))
        return false;
    int32_t reach = op.fillMode ? PenReach(op.penWidth) : RoundPenReach(op.penWidth);
    op.redraw = PointsRedraw(op.points, op.count, reach);
    return true;
}

bool DecodeLine(PayloadReader& reader, ReceivedOp& op)
{
    op.penWidth = reader.Byte();
    op.colour = reader.ColourBytes();
    reader.Skip(1);
    Point start = reader.PointBytes();
    Point end = reader.PointBytes();
    op.rect = {start.h, start.v, end.h, end.v};
    op.redraw = Enlarged(Ordered(op.rect), PenReach(op.penWidth));
    return true;
}

bool DecodeSpray(PayloadReader& reader, ReceivedOp& op)
{
    op.seed = int32_t(reader.Long());
    op.colour = reader.ColourBytes();
    op.radius = reader.Byte();
    op.flow = reader.Byte();
    reader.Skip(2);
    if (!ReadPoints(reader, op))
        return false;
    // A step's circle reaches one pixel further right and down than the radius.
    op.redraw = PointsRedraw(op.points, op.count, op.radius + 1);
    return true;
}

bool DecodeBrush(PayloadReader& reader, ReceivedOp& op)
{
    op.brushShape = reader.Byte();
    op.colour = reader.ColourBytes();
    reader.Skip(3);
    if (!ReadPoints(reader, op))
        return false;
    // The slanted line stamps of radius 9 reach one pixel beyond 9.
    op.redraw = PointsRedraw(op.points, op.count, 10);
    return true;
}

bool DecodeText(PayloadReader& reader, uint32_t length, ReceivedOp& op)
{
    op.colour = reader.ColourBytes();
    op.rect = reader.RectBytes();
    op.font.size = reader.Byte();
    op.font.style = reader.Byte();
    reader.Skip(1);

    // The name, from offset 16, must leave at least the second string's length byte.
    uint32_t nameLength = reader.Byte();
    if (nameLength > length - 17)
        return false;
    op.font.name[0] = uint8_t(nameLength);
    reader.Bytes(op.font.name + 1, nameLength);

    // The second counted string is empty from this program and skipped; its length byte, its
    // characters and the two 16-bit fields after it must all lie inside the payload.
    int64_t secondOffset = reader.Offset();
    int64_t secondLength = reader.Byte();
    if (secondLength > int64_t(length) - (secondOffset + 5))
        return false;
    reader.Skip(uint32_t(secondLength));
    reader.Skip(2);

    uint32_t textLength = reader.Word();
    if (textLength > ReceivedOp::maximumTextLength || textLength > reader.Remaining())
        return false;
    op.textLength = textLength;
    reader.Bytes(op.text, textLength);
    op.redraw = op.rect;
    return true;
}

bool DecodeMove(PayloadReader& reader, ReceivedOp& op)
{
    op.rect = reader.RectBytes();
    op.point = reader.PointBytes();
    Rect destination{op.point.h, op.point.v, op.point.h + (op.rect.right - op.rect.left),
                     op.point.v + (op.rect.bottom - op.rect.top)};
    op.redraw = op.rect;
    UGraphics::UnionRect(op.redraw, destination);
    return true;
}

bool DecodeFill(PayloadReader& reader, ReceivedOp& op)
{
    op.colour = reader.ColourBytes();
    op.point = reader.PointBytes();
    op.redraw = canvasBounds;
    return true;
}

// The shortest payload each drawing operation may have; none for codes that are not drawing
// operations to apply.
std::optional<uint32_t> MinimumLength(uint16_t code)
{
    switch (code) {
    case tool_Pencil:
    case tool_Polygon:
    case tool_Brush:
    case tool_Fill:
        return 8;
    case tool_Eraser:
    case MessageType::EraseBoard:
    case MessageType::BoardPicture:
        return 0;
    case tool_Rectangle:
    case tool_Oval:
    case tool_Line:
        return 14;
    case tool_Spray:
    case tool_Select:
        return 12;
    case tool_Text:
        return textHeaderLength;
    default:
        return std::nullopt;
    }
}

bool DecodeBody(uint16_t code, PayloadReader& reader, uint32_t length, ReceivedOp& op)
{
    switch (code) {
    case tool_Pencil:
        return DecodePencil(reader, op);
    case tool_Eraser:
        return DecodeEraser(reader, op);
    case tool_Rectangle:
    case tool_Oval:
        return DecodeShape(reader, op);
    case tool_Polygon:
        return DecodePolygon(reader, op);
    case tool_Line:
        return DecodeLine(reader, op);
    case tool_Spray:
        return DecodeSpray(reader, op);
    case tool_Brush:
        return DecodeBrush(reader, op);
    case tool_Text:
        return DecodeText(reader, length, op);
    case tool_Select:
        return DecodeMove(reader, op);
    case tool_Fill:
        return DecodeFill(reader, op);
    default: // erase and board picture: four zero bytes, which are not looked at
        reader.Skip(std::min(length, boardOperationLength));
        op.redraw = canvasBounds;
        return true;
    }
}

} // namespace

DecodeResult Decode(uint16_t code, const uint8_t* payload, uint32_t length, ReceivedOp& op)
{
    std::optional<uint32_t> minimum = MinimumLength(code);
    if (!minimum)
        return DecodeResult::NotDrawing;
    if (length < *minimum)
        return DecodeResult::Malformed;
    op.code = code;
    op.count = 0;
    op.textLength = 0;
    op.redraw = nothing;
    PayloadReader reader(payload, length);
    if (!DecodeBody(code, reader, length, op) || reader.Failed())
        return DecodeResult::Malformed;
    op.payloadLength = reader.Offset();
    return DecodeResult::Decoded;
}

bool DecodePastedImage(const uint8_t* payload, uint32_t length,
                       PastedImageAnnouncement& announcement)
{
    if (length < pastedImageHeaderLength)
        return false;
    PayloadReader reader(payload, length);
    announcement.imageId = reader.Long();
    announcement.destination = reader.RectBytes();
    announcement.depth = reader.Long();
    announcement.rowBytes = reader.Long();
    uint32_t entries = reader.Long();
    if (entries > PastedImageAnnouncement::maximumPaletteEntries ||
        length < pastedImageHeaderLength + 4 * entries)
        return false;
    announcement.paletteEntries = entries;
    announcement.reserved = reader.Long();
    reader.Bytes(announcement.palette, 4 * entries);
    return !reader.Failed();
}

} // namespace DrawOpCodec
