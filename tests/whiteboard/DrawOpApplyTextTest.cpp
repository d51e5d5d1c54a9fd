/*
 * Checks that text blocks and the board picture look the same on the receiver's board as on the
 * sender's, and that text keeps to its box, its colour and its wrapping. CommitText plays the
 * sender: it draws the block on one board, then encodes and decodes the matching message, which
 * the test applies to a second board. Further tests call ApplyText directly or build messages with
 * extreme fonts and boxes.
 */
#include "whiteboard/DrawOpApply.h"

#include "framework/graphics/UFontRecord.h"
#include "tests/whiteboard/BoardPixels.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using DrawOpCodec::DecodeResult;

// Each component has equal high and low bytes, so the colour comes back unchanged after travelling
// as one byte per component and == can be used on pixels.
constexpr Colour red{0xC0C0, 0x1010, 0x2020};

// The face is looked up through a counted string, so the C string is first converted into a buffer
// of the size CountedString prescribes.
FontDescription Described(const char* name, int32_t size, uint32_t style)
{
    uint8_t counted[CountedString::bufferSize];
    CountedString::FromText(counted, name);
    FontDescription font;
    font.face = FontIdentifier(counted);
    font.size = size;
    font.style = style;
    return font;
}

// Gives a view of the string's own storage, not a copy; the string has to live until the call that
// uses the pointer is done.
const uint8_t* Bytes(const std::string& text)
{
    return reinterpret_cast<const uint8_t*>(text.data());
}

// The text tool's commit on the sender's board, then the message a receiver gets for it.
ReceivedOp CommitText(WhiteboardImage& sender, const Rect& box, const FontDescription& font,
                      const std::string& text)
{
    sender.DrawTextBlock(box, font, Bytes(text), uint32_t(text.size()), red);
    DrawOp op;
    op.code = tool_Text;
    op.colour = red;
    op.data.textBox.box = box;
    op.data.textBox.state = 2;
    DrawOpCodec::Payload payload;
    // Text has its own encoder because the font and the characters are passed beside the DrawOp.
    // The font goes through MessageFont, whose size and style are single bytes in the message.
    DrawOpCodec::EncodeText(op, DrawOpCodec::MessageFont(font), Bytes(text), uint32_t(text.size()),
                            payload);
    ReceivedOp received;
    EXPECT_EQ(DrawOpCodec::Decode(tool_Text, payload.bytes, payload.length, received),
              DecodeResult::Decoded);
    return received;
}

struct TextCase
{
    const char* font;
    int32_t size;
    uint32_t style;
    Rect box;
    std::string text;
};

TEST(DrawOpApplyText, AReceiverDrawsTheSendersTextBlockExactly)
{
    // The third box ends at column 420, beyond the 400-pixel board, and the last text is 254
    // letters without a space to wrap at.
    const TextCase cases[] = {
        {"Courier", 12, 0, {20, 20, 200, 100}, "Hello, board"},
        {"Helvetica",
         18,
         fontStyle_Bold | fontStyle_Italic,
         {50, 150, 180, 390},
         "A longer line of text that has to wrap at the words inside its box"},
        {"Times",
         30,
         fontStyle_Underline | fontStyle_Outline,
         {300, 300, 420, 330},
         "Clipped at the box and at the board"},
        {"Times", 9, 0, {5, 5, 60, 60}, std::string(254, 'w')},
    };
    for (const TextCase& c : cases) {
        WhiteboardImage sender, receiver;
        ReceivedOp op = CommitText(sender, c.box, Described(c.font, c.size, c.style), c.text);
        DrawOpApply::Apply(receiver, op);
        BoardPixels sent(sender);
        EXPECT_EQ(BoardPixels(receiver).Differences(sent), 0) << c.text;
        // Boards that both stayed blank would match too, so the sender must have drawn something.
        EXPECT_FALSE(sent.InkBounds() == Rect{}) << c.text;
    }
}

TEST(DrawOpApplyText, TextWrapsInsideTheBoxBelowItsTopTwoRows)
{
    WhiteboardImage board;
    Rect box{40, 40, 160, 300};
    std::string text = "Words that wrap onto several lines of the box";
    DrawOpApply::ApplyText(board, red, box, Described("Helvetica", 14, 0), Bytes(text),
                           uint32_t(text.size()));
    Rect ink = BoardPixels(board).InkBounds();
    EXPECT_GE(ink.left, box.left);
    // The two top rows of the box stay free of text.
    EXPECT_GE(ink.top, box.top + 2);
    EXPECT_LE(ink.right, box.right);
    // One line of size 14 is lower than 28 pixels, so taller ink means at least a second line.
    EXPECT_GT(ink.bottom - ink.top, 2 * 14) << "the text is not wrapped";
}

// Smoothed letter edges would leave in-between colours; each pixel has to be exactly the text
// colour or white.
TEST(DrawOpApplyText, TextInTheImageHasOnlyTheTextColour)
{
    WhiteboardImage board;
    std::string text = "Solid letters, no blending";
    DrawOpApply::ApplyText(board, red, {10, 10, 390, 100}, Described("Times", 24, fontStyle_Italic),
                           Bytes(text), uint32_t(text.size()));
    BoardPixels pixels(board);
    int32_t painted = 0;
    for (const Colour& pixel : pixels.pixels) {
        painted += pixel == red;
        EXPECT_TRUE(pixel == red || pixel == Colours::White);
    }
    EXPECT_GT(painted, 0);
}

TEST(DrawOpApplyText, AnEmptyTextBlockDrawsNothing)
{
    WhiteboardImage sender, receiver;
    ReceivedOp op = CommitText(sender, {20, 20, 200, 100}, Described("Courier", 12, 0), "");
    EXPECT_EQ(op.textLength, 0u);
    DrawOpApply::Apply(receiver, op);
    EXPECT_EQ(BoardPixels(receiver).InkBounds(), Rect{});
}

// The values are extreme but well formed, so decoding has to accept them and the drawing code has
// to cope.
TEST(DrawOpApplyText, StrangeFontsAndBoxesFromAPeerStayInTheirBox)
{
    struct Case
    {
        const char* name;
        std::string fontName;
        uint8_t size;
        uint8_t style;
        Rect box;
    } cases[] = {
        {"unknown face of 255 characters", std::string(255, 'Q'), 12, 0xFF, {10, 10, 200, 200}},
        {"size 255", "Times", 255, 0, {0, 0, 400, 400}},
        {"size 0", "Courier", 0, 0, {10, 10, 200, 200}},
        {"box given backwards", "Courier", 12, 0, {200, 200, 10, 10}},
        {"box beyond the board", "Helvetica", 40, 0, {-32768, -32768, 32767, 32767}},
        {"box one pixel wide", "Helvetica", 12, 0, {100, 10, 101, 300}},
    };
    for (const Case& c : cases) {
        // Filled in directly instead of through MessageFont, so a size of 0 or a style with all
        // bits set reaches the message unchanged.
        TextMessageFont font;
        CountedString::FromText(font.name, c.fontName);
        font.size = c.size;
        font.style = c.style;
        DrawOp op;
        op.code = tool_Text;
        op.colour = red;
        op.data.textBox.box = c.box;
        // 255 characters are the most a message carries, and without spaces there is no word
        // boundary to wrap at.
        std::string text(255, 'm');
        DrawOpCodec::Payload payload;
        DrawOpCodec::EncodeText(op, font, Bytes(text), uint32_t(text.size()), payload);
        ReceivedOp received;
        ASSERT_EQ(DrawOpCodec::Decode(tool_Text, payload.bytes, payload.length, received),
                  DecodeResult::Decoded)
            << c.name;

        WhiteboardImage board;
        DrawOpApply::Apply(board, received);
        Rect ink = BoardPixels(board).InkBounds();
        // A blank board is a valid outcome. For the backwards box it is the only one that passes,
        // since ink cannot start at 200 or later and end by 10.
        if (ink == Rect{})
            continue;
        EXPECT_GE(ink.left, c.box.left) << c.name;
        EXPECT_GE(ink.top, c.box.top + 2) << c.name;
        EXPECT_LE(ink.right, c.box.right) << c.name;
        EXPECT_LE(ink.bottom, c.box.bottom) << c.name;
    }
}

TEST(DrawOpApplyBoardPicture, AReceiverStampsTheSameBoardPicture)
{
    WhiteboardImage sender, receiver;
    sender.StampBoardPicture();
    ReceivedOp op;
    // Four zero bytes are the whole message: the picture is not transmitted, and the receiver
    // stamps its own.
    const uint8_t payload[4] = {};
    ASSERT_EQ(DrawOpCodec::Decode(MessageType::BoardPicture, payload, 4, op),
              DecodeResult::Decoded);
    DrawOpApply::Apply(receiver, op);
    BoardPixels sent(sender);
    EXPECT_FALSE(sent.InkBounds() == Rect{});
    EXPECT_EQ(BoardPixels(receiver).Differences(sent), 0);
}

} // namespace
