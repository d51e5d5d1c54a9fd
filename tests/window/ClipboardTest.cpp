#include "tests/window/HeadlessDesktop.h"

#include "framework/data/SError.h"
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
    EXPECT_EQ(System().GetText(), "one\r\ntwo\r\n\r\nthree");
    EXPECT_EQ(Take(UClipboard::GetClipboardText("text/plain")), text);
    EXPECT_TRUE(UClipboard::SetClipboardText("text/plain", "", 0));
    EXPECT_EQ(System().GetText(), "");
}

TEST_F(ClipboardTest, OtherTypesAreNeitherReadNorWritten)
{
    System().SetText("kept");
    EXPECT_EQ(Take(UClipboard::GetClipboardText("text/plai")), "<none>");
    EXPECT_EQ(Take(UClipboard::GetClipboardText("text/plainer")), "<none>");
    EXPECT_EQ(Take(UClipboard::GetClipboardText("image/png")), "<none>");
    EXPECT_FALSE(UClipboard::SetClipboardText("text/html", "x", 1));
    EXPECT_EQ(System().GetText(), "kept");
}

TEST_F(ClipboardTest, PicturesAreNotProvided)
{
    try {
        UClipboard::SetClipboardPicture(nullptr, {0, 0, 1, 1}, 0);
        FAIL();
    } catch (const SError& error) {
        EXPECT_EQ(error.id, ErrorId::MissingObject);
    }
    try {
        UClipboard::SetClipboardPicture(UGraphics::GetScreenGraphics(), {0, 0, 1, 1}, 0);
        FAIL();
    } catch (const SError& error) {
        EXPECT_EQ(error.id, ErrorId::NotImplemented);
    }
}

} // namespace
