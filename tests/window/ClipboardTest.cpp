/*
 * Exercises the framework's clipboard calls against the headless screen's system clipboard. Tests
 * put data in on one side and read it on the other, which exposes the conversions between them:
 * line ends for text, PNG for pictures. Text and pictures displace each other, while refused types
 * and malformed data leave the present content alone.
 */
#include "tests/window/HeadlessDesktop.h"

#include "framework/data/SError.h"
#include "framework/graphics/UGraphicsImage.h"
#include "framework/window/UClipboard.h"
#include "platform/clipboard/Clipboard.h"

#include <string>

namespace {

class ClipboardTest : public HeadlessDesktop
{
protected:
    platform::Clipboard& System() { return Screen().SystemClipboard(); }

    // The text of a block, which is then disposed of; "<none>" for no block.
    static std::string Take(Handle block)
    {
        if (!block)
            return "<none>";
        // The length comes from the block's size, not from a terminator, so a stray trailing byte
        // would show up in a comparison. The text is copied out while the block is locked, before
        // it is disposed of.
        std::string text(reinterpret_cast<const char*>(UMemory::LockHandle(block)),
                         UMemory::GetHandleSize(block));
        UMemory::UnlockHandle(block);
        UMemory::DisposeHandle(block);
        return text;
    }
};

TEST_F(ClipboardTest, ReadingTurnsLineEndPairsIntoCarriageReturnsAndDropsLoneLineFeeds)
{
    struct Case
    {
        std::string onClipboard;
        std::string read;
    };
    const Case cases[] = {
        {"a\r\nb", "a\rb"}, {"a\nb", "ab"}, {"a\rb", "a\rb"}, {std::string("ab\0cd", 5), "ab"},
        {"", ""},
    };
    for (const Case& test : cases) {
        System().SetText(test.onClipboard);
        EXPECT_EQ(Take(UClipboard::GetClipboardText("text/plain")), test.read);
    }
}

TEST_F(ClipboardTest, WritingPutsLineEndPairsOnTheClipboardAndReadsBackTheSameBytes)
{
    const std::string text = "one\rtwo\r\rthree";
    EXPECT_TRUE(UClipboard::SetClipboardText("text/plain", text.data(), uint32_t(text.size())));
    // Each carriage return gains a line feed, so the 14 bytes written become 17. Reading drops the
    // added three again.
    EXPECT_EQ(System().GetText(), "one\r\ntwo\r\n\r\nthree");
    EXPECT_EQ(Take(UClipboard::GetClipboardText("text/plain")), text);
    EXPECT_TRUE(UClipboard::SetClipboardText("text/plain", "", 0));
    EXPECT_EQ(System().GetText(), "");
}

TEST_F(ClipboardTest, OtherTypesAreNeitherReadNorWritten)
{
    System().SetText("kept");
    // One letter too few and two too many: the type has to match as a whole, not by a prefix.
    EXPECT_EQ(Take(UClipboard::GetClipboardText("text/plai")), "<none>");
    EXPECT_EQ(Take(UClipboard::GetClipboardText("text/plainer")), "<none>");
    EXPECT_EQ(Take(UClipboard::GetClipboardText("image/png")), "<none>");
    EXPECT_FALSE(UClipboard::SetClipboardText("text/html", "x", 1));
    EXPECT_EQ(System().GetText(), "kept");
}

TEST_F(ClipboardTest, PictureOfAnImagesRectangleReadsBackAsItsPixels)
{
    GraphicsContext* image = UGraphics::NewImage(4, 3);
    UGraphics::SetColour(image, {0x1200, 0x3400, 0x5600});
    UGraphics::FillRectangle(image, {1, 1, 3, 2});
    // Right and bottom are exclusive, so this takes columns 1 to 3 of rows 0 and 1, a 3 by 2
    // picture. The filled part covers columns 1 and 2 of row 1, which makes the top row white and
    // the bottom row drawn, drawn, white.
    UClipboard::SetClipboardPicture(image, {1, 0, 4, 2}, 0);
    // Disposed of before reading, so the picture must not depend on the image any more.
    UGraphics::DisposeImage(image);
    ASSERT_TRUE(System().GetPng().has_value());
    EXPECT_FALSE(System().GetText().has_value());

    auto picture = UClipboard::GetClipboardPicture();
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 3);
    EXPECT_EQ(picture->height, 2);
    const uint8_t white[] = {0xFF, 0xFF, 0xFF, 0};
    // The high byte of each 16-bit colour component, in reverse order, followed by a zero byte.
    const uint8_t drawn[] = {0x56, 0x34, 0x12, 0};
    std::vector<uint8_t> expected;
    expected.reserve(6 * 4);
    for (int i = 0; i < 3; ++i)
        expected.insert(expected.end(), white, white + 4);
    expected.insert(expected.end(), drawn, drawn + 4);
    expected.insert(expected.end(), drawn, drawn + 4);
    expected.insert(expected.end(), white, white + 4);
    EXPECT_EQ(picture->pixels, expected);
}

TEST_F(ClipboardTest, TextAndPicturesReplaceEachOther)
{
    System().SetText("words");
    EXPECT_FALSE(UClipboard::GetClipboardPicture().has_value());
    const uint8_t notPng[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_FALSE(UClipboard::SetClipboardPng(notPng, sizeof notPng));
    EXPECT_EQ(System().GetText(), "words");
    GraphicsContext* image = UGraphics::NewImage(1, 1);
    UClipboard::SetClipboardPicture(image, {0, 0, 1, 1}, 0);
    UGraphics::DisposeImage(image);
    EXPECT_EQ(Take(UClipboard::GetClipboardText("text/plain")), "<none>");
}

TEST_F(ClipboardTest, PictureNeedsAContextAndAnAreaInsideIt)
{
    GraphicsContext* image = UGraphics::NewImage(2, 2);
    // The first pass has no context at all; the second has one, but the rectangle lies wholly
    // outside its 2 by 2 area. Both must end in the same error.
    for (GraphicsContext* context : {static_cast<GraphicsContext*>(nullptr), image}) {
        try {
            UClipboard::SetClipboardPicture(context, {5, 5, 8, 8}, 0);
            ADD_FAILURE();
        } catch (const SError& error) {
            EXPECT_EQ(error.id, ErrorId::MissingObject);
        }
    }
    UGraphics::DisposeImage(image);
}

} // namespace
