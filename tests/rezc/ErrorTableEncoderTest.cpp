/*
 * Checks how a text list of error messages is encoded into a binary table. A source line gives
 * class, id and text, and all entries in one source must share a class. The encoder sorts by id
 * and stores offsets into one joined block of text, closed by an end marker. Sources that break
 * the rules must raise an error with the right line and message.
 */
#include "tests/rezc/SourceFolder.h"

namespace {

using rezc::Bytes;

TEST(ErrorTableEncoder, StoresSortedEntriesEndMarkerAndTexts)
{
    SourceFolder folder;
    // The ids are given in descending order so that the result shows the sorting. Comment and
    // blank lines yield no entries, and the indented line continues the text of 4/101.
    std::string source = folder.Write("errors.txt", "# file errors\n"
                                                    "4/103 Not found.\n"
                                                    "\n"
                                                    "4/101 Disk\n"
                                                    "      full.\n");
    // Numbers are 32-bit big-endian. A 16-byte header is followed by 8-byte pairs of id and text
    // offset, with offsets counted from the start of the text block. The texts have no
    // terminators: a length is the next offset minus the entry's own, so "Not found." is 20 - 10 =
    // 10 bytes. The marker with id 0 supplies that next offset for the last entry.
    Bytes expected = {
        'I',
        'V',
        'A',
        '1',
        0,
        0,
        0,
        4,
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        2, // magic,
           // class,
           // count
        0,
        0,
        0,
        101,
        0,
        0,
        0,
        0, // 4/101 at 0
        0,
        0,
        0,
        103,
        0,
        0,
        0,
        10, // 4/103 after "Disk full."
        0,
        0,
        0,
        0,
        0,
        0,
        0,
        20, // end of the last text
        'D',
        'i',
        's',
        'k',
        ' ',
        'f',
        'u',
        'l',
        'l',
        '.',
        'N',
        'o',
        't',
        ' ',
        'f',
        'o',
        'u',
        'n',
        'd',
        '.',
    };
    EXPECT_EQ(rezc::EncodeErrorTable(source), expected);
}

struct MalformedTable
{
    const char* source;
    // Counted from 1; 0 stands for an error that belongs to no single line, as with a source
    // without entries.
    int line;
    const char* message;
};

// Names each case in test listings by what it must report.
void PrintTo(const MalformedTable& source, std::ostream* stream)
{
    *stream << "line " << source.line << ": " << source.message;
}

class ErrorTableEncoderRefuses : public testing::TestWithParam<MalformedTable>
{
};

TEST_P(ErrorTableEncoderRefuses, NamingTheLine)
{
    SourceFolder folder;
    std::string source = folder.Write("errors.txt", GetParam().source);
    rezc::InputError error = ExpectInputError([&] { return rezc::EncodeErrorTable(source); });
    EXPECT_EQ(error.line, GetParam().line) << error.what();
    EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos)
        << error.what();
}

// Id 0 is refused, which leaves it free for the end marker. A duplicate is reported on its second
// line, and the message points back to the first. "4/101" without a text fails the same way as a
// line without a class.
INSTANTIATE_TEST_SUITE_P(
    Sources, ErrorTableEncoderRefuses,
    testing::Values(MalformedTable{"4/101 Disk full.\n8/100 Lost.\n", 2, "same class, here 4"},
                    MalformedTable{"4/101 Disk full.\n4/101 Again.\n", 2,
                                   "given twice (first on line 1)"},
                    MalformedTable{"4/0 Zero.\n", 1, "the id must be a number from 1 to 32767"},
                    MalformedTable{"4/40000 Big.\n", 1, "the id must be"},
                    MalformedTable{"x/1 Text.\n", 1, "the class must be"},
                    MalformedTable{"4/101\n", 1, "expected \"CLASS/ID text\""},
                    MalformedTable{"101 Disk full.\n", 1, "expected \"CLASS/ID text\""},
                    MalformedTable{"# nothing\n", 0, "no entries"}));

TEST(ErrorTableEncoder, RefusesTextsBeyond255Bytes)
{
    SourceFolder folder;
    // The 256 characters count without the "1/1 " prefix, so the text is one byte over the limit.
    std::string source = folder.Write("errors.txt", "1/1 " + std::string(256, 'x') + "\n");
    rezc::InputError error = ExpectInputError([&] { return rezc::EncodeErrorTable(source); });
    EXPECT_NE(std::string(error.what()).find("longer than 255"), std::string::npos);
}

} // namespace
