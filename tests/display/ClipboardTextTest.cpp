/*
 * Checks the clipboard's text conversions, which are plain functions from string to string, and
 * then the in-process clipboard that stores one text. Expected results are whole strings, so a
 * wrong number of question marks fails as surely as a wrong letter.
 */
#include "platform/clipboard/ClipboardText.h"
#include "platform/clipboard/ClipboardInProcess.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::ClipboardText;

TEST(ClipboardText, Latin1RoundTripsThroughUtf8)
{
    std::string all;
    // Zero is left out, so the string holds each byte value from 1 to 255 once.
    for (int c = 1; c < 256; ++c)
        all += char(c);
    std::string utf8 = Latin1ToUtf8(all);
    EXPECT_EQ(Latin1ToUtf8("caf\xE9"), "caf\xC3\xA9");
    EXPECT_EQ(Utf8ToLatin1(utf8), all);
}

TEST(ClipboardText, Utf8OutsideLatin1OrMalformedBecomesQuestionMarks)
{
    struct Case
    {
        const char* utf8;
        const char* latin1;
    };
    for (Case each : {
             // A well-formed sequence outside Latin-1 gives one question mark, a malformed one
             // gives one for each rejected byte: C3 before a bracket yields "?(", with the bracket
             // kept.
             Case{"\xE2\x82\xAC 5", "? 5"},    // euro sign
             Case{"\xF0\x9F\x98\x80!", "?!"},  // four-byte sequence
             Case{"\xC3", "?"},                // cut short at the end
             Case{"\xC3(", "?("},              // continuation missing
             Case{"\xC0\x80", "??"},           // overlong zero
             Case{"\xE0\x80\xAF", "???"},      // overlong slash
             Case{"\xED\xA0\x80", "???"},      // surrogate
             Case{"\xF5\x80\x80\x80", "????"}, // beyond Unicode
             Case{"\x80\xBF", "??"},           // stray continuations
         })
        EXPECT_EQ(Utf8ToLatin1(each.utf8), each.latin1) << each.utf8;
}

TEST(ClipboardText, LineEndsConvertBothWays)
{
    EXPECT_EQ(ToLineFeeds("a\r\nb\rc\n"), "a\nb\nc\n");
    // Only line feeds gain a carriage return, so the existing pair isn't doubled and the last \r
    // stays alone.
    EXPECT_EQ(ToCarriageReturnLineFeeds("a\nb\r\nc\r"), "a\r\nb\r\nc\r");
    EXPECT_EQ(ToCarriageReturnLineFeeds("\n\n"), "\r\n\r\n");
    EXPECT_EQ(UpToZero(std::string_view("ab\0cd", 5)), "ab");
}

TEST(ClipboardInProcess, HoldsWhatWasSetIncludingEmptyText)
{
    platform::ClipboardInProcess clipboard;
    EXPECT_FALSE(clipboard.GetText());
    EXPECT_TRUE(clipboard.SetText(""));
    EXPECT_EQ(clipboard.GetText(), std::string());
    clipboard.SetText("x\r\ny");
    EXPECT_EQ(clipboard.GetText(), "x\r\ny");
}

} // namespace
