/*
 * Turns finished drawing operations into the big-endian payloads that receivers decode, and picks
 * the colours that mark who drew. Encode chooses a layout by operation code, while text blocks and
 * pasted images have their own encoders because they need data a DrawOp lacks. The encoders append
 * fields through a PayloadWriter, and the order and padding must match the decoder's reads. The
 * payload's length is stored when the writer is destroyed, so it is valid only once the encoder
 * has returned.
 */
#include "whiteboard/DrawOpCodec.h"

#include "framework/data/SError.h"
#include "whiteboard/DrawOpCodecBytes.h"

namespace DrawOpCodec {

namespace {

// A pen width byte carries the pen index + 1.
uint32_t PenWidthByte(const DrawOp& op)
{
    // Index 0 goes out as 1 and 5 as 6, which the receiver uses directly as the width.
    return uint32_t(op.penIndex + 1);
}

// Point lists carry the first count points of the record.
void WritePoints(PayloadWriter& writer, const Point* points, int32_t count, int32_t capacity)
{
    // No count is sent: the receiver divides the bytes left by 4, so the points must come last in
    // a payload.
    QB_ASSERT(count >= 0 && count <= capacity);
    writer.Points(points, count);
}

} // namespace

bool Encode(const DrawOp& op, Payload& payload)
{
    PayloadWriter writer(payload);
    switch (op.code) {
    case tool_Pencil:
        writer.Byte(PenWidthByte(op));
        writer.ColourBytes(op.colour);
        // Pads the header to 8 bytes (1 + 4 + 3), the least the decoder accepts for a pencil.
        writer.Zeros(3);
        WritePoints(writer, op.data.stroke.points, op.data.stroke.count, strokePointCapacity);
        return true;
    case tool_Eraser:
        WritePoints(writer, op.data.stroke.points, op.data.stroke.count, strokePointCapacity);
        return true;
    case tool_Rectangle:
    case tool_Oval:
        writer.Byte(uint32_t(op.fillMode));
        writer.Byte(PenWidthByte(op));
        writer.ColourBytes(op.colour);
        writer.RectBytes(op.data.shape.rect);
        return true;
    case tool_Polygon:
        writer.Byte(uint32_t(op.fillMode));
        writer.Byte(PenWidthByte(op));
        writer.ColourBytes(op.colour);
        writer.Zeros(2);
        WritePoints(writer, op.data.polygon.points, op.data.polygon.count, polygonPointCapacity);
        return true;
    case tool_Line:
        writer.Byte(PenWidthByte(op));
        writer.ColourBytes(op.colour);
        writer.Zeros(1);
        writer.PointBytes(op.data.shape.anchor);
        writer.PointBytes(op.data.shape.current);
        return true;
    case tool_Spray:
        writer.Long(uint32_t(op.data.spray.seed));
        writer.ColourBytes(op.colour);
        writer.Byte(uint32_t(op.data.spray.radius));
        writer.Byte(uint32_t(op.data.spray.flow));
        writer.Zeros(2);
        WritePoints(writer, op.data.spray.points, op.data.spray.count, strokePointCapacity);
        return true;
    case tool_Brush:
        writer.Byte(op.data.brush.shape);
        writer.ColourBytes(op.colour);
        writer.Zeros(3);
        WritePoints(writer, op.data.brush.points, op.data.brush.count, strokePointCapacity);
        return true;
    case tool_Select: {
        const Rect& destination = op.data.selection.destination;
        writer.RectBytes(op.data.selection.source);
        // Only the corner is sent; the receiver takes the size from the source rectangle.
        writer.PointBytes(Point{destination.left, destination.top});
        return true;
    }
    case tool_Fill:
        writer.ColourBytes(op.colour);
        writer.PointBytes(op.data.point.point);
        return true;
    case MessageType::EraseBoard:
    case MessageType::BoardPicture:
        writer.Zeros(4);
        return true;
    case tool_Text:
        DebugMessage<QB_DEBUG_WHITEBOARD>(
            "DrawOpCodec - text blocks are encoded with their font and text");
        ThrowError(ErrorClass::Program, ErrorId::OutOfSequence);
    default:
        // Nothing was written, so the writer stores a length of 0 on the way out.
        return false;
    }
}

void EncodeText(const DrawOp& op, const TextMessageFont& font, const uint8_t* text,
                uint32_t textLength, Payload& payload)
{
    // The receiver rejects more than 255 bytes as malformed, so 300 are cut to 255 here.
    uint32_t length =
        textLength < ReceivedOp::maximumTextLength ? textLength : ReceivedOp::maximumTextLength;
    PayloadWriter writer(payload);
    writer.ColourBytes(op.colour);
    writer.RectBytes(op.data.textBox.box);
    writer.Byte(font.size);
    writer.Byte(font.style);
    writer.Zeros(1);
    // The first byte of name counts its characters, so a six-letter name writes seven bytes.
    writer.Bytes(font.name, 1 + font.name[0]);
    writer.Zeros(1); // the second counted string, always empty
    writer.Zeros(2);
    writer.Word(length);
    writer.Bytes(text, length);
}

void EncodePastedImage(const PastedImageAnnouncement& announcement, Payload& payload)
{
    // A full palette of 256 entries takes 28 + 1024 = 1052 bytes and fills the buffer exactly.
    QB_ASSERT(announcement.paletteEntries <= PastedImageAnnouncement::maximumPaletteEntries);
    PayloadWriter writer(payload);
    writer.Long(announcement.imageId);
    writer.RectBytes(announcement.destination);
    writer.Long(announcement.depth);
    writer.Long(announcement.rowBytes);
    writer.Long(announcement.paletteEntries);
    writer.Long(announcement.reserved);
    writer.Bytes(announcement.palette, 4 * announcement.paletteEntries);
}

std::optional<Colour> SenderMark(const DrawOp& op)
{
    if (op.code < tool_Pencil || op.code > tool_Fill)
        return std::nullopt;
    return op.code == tool_Eraser ? Colours::White : op.colour;
}

std::optional<Colour> AuthorMark(const ReceivedOp& op)
{
    // The decoder sets no colour for a move, and has already made the eraser's white.
    if (op.code > tool_Fill || op.code == tool_Select || op.code == tool_Eyedropper)
        return std::nullopt;
    return op.colour;
}

} // namespace DrawOpCodec
