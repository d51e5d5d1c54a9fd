/*
 * Pins down the byte layout of the whiteboard messages in both directions and the way broken
 * payloads are refused. EncodingCases pairs operations with their expected bytes; one test encodes
 * the operations and another decodes the same bytes, so both directions are held to one table.
 * Payloads are decoded through GuardedBytes, and hand-built ones give false lengths, too many
 * points or negative coordinates. The remaining tests cover redraw rectangles, the colours used to
 * mark a peer, and the announcement of a pasted picture. Numbers of more than one byte are written
 * high byte first.
 */
#include "whiteboard/DrawOpCodec.h"

#include "tests/whiteboard/GuardedBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using DrawOpCodec::DecodeResult;

// Only the high byte of a component is sent, so the low bytes differ on purpose: 0x1234 travels as
// 0x12 and comes back as 0x1212, and 0x00FF comes back as 0.
constexpr Colour red{0xFF00, 0x1234, 0x00FF};

DrawOp MakeOp(int32_t code)
{
    DrawOp op;
    op.code = code;
    op.colour = red;
    return op;
}

// Relies on a fresh DrawOp having a count of zero, and the list must fit the points array. Pen
// index 2 appears in the message as width 3.
DrawOp Stroke(int32_t code, std::initializer_list<Point> points)
{
    DrawOp op = MakeOp(code);
    op.penIndex = 2;
    for (const Point& point : points)
        op.data.stroke.points[op.data.stroke.count++] = point;
    return op;
}

// Copies just the used part of the payload buffer, so comparing vectors checks the length as well
// as the bytes.
Bytes Encoded(const DrawOp& op)
{
    DrawOpCodec::Payload payload;
    EXPECT_TRUE(DrawOpCodec::Encode(op, payload));
    return Bytes(payload.bytes, payload.bytes + payload.length);
}

TextMessageFont Font(const char* name, uint8_t size, uint8_t style)
{
    TextMessageFont font;
    CountedString::FromText(font.name, name);
    font.size = size;
    font.style = style;
    return font;
}

Bytes EncodedText(const DrawOp& op, const TextMessageFont& font, const std::string& text)
{
    DrawOpCodec::Payload payload;
    DrawOpCodec::EncodeText(op, font, reinterpret_cast<const uint8_t*>(text.data()),
                            uint32_t(text.size()), payload);
    return Bytes(payload.bytes, payload.bytes + payload.length);
}

// The guarded buffer is gone once this returns, while callers go on reading op, so a decoded
// operation must not point into the payload.
DecodeResult Decode(uint16_t code, const Bytes& bytes, ReceivedOp& op)
{
    GuardedBytes guarded(bytes);
    return DrawOpCodec::Decode(code, guarded.Data(), guarded.Length(), op);
}

// A text payload written by hand, so the counted strings and the length field can lie.
Bytes TextPayload(uint8_t nameLength, const std::string& name, uint8_t secondLength,
                  uint16_t textLength, const std::string& text)
{
    // Four colour bytes, the box (10, 20, 110, 60), size 12, style 1, a zero byte and the length
    // of the name: 16 bytes before the name itself.
    Bytes bytes = {0xFF, 0, 0, 0, 0, 10, 0, 20, 0, 110, 0, 60, 12, 1, 0, nameLength};
    bytes.insert(bytes.end(), name.begin(), name.end());
    bytes.push_back(secondLength);
    // Two zero bytes come before the text length. With the length byte of the second string the
    // fixed part is 16 + 1 + 4 = 21 bytes.
    bytes.insert(bytes.end(), {0, 0, uint8_t(textLength >> 8), uint8_t(textLength)});
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

struct EncodingCase
{
    const char* name;
    DrawOp op;
    Bytes expected;
};

// The drag starts at the bottom right corner and ends at the top left. That tells apart the
// messages that send the ordered rectangle from the line, which sends anchor and current point.
DrawOp ShapeOp(int32_t code, int32_t fillMode, Rect rect)
{
    DrawOp op = MakeOp(code);
    op.fillMode = fillMode;
    op.penIndex = 3;
    op.data.shape.anchor = {rect.right, rect.bottom};
    op.data.shape.current = {rect.left, rect.top};
    op.data.shape.rect = rect;
    return op;
}

// The order of the cases matters: DecodesEveryFieldOfTheShapeMessages picks the spray, brush and
// move by the indices 6, 7 and 8. New cases belong at the end.
std::vector<EncodingCase> EncodingCases()
{
    std::vector<EncodingCase> cases;
    // An 8-byte header of width, colour and padding, then the points. The -5 becomes 0xFF, 0xFB
    // and 300 becomes 0x01, 0x2C.
    cases.push_back({"pencil",
                     Stroke(tool_Pencil, {{1, 2}, {-5, 300}}),
                     {3, 0xFF, 0x12, 0x00, 0, 0, 0, 0, 0, 1, 0, 2, 0xFF, 0xFB, 0x01, 0x2C}});
    // An eraser message has no header at all, neither width nor colour, so the points start at the
    // first byte.
    cases.push_back({"eraser", Stroke(tool_Eraser, {{1, 2}, {3, 4}}), {0, 1, 0, 2, 0, 3, 0, 4}});
    // The fill mode comes first and the width second; pen index 3 is sent as 4.
    cases.push_back({"rectangle",
                     ShapeOp(tool_Rectangle, 1, {5, 10, 11, 16}),
                     {1, 4, 0xFF, 0x12, 0x00, 0, 0, 5, 0, 10, 0, 11, 0, 16}});
    cases.push_back({"oval",
                     ShapeOp(tool_Oval, 0, {-1, 0, 2, 3}),
                     {0, 4, 0xFF, 0x12, 0x00, 0, 0xFF, 0xFF, 0, 0, 0, 2, 0, 3}});

    DrawOp polygon = MakeOp(tool_Polygon);
    polygon.fillMode = 1;
    polygon.penIndex = 0;
    polygon.data.polygon.points[0] = {7, 8};
    polygon.data.polygon.points[1] = {9, 10};
    polygon.data.polygon.points[2] = {99, 99}; // the rubber-band point is not sent
    // The count leaves out the third point, so the payload ends after (9, 10).
    polygon.data.polygon.count = 2;
    cases.push_back(
        {"polygon", polygon, {1, 1, 0xFF, 0x12, 0x00, 0, 0, 0, 0, 7, 0, 8, 0, 9, 0, 10}});

    // No fill mode here, and the anchor (3, 4) is sent before the current point (1, 2), which
    // keeps the line's direction.
    cases.push_back({"line",
                     ShapeOp(tool_Line, 0, {1, 2, 3, 4}),
                     {4, 0xFF, 0x12, 0x00, 0, 0, 0, 3, 0, 4, 0, 1, 0, 2}});

    DrawOp spray = MakeOp(tool_Spray);
    // The seed takes four bytes in two's complement, so -2 is sent as 0xFF, 0xFF, 0xFF, 0xFE.
    spray.data.spray.seed = -2;
    spray.data.spray.radius = 10;
    spray.data.spray.flow = 30;
    spray.data.spray.points[0] = spray.data.spray.points[1] = {50, 60};
    spray.data.spray.count = 2;
    // The header is 12 bytes: seed, colour with its padding byte, radius, flow and two zero bytes.
    // Two points of four bytes bring it to 20.
    cases.push_back({"spray", spray, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x12, 0x00, 0,  10, 30,
                                      0,    0,    0,    50,   0,    60,   0,    50, 0,  60}});

    // Laid out like the pencil message, with the shape in place of the width.
    DrawOp brush = MakeOp(tool_Brush);
    brush.data.brush.shape = 13;
    brush.data.brush.points[0] = {1, 1};
    brush.data.brush.count = 1;
    cases.push_back({"brush", brush, {13, 0xFF, 0x12, 0x00, 0, 0, 0, 0, 0, 1, 0, 1}});

    DrawOp move = MakeOp(tool_Select);
    move.data.selection.source = {10, 10, 21, 21};
    // Only the left and top of the destination are sent, since the size is that of the source: 8 +
    // 4 = 12 bytes.
    move.data.selection.destination = {40, 10, 51, 21};
    cases.push_back({"move", move, {0, 10, 0, 10, 0, 21, 0, 21, 0, 40, 0, 10}});

    DrawOp fill = MakeOp(tool_Fill);
    // 399 is 0x018F, so a coordinate near the right edge needs both of its bytes.
    fill.data.point.point = {399, 0};
    cases.push_back({"fill", fill, {0xFF, 0x12, 0x00, 0, 0x01, 0x8F, 0, 0}});

    // The two board-wide messages are four zero bytes, even though MakeOp gave the operation a
    // colour.
    cases.push_back({"erase", MakeOp(MessageType::EraseBoard), {0, 0, 0, 0}});
    cases.push_back({"board picture", MakeOp(MessageType::BoardPicture), {0, 0, 0, 0}});
    return cases;
}

TEST(DrawOpCodec, EncodesEveryOperationInItsLayout)
{
    for (const EncodingCase& c : EncodingCases())
        EXPECT_EQ(Encoded(c.op), c.expected) << c.name;
}

TEST(DrawOpCodec, EncodesATextBlockWithTheFontItIsGiven)
{
    DrawOp op = MakeOp(tool_Text);
    op.data.textBox.box = {10, 20, 110, 60};
    // After the name comes an empty second string, a single zero, then two zero bytes and the text
    // length 2 before the letters.
    Bytes expected = {0xFF, 0x12, 0x00, 0,   0,   10,  0,   20, 0, 110, 0, 60, 12,  0x03,
                      0,    5,    'T',  'i', 'm', 'e', 's', 0,  0, 0,   0, 2,  'h', 'i'};
    EXPECT_EQ(EncodedText(op, Font("Times", 12, 0x03), "hi"), expected);
}

TEST(DrawOpCodec, CutsTextLongerThanTheMessageCanCarry)
{
    DrawOp op = MakeOp(tool_Text);
    Bytes bytes = EncodedText(op, Font("Courier", 9, 0), std::string(400, 'x'));
    // The fixed 21 bytes, 7 letters of the font name and the 255 characters that are kept of the
    // 400.
    ASSERT_EQ(bytes.size(), 21u + 7 + 255);
    // The text length lies in the last two fixed bytes, moved back by the 7 letters of the name:
    // high byte 0, low byte 255.
    EXPECT_EQ(bytes[19 + 7], 0);
    EXPECT_EQ(bytes[20 + 7], 255);
}

TEST(DrawOpCodec, ATwentyPointPencilStrokeIs88BytesStartingWithThePenWidth)
{
    DrawOp op = MakeOp(tool_Pencil);
    op.penIndex = 5;
    for (int32_t i = 0; i < 20; ++i)
        op.data.stroke.points[i] = {i, i};
    op.data.stroke.count = 20;
    Bytes bytes = Encoded(op);
    // 8 header bytes and 20 points of 4 bytes make 88.
    EXPECT_EQ(bytes.size(), 88u);
    EXPECT_EQ(bytes[0], 6);
}

TEST(DrawOpCodec, TheEyedropperAndUnknownCodesSendNothing)
{
    DrawOpCodec::Payload payload;
    EXPECT_FALSE(DrawOpCodec::Encode(MakeOp(tool_Eyedropper), payload));
    EXPECT_FALSE(DrawOpCodec::Encode(MakeOp(21), payload));
}

// Looks only at code and colour; the other fields are checked in the tests that follow.
TEST(DrawOpCodec, DecodesWhatItEncodes)
{
    for (const EncodingCase& c : EncodingCases()) {
        ReceivedOp op;
        ASSERT_EQ(Decode(uint16_t(c.op.code), c.expected, op), DecodeResult::Decoded) << c.name;
        EXPECT_EQ(op.code, c.op.code) << c.name;
        if (c.op.code == tool_Eraser) {
            // The payload has no colour, so white has to be supplied by the decoder.
            EXPECT_EQ(op.colour, (Colour{0xFFFF, 0xFFFF, 0xFFFF}));
        } else if (c.op.code != tool_Select && c.op.code < MessageType::EraseBoard) {
            // Moves and the board-wide messages are left out of this check because they carry no
            // colour.
            EXPECT_EQ(op.colour, (Colour{0xFFFF, 0x1212, 0})) << c.name;
        }
    }
}

TEST(DrawOpCodec, DecodesEveryFieldOfTheShapeMessages)
{
    ReceivedOp op;
    ASSERT_EQ(Decode(tool_Spray, Encoded(EncodingCases()[6].op), op), DecodeResult::Decoded);
    EXPECT_EQ(op.seed, -2);
    EXPECT_EQ(op.radius, 10);
    EXPECT_EQ(op.flow, 30);
    EXPECT_EQ(op.count, 2);
    EXPECT_EQ(op.points[1], (Point{50, 60}));

    ASSERT_EQ(Decode(tool_Line, Encoded(ShapeOp(tool_Line, 0, {1, 2, 30, 40})), op),
              DecodeResult::Decoded);
    EXPECT_EQ(op.penWidth, 4);
    // A line's corners are not sorted, as the rectangle's are; sorting would turn this line from
    // one diagonal into the other where start and end lie the other way round.
    EXPECT_EQ(op.rect, (Rect{30, 40, 1, 2})); // start is the anchor, end the current point

    ASSERT_EQ(Decode(tool_Oval, Encoded(ShapeOp(tool_Oval, 1, {1, 2, 30, 40})), op),
              DecodeResult::Decoded);
    EXPECT_EQ(op.fillMode, 1);
    EXPECT_EQ(op.penWidth, 4);
    EXPECT_EQ(op.rect, (Rect{1, 2, 30, 40}));

    ASSERT_EQ(Decode(tool_Brush, Encoded(EncodingCases()[7].op), op), DecodeResult::Decoded);
    EXPECT_EQ(op.brushShape, 13);

    ASSERT_EQ(Decode(tool_Select, Encoded(EncodingCases()[8].op), op), DecodeResult::Decoded);
    EXPECT_EQ(op.rect, (Rect{10, 10, 21, 21}));
    // The received move has just the new top left corner; the size has to be taken from the source
    // rectangle.
    EXPECT_EQ(op.point, (Point{40, 10}));
}

TEST(DrawOpCodec, DecodesATextBlock)
{
    DrawOp sent = MakeOp(tool_Text);
    sent.data.textBox.box = {10, 20, 110, 60};
    ReceivedOp op;
    ASSERT_EQ(Decode(tool_Text, EncodedText(sent, Font("Helvetica", 18, 0x05), "Hello"), op),
              DecodeResult::Decoded);
    EXPECT_EQ(op.rect, (Rect{10, 20, 110, 60}));
    EXPECT_EQ(CountedString::Text(op.font.name), "Helvetica");
    EXPECT_EQ(op.font.size, 18);
    EXPECT_EQ(op.font.style, 0x05);
    EXPECT_EQ(std::string(op.text, op.text + op.textLength), "Hello");
    // A text block needs no margin: the redraw area is the box itself.
    EXPECT_EQ(op.redraw, (Rect{10, 20, 110, 60}));
}

TEST(DrawOpCodec, SkipsTheSecondCountedString)
{
    ReceivedOp op;
    Bytes bytes = TextPayload(1, "T", 3, 2, "");
    // The name "T" is at offset 16 and the second string's length at 17, so its three letters
    // belong at 18. If they were not skipped, the length and the text would be read from the wrong
    // place.
    bytes.insert(bytes.begin() + 18, {'a', 'b', 'c'});
    bytes.insert(bytes.end(), {'o', 'k'});
    ASSERT_EQ(Decode(tool_Text, bytes, op), DecodeResult::Decoded);
    EXPECT_EQ(std::string(op.text, op.text + op.textLength), "ok");
}

TEST(DrawOpCodec, WidensColourBytesToFullComponents)
{
    ReceivedOp op;
    // The fourth byte is padding, and its 0x77 must not find its way into the colour.
    ASSERT_EQ(Decode(tool_Fill, {0xAB, 0x01, 0x00, 0x77, 0, 0, 0, 0}, op), DecodeResult::Decoded);
    EXPECT_EQ(op.colour, (Colour{0xABAB, 0x0101, 0}));
}

// The minimum is the header alone for messages with a point list, and for text the 21 fixed bytes
// with both strings and the text empty. Exactly the minimum is accepted, even when all bytes are
// zero.
TEST(DrawOpCodec, RefusesPayloadsOneByteShortOfTheirMinimum)
{
    struct Case
    {
        uint16_t code;
        uint32_t minimum;
    } cases[] = {{tool_Pencil, 8},  {tool_Rectangle, 14}, {tool_Oval, 14}, {tool_Polygon, 8},
                 {tool_Line, 14},   {tool_Spray, 12},     {tool_Brush, 8}, {tool_Text, 21},
                 {tool_Select, 12}, {tool_Fill, 8}};
    for (const Case& c : cases) {
        ReceivedOp op;
        EXPECT_EQ(Decode(c.code, Bytes(c.minimum - 1, 0), op), DecodeResult::Malformed) << c.code;
        EXPECT_EQ(Decode(c.code, Bytes(c.minimum, 0), op), DecodeResult::Decoded) << c.code;
    }
}

// These three codes have no header to require, so a length of zero is valid.
TEST(DrawOpCodec, CodesWithoutAMinimumAcceptAnEmptyPayload)
{
    for (uint16_t code : {uint16_t(tool_Eraser), uint16_t(MessageType::EraseBoard),
                          uint16_t(MessageType::BoardPicture)}) {
        ReceivedOp op;
        EXPECT_EQ(Decode(code, {}, op), DecodeResult::Decoded) << code;
    }
}

TEST(DrawOpCodec, AnEmptyEraserMessageDrawsAndRedrawsNothing)
{
    ReceivedOp op;
    ASSERT_EQ(Decode(tool_Eraser, {}, op), DecodeResult::Decoded);
    EXPECT_EQ(op.count, 0);
    EXPECT_EQ(op.redraw, (Rect{0, 0, 0, 0}));
}

// Fifty points fit, and up to three bytes after them, too few for another point, are ignored. With
// 51 the whole message is refused, not cut down to fifty.
TEST(DrawOpCodec, ThePointBufferHoldsFiftyPointsAndNoMore)
{
    struct Case
    {
        uint16_t code;
        uint32_t header;
    } cases[] = {
        {tool_Pencil, 8}, {tool_Eraser, 0}, {tool_Polygon, 8}, {tool_Spray, 12}, {tool_Brush, 8}};
    for (const Case& c : cases) {
        ReceivedOp op;
        ASSERT_EQ(Decode(c.code, Bytes(c.header + 4 * 50 + 3, 1), op), DecodeResult::Decoded)
            << c.code;
        EXPECT_EQ(op.count, 50) << c.code;
        EXPECT_EQ(Decode(c.code, Bytes(c.header + 4 * 51, 1), op), DecodeResult::Malformed)
            << c.code;
    }
}

TEST(DrawOpCodec, ReadsCoordinatesAsSignedSixteenBitNumbers)
{
    ReceivedOp op;
    // x = -5, y = -32768 after every header that carries points.
    Bytes point = {0xFF, 0xFB, 0x80, 0x00};
    for (uint16_t code : {uint16_t(tool_Pencil), uint16_t(tool_Polygon), uint16_t(tool_Brush)}) {
        // All three messages have an 8-byte header, so one filler serves them; its values do not
        // affect the point.
        Bytes bytes(8, 1);
        bytes.insert(bytes.end(), point.begin(), point.end());
        ASSERT_EQ(Decode(code, bytes, op), DecodeResult::Decoded);
        EXPECT_EQ(op.points[0], (Point{-5, -32768})) << code;
    }
    ASSERT_EQ(Decode(tool_Eraser, point, op), DecodeResult::Decoded);
    EXPECT_EQ(op.points[0], (Point{-5, -32768}));

    Bytes fill = {0, 0, 0, 0};
    fill.insert(fill.end(), point.begin(), point.end());
    ASSERT_EQ(Decode(tool_Fill, fill, op), DecodeResult::Decoded);
    EXPECT_EQ(op.point, (Point{-5, -32768}));

    ASSERT_EQ(Decode(tool_Rectangle, {0, 1, 0, 0, 0, 0, 0xFF, 0xFB, 0, 0, 0, 4, 0, 4}, op),
              DecodeResult::Decoded);
    EXPECT_EQ(op.rect, (Rect{-5, 0, 4, 4}));

    // The end's y of -2 stays below the start's 0 in the result, which shows that line coordinates
    // are kept as sent.
    ASSERT_EQ(Decode(tool_Line, {1, 0, 0, 0, 0, 0, 0xFF, 0xFB, 0, 0, 0, 4, 0xFF, 0xFE}, op),
              DecodeResult::Decoded);
    EXPECT_EQ(op.rect, (Rect{-5, 0, 4, -2}));

    ASSERT_EQ(Decode(tool_Select, {0xFF, 0xFB, 0, 0, 0, 4, 0, 4, 0xFF, 0xF0, 0, 1}, op),
              DecodeResult::Decoded);
    EXPECT_EQ(op.rect, (Rect{-5, 0, 4, 4}));
    // 0xFFF0 is -16, so a selection may be moved past the left edge.
    EXPECT_EQ(op.point, (Point{-16, 1}));
}

// The corners arrive as (30, 40) and (10, 20), and decoding swaps both axes so that left is at
// most right and top at most bottom.
TEST(DrawOpCodec, OrdersAReceivedRectangle)
{
    ReceivedOp op;
    ASSERT_EQ(Decode(tool_Rectangle, {0, 1, 0, 0, 0, 0, 0, 30, 0, 40, 0, 10, 0, 20}, op),
              DecodeResult::Decoded);
    EXPECT_EQ(op.rect, (Rect{10, 20, 30, 40}));
}

TEST(DrawOpCodec, RefusesBrokenTextMessages)
{
    // Each broken case fails for its own reason. The text of 300 is all there but exceeds the 255
    // a message may carry. The last case has the minimum of 21 bytes, yet its five-letter name
    // uses them up and leaves none for the length fields.
    struct Case
    {
        const char* name;
        Bytes bytes;
        DecodeResult result;
    } cases[] = {
        {"well formed", TextPayload(5, "Times", 0, 2, "hi"), DecodeResult::Decoded},
        {"text of 255", TextPayload(1, "T", 0, 255, std::string(255, 'x')), DecodeResult::Decoded},
        {"text length 300", TextPayload(1, "T", 0, 300, std::string(300, 'x')),
         DecodeResult::Malformed},
        {"text past the end", TextPayload(5, "Times", 0, 3, "hi"), DecodeResult::Malformed},
        {"name past the end", TextPayload(200, "Times", 0, 0, ""), DecodeResult::Malformed},
        {"second string past the end", TextPayload(5, "Times", 1, 0, ""), DecodeResult::Malformed},
        {"name over the length fields",
         Bytes{0xFF, 0, 0, 0, 0, 10, 0, 20, 0, 110, 0, 60, 12, 1, 0, 5, 'a', 'b', 'c', 'd', 'e'},
         DecodeResult::Malformed},
    };
    for (const Case& c : cases) {
        ReceivedOp op;
        EXPECT_EQ(Decode(tool_Text, c.bytes, op), c.result) << c.name;
    }
}

TEST(DrawOpCodec, SaysWhichCodesAreNoDrawingOperations)
{
    // Forty zero bytes are more than the largest minimum of 21, so the refusal can only come from
    // the code. NotDrawing keeps such messages apart from Malformed ones.
    for (uint16_t code : {10, 12, 19, 21, 24, 50, 65535}) {
        ReceivedOp op;
        EXPECT_EQ(Decode(code, Bytes(40, 0), op), DecodeResult::NotDrawing) << code;
    }
}

TEST(DrawOpCodec, ComputesTheRedrawRectangles)
{
    // Margins go outward from the ordered box of the points. The eraser, 16 wide, reaches 16 / 2 +
    // 1 = 9, so (10, 20) gives (1, 11, 19, 29). A spray of radius 7 reaches 8 and a brush 10. A
    // move covers source and destination together, and a fill takes the whole board. In the case
    // at (-10, -20) the maximum corner is first raised to (0, 0), then widened by 1.
    struct Case
    {
        const char* name;
        uint16_t code;
        Bytes bytes;
        Rect redraw;
    } cases[] = {
        // Width 5 reaches 5 / 2 + 1 = 3 beyond the points' box.
        {"pencil",
         tool_Pencil,
         {5, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 20, 0, 30, 0, 5},
         {7, 2, 33, 23}},
        {"eraser", tool_Eraser, {0, 10, 0, 20}, {1, 11, 19, 29}},
        {"pencil box keeps its maximum corner at least at the origin",
         tool_Pencil,
         {1, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xF6, 0xFF, 0xEC},
         {-11, -21, 1, 1}},
        {"rectangle",
         tool_Rectangle,
         {0, 2, 0, 0, 0, 0, 0, 10, 0, 10, 0, 20, 0, 30},
         {8, 8, 22, 32}},
        {"polygon",
         tool_Polygon,
         {0, 4, 0, 0, 0, 0, 0, 0, 0, 10, 0, 10, 0, 20, 0, 30},
         {7, 7, 23, 33}},
        {"line", tool_Line, {6, 0, 0, 0, 0, 0, 0, 30, 0, 10, 0, 10, 0, 40}, {6, 6, 34, 44}},
        {"spray",
         tool_Spray,
         {0, 0, 0, 1, 0, 0, 0, 0, 7, 10, 0, 0, 0, 50, 0, 60},
         {42, 52, 58, 68}},
        {"brush", tool_Brush, {0, 0, 0, 0, 0, 0, 0, 0, 0, 50, 0, 60}, {40, 50, 60, 70}},
        {"move", tool_Select, {0, 10, 0, 10, 0, 21, 0, 21, 0, 40, 0, 10}, {10, 10, 51, 21}},
        {"fill", tool_Fill, {0, 0, 0, 0, 0, 5, 0, 5}, {0, 0, 400, 400}},
        {"erase", MessageType::EraseBoard, {0, 0, 0, 0}, {0, 0, 400, 400}},
        {"board picture", MessageType::BoardPicture, {0, 0, 0, 0}, {0, 0, 400, 400}},
    };
    for (const Case& c : cases) {
        ReceivedOp op;
        ASSERT_EQ(Decode(c.code, c.bytes, op), DecodeResult::Decoded) << c.name;
        EXPECT_EQ(op.redraw, c.redraw) << c.name;
    }
}

TEST(DrawOpCodec, NeverReadsPastTheEndOfAnyPayload)
{
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(2007);
    for (uint16_t code = 0; code <= 23; ++code) {
        // Runs past the largest accepted point message, 12 + 4 * 50 + 3 = 215 bytes, so lengths
        // with too many points are tried as well.
        for (uint32_t length = 0; length <= 260; ++length) {
            Bytes bytes(length);
            for (uint8_t& byte : bytes)
                byte = uint8_t(random());
            ReceivedOp op;
            DecodeResult result = Decode(code, bytes, op);
            if (result == DecodeResult::Decoded) {
                // The limits are checked only on success; after a refusal the contents of op are
                // not looked at.
                EXPECT_LE(op.count, ReceivedOp::pointCapacity);
                EXPECT_LE(op.textLength, ReceivedOp::maximumTextLength);
            }
        }
    }
}

// A mark is optional. The sender takes it from its own operation, the receiver from what the
// message carried, so the two can differ: a move has a colour on the sending side and none on the
// receiving side.
TEST(DrawOpCodec, MarksTheConnectionsListWithTheOperationsColour)
{
    constexpr Colour white{0xFFFF, 0xFFFF, 0xFFFF};
    EXPECT_EQ(DrawOpCodec::SenderMark(MakeOp(tool_Pencil)), red);
    EXPECT_EQ(DrawOpCodec::SenderMark(MakeOp(tool_Eraser)), white);
    // The eyedropper sends no message but still gives the sender a mark.
    EXPECT_EQ(DrawOpCodec::SenderMark(MakeOp(tool_Eyedropper)), red);
    EXPECT_EQ(DrawOpCodec::SenderMark(MakeOp(tool_Select)), red);
    EXPECT_FALSE(DrawOpCodec::SenderMark(MakeOp(MessageType::EraseBoard)));

    ReceivedOp op;
    ASSERT_EQ(Decode(tool_Eraser, {}, op), DecodeResult::Decoded);
    EXPECT_EQ(DrawOpCodec::AuthorMark(op), white);
    ASSERT_EQ(Decode(tool_Fill, {1, 2, 3, 0, 0, 0, 0, 0}, op), DecodeResult::Decoded);
    EXPECT_EQ(DrawOpCodec::AuthorMark(op), (Colour{0x0101, 0x0202, 0x0303}));
    ASSERT_EQ(Decode(tool_Select, Bytes(12, 0), op), DecodeResult::Decoded);
    EXPECT_FALSE(DrawOpCodec::AuthorMark(op));
    ASSERT_EQ(Decode(MessageType::EraseBoard, {}, op), DecodeResult::Decoded);
    EXPECT_FALSE(DrawOpCodec::AuthorMark(op));
}

// Builds the 28 fixed bytes: image id 7, the destination (10, 20, 256, 200) in two-byte numbers,
// then depth 8, row bytes 0x0190 = 400, the palette count and a reserved value in four bytes each.
// The palette itself is left for the caller to append, so the count can disagree with the data.
Bytes PastedImageHeader(uint32_t paletteEntries)
{
    return {0,
            0,
            0,
            7,
            0,
            10,
            0,
            20,
            1,
            0,
            0,
            200,
            0,
            0,
            0,
            8,
            0,
            0,
            0x01,
            0x90,
            0,
            0,
            uint8_t(paletteEntries >> 8),
            uint8_t(paletteEntries),
            0,
            0xAA,
            0xBB,
            0xCC};
}

TEST(DrawOpCodec, DecodesAPastedPictureAnnouncement)
{
    Bytes bytes = PastedImageHeader(2);
    // Two palette entries of four bytes each.
    bytes.insert(bytes.end(), {1, 2, 3, 4, 5, 6, 7, 8});
    GuardedBytes guarded(bytes);
    PastedImageAnnouncement announcement;
    ASSERT_TRUE(DrawOpCodec::DecodePastedImage(guarded.Data(), guarded.Length(), announcement));
    EXPECT_EQ(announcement.imageId, 7u);
    EXPECT_EQ(announcement.destination, (Rect{10, 20, 256, 200}));
    EXPECT_EQ(announcement.depth, 8u);
    EXPECT_EQ(announcement.rowBytes, 400u);
    EXPECT_EQ(announcement.paletteEntries, 2u);
    EXPECT_EQ(announcement.reserved, 0xAABBCCu);
    EXPECT_EQ(Bytes(announcement.palette, announcement.palette + 8),
              (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));

    DrawOpCodec::Payload payload;
    DrawOpCodec::EncodePastedImage(announcement, payload);
    // Encoding the decoded announcement must give back the same bytes, the reserved value
    // included.
    EXPECT_EQ(Bytes(payload.bytes, payload.bytes + payload.length), bytes);
}

TEST(DrawOpCodec, RefusesBrokenPastedPictureAnnouncements)
{
    struct Case
    {
        const char* name;
        Bytes bytes;
        bool accepted;
    } cases[] = {
        {"header only, no palette", PastedImageHeader(0), true},
        {"one byte short",
         [] {
             Bytes bytes = PastedImageHeader(0);
             bytes.pop_back();
             return bytes;
         }(),
         false},
        {"palette missing", PastedImageHeader(1), false},
        {"palette of 257 entries",
         [] {
             // The full 257 entries are supplied, so the payload is long enough and the count
             // alone causes the refusal.
             Bytes bytes = PastedImageHeader(257);
             bytes.resize(bytes.size() + 4 * 257);
             return bytes;
         }(),
         false},
        {"palette of 256 entries",
         [] {
             // 256 entries are the most that is accepted.
             Bytes bytes = PastedImageHeader(256);
             bytes.resize(bytes.size() + 4 * 256);
             return bytes;
         }(),
         true},
    };
    for (const Case& c : cases) {
        GuardedBytes guarded(c.bytes);
        PastedImageAnnouncement announcement;
        EXPECT_EQ(DrawOpCodec::DecodePastedImage(guarded.Data(), guarded.Length(), announcement),
                  c.accepted)
            << c.name;
    }
}

} // namespace
