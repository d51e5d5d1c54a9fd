#pragma once

#include "framework/data/CountedString.h"
#include "whiteboard/DrawOp.h"

#include <cstdint>
#include <optional>

struct FontDescription;

// The font fields of a text message: the face name as a counted string, the size in pixels and
// the style bits (0x01 bold, 0x02 italic, 0x04 underline, 0x08 outline).
struct TextMessageFont
{
    uint8_t name[CountedString::bufferSize] = {};
    uint8_t size = 0;
    uint8_t style = 0;
};

// A drawing message as a receiver reads it, ready for the canvas's apply operations. Which
// fields are meaningful depends on the code.
struct ReceivedOp
{
    static constexpr int32_t pointCapacity = 50;
    static constexpr uint32_t maximumTextLength = 255;

    uint16_t code = 0;
    int32_t fillMode = 0; // rectangle, oval, polygon: 0 frame, 1 fill
    int32_t penWidth = 0; // pencil, rectangle, oval, polygon, line
    Colour colour{};      // every code but the move, erase and board picture; white for the eraser
    // Pencil, eraser, polygon, spray and brush.
    Point points[pointCapacity] = {};
    int32_t count = 0;
    // Rectangle and oval: the ordered rectangle. Line: start (left, top) and end (right,
    // bottom). Text: the box. Move: the source rectangle.
    Rect rect{};
    Point point{};          // move: the destination's top-left; fill: the point pressed
    int32_t seed = 0;       // spray
    int32_t radius = 0;     // spray
    int32_t flow = 0;       // spray: dots per step
    uint8_t brushShape = 0; // brush
    TextMessageFont font;   // text
    uint8_t text[maximumTextLength] = {};
    uint32_t textLength = 0;
    Rect redraw{}; // what to redraw after applying; empty when nothing is drawn
    // The bytes of the payload the operation was read from; bytes after them are ignored, and
    // a host relays only these.
    uint32_t payloadLength = 0;
};

// A pasted picture announced to the host. This program only receives and relays these.
struct PastedImageAnnouncement
{
    static constexpr uint32_t maximumPaletteEntries = 256;

    uint32_t imageId = 0;
    Rect destination{};
    uint32_t depth = 0; // bits per pixel: 8 or 32
    uint32_t rowBytes = 0;
    uint32_t paletteEntries = 0;
    uint32_t reserved = 0;                           // carried unchanged
    uint8_t palette[maximumPaletteEntries * 4] = {}; // red, green, blue, reserved per entry
};

// The payloads of drawing messages (the frame around them is the wire protocol's). Encoding
// writes into one fixed buffer; decoding checks every length and count against the payload
// and never reads past its end.
namespace DrawOpCodec {

constexpr uint32_t textHeaderLength = 21;
constexpr uint32_t pastedImageHeaderLength = 28;
// The largest payload either encoder writes: an announcement with a full palette. A text block,
// the largest drawing operation, takes at most 21 + 255 + 255 bytes.
constexpr uint32_t payloadCapacity =
    pastedImageHeaderLength + 4 * PastedImageAnnouncement::maximumPaletteEntries;

struct Payload
{
    uint8_t bytes[payloadCapacity];
    uint32_t length = 0;
};

// Builds the payload of every operation except the text block, which is misuse (error 1/3).
// False when the operation is not sent (the eyedropper, or a code that is no drawing
// operation).
bool Encode(const DrawOp& op, Payload& payload);
// Builds the payload of a text block: the colour and box from op, the font from the text
// options at the moment of sending, and the text (cut to 255 characters).
void EncodeText(const DrawOp& op, const TextMessageFont& font, const uint8_t* text,
                uint32_t textLength, Payload& payload);
void EncodePastedImage(const PastedImageAnnouncement& announcement, Payload& payload);

// The font fields of a text message for a font description of the text options, and the
// description of a received text message's font.
TextMessageFont MessageFont(const FontDescription& description);
FontDescription DescribedFont(const TextMessageFont& font);

enum class DecodeResult
{
    Decoded,    // op holds the operation, ready to apply
    NotDrawing, // the code is no drawing operation to apply (the eyedropper, any other code)
    Malformed,  // a protocol error: the caller drops the link the message came on
};

DecodeResult Decode(uint16_t code, const uint8_t* payload, uint32_t length, ReceivedOp& op);
// False when the announcement is too short for its palette or its palette is too large.
bool DecodePastedImage(const uint8_t* payload, uint32_t length,
                       PastedImageAnnouncement& announcement);

// The colour a sent operation gives the local user's entry in the connections list: the
// operation's colour, white for the eraser; none for codes above 11.
std::optional<Colour> SenderMark(const DrawOp& op);
// The colour an applied operation gives its author's entry: codes 0 to 8 and 11 only.
std::optional<Colour> AuthorMark(const ReceivedOp& op);

} // namespace DrawOpCodec
