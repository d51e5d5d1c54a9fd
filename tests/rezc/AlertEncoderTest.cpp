/*
 * Checks how an alert description in text form is encoded into its binary resource. Each test
 * writes a source into a temporary folder and compares the encoded bytes, or the line and message
 * of the error raised. Numbers come first in a fixed 12-byte block, followed by title, message and
 * three buttons as counted strings. Malformed sources run as a parameterized suite, one test for
 * each entry.
 */
#include "tests/rezc/SourceFolder.h"

namespace {

using rezc::Bytes;

Bytes Counted(const std::string& text)
{
    // The single length byte limits a string to 255 bytes; a longer one would wrap here without
    // notice.
    Bytes bytes{static_cast<uint8_t>(text.size())};
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

TEST(AlertEncoder, StoresNumbersThenFiveCountedStrings)
{
    SourceFolder folder;
    // The fields are written in the source as "name: value", and the indented line continues the
    // message, joined to it by one space.
    std::string source = folder.Write("alert.txt", "# a question\n"
                                                   "icon: 129\n"
                                                   "picture: 700\n"
                                                   "sound: beep\n"
                                                   "title: Confirm\n"
                                                   "message: Connect to %#s\n"
                                                   "   now?\n"
                                                   "button1: Connect\n"
                                                   "button2: Cancel\n"
                                                   "button3: Later\n");
    // Big-endian 16-bit numbers: icon 129, picture 700 as 0x02BC, and 1 for the beep, then six
    // zero bytes.
    Bytes expected = {0, 129, 0x02, 0xBC, 0, 1, 0, 0, 0, 0, 0, 0};
    for (const char* text : {"Confirm", "Connect to %#s now?", "Connect", "Cancel", "Later"}) {
        Bytes counted = Counted(text);
        expected.insert(expected.end(), counted.begin(), counted.end());
    }
    EXPECT_EQ(rezc::EncodeAlert(source), expected);
}

TEST(AlertEncoder, AbsentFieldsAreZeroAndEmpty)
{
    SourceFolder folder;
    std::string source = folder.Write("alert.txt", "message: Done.\nsound: none\n");
    // After the 12 zero bytes comes a 0 for the empty title, the 5 bytes of "Done." behind their
    // count, and a 0 for each absent button. "none" is stored as 0, just like a missing sound.
    Bytes expected = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 'D', 'o', 'n', 'e', '.', 0, 0, 0};
    EXPECT_EQ(rezc::EncodeAlert(source), expected);
}

TEST(AlertEncoder, StoresTextAsLatin1)
{
    SourceFolder folder;
    std::string source = folder.Write("alert.txt", "title: Caf\xC3\xA9\nmessage: \xC2\xA9 ok\n");
    Bytes alert = rezc::EncodeAlert(source);
    // The title starts at 12 and takes a count byte plus 4 characters, so the message starts at
    // 17. The two UTF-8 bytes of the accented letter become the single byte 0xE9, and the count is
    // that of the converted text.
    EXPECT_EQ(Bytes(alert.begin() + 12, alert.begin() + 17), (Bytes{4, 'C', 'a', 'f', 0xE9}));
    EXPECT_EQ(Bytes(alert.begin() + 17, alert.begin() + 22), (Bytes{4, 0xA9, ' ', 'o', 'k'}));
}

TEST(AlertEncoder, AcceptsEveryFormatterConversion)
{
    SourceFolder folder;
    // Covers flags, widths, precisions, starred arguments and length modifiers, ending in an
    // escaped percent sign.
    std::string source = folder.Write(
        "alert.txt",
        "message: %s %#s %-10.5s %hi/%hi %lu %x %#X %o %c %p %*d %.*s %+d % d 100%%\n");
    EXPECT_NO_THROW(rezc::EncodeAlert(source));
}

struct MalformedAlert
{
    const char* source;
    // Counted from 1 in the source text, comment and blank lines included.
    int line;
    const char* message;
};

// Names each case in test listings by what it must report.
void PrintTo(const MalformedAlert& source, std::ostream* stream)
{
    *stream << "line " << source.line << ": " << source.message;
}

class AlertEncoderRefuses : public testing::TestWithParam<MalformedAlert>
{
};

TEST_P(AlertEncoderRefuses, NamingTheLine)
{
    SourceFolder folder;
    std::string source = folder.Write("alert.txt", GetParam().source);
    rezc::InputError error = ExpectInputError([&] { return rezc::EncodeAlert(source); });
    EXPECT_EQ(error.line, GetParam().line) << error.what();
    EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos)
        << error.what();
}

// Each message is only a part of the full error text. "100% sure" could be read as a %s with a
// space flag and must still be refused, although "% d" is accepted above. A rule that concerns the
// whole alert, such as a missing message, also names a line.
INSTANTIATE_TEST_SUITE_P(
    Sources, AlertEncoderRefuses,
    testing::Values(
        MalformedAlert{"message: hello\nbutton4: no\n", 2, "expected one of"},
        MalformedAlert{"message hello\n", 1, "expected one of"},
        MalformedAlert{"message: one\nmessage: two\n", 2, "given twice"},
        MalformedAlert{"title: Nothing to say\n", 1, "needs a message or a picture"},
        MalformedAlert{"message: hi\nbutton1: OK\nbutton3: Later\n", 3, "only with a button2"},
        MalformedAlert{"message: wrote %n characters\n", 1, "%n"},
        MalformedAlert{"message: 100% sure\n", 1, "stray % (write %% for a percent sign)"},
        MalformedAlert{"message: all at 100%\n", 1, "ends inside a % conversion"},
        MalformedAlert{"message: %q\n", 1, "unknown conversion %q"},
        MalformedAlert{"message: costs \xE2\x82\xAC 5\n", 1, "beyond ISO-8859-1"},
        MalformedAlert{"message: bad \xC3\n", 1, "not UTF-8"},
        MalformedAlert{"message: tab\there\n", 1, "control character"},
        MalformedAlert{"message: hi\nsound: loud\n", 2, "sound must be a number"},
        MalformedAlert{"message: hi\nicon: 70000\n", 2, "icon must be a number from 0 to 65535"},
        MalformedAlert{"  continued\n", 1, "nothing to continue"}));

TEST(AlertEncoder, RefusesTextsBeyond255Bytes)
{
    SourceFolder folder;
    // 256 characters is the shortest text that the count byte can't hold.
    std::string source = folder.Write("alert.txt", "message: " + std::string(256, 'x') + "\n");
    rezc::InputError error = ExpectInputError([&] { return rezc::EncodeAlert(source); });
    EXPECT_NE(std::string(error.what()).find("longer than 255"), std::string::npos);
}

} // namespace
