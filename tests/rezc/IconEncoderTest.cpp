/*
 * Checks how icon sources, written as character grids or drawing directives, are encoded into
 * binary icons. Key lines map characters to colours, and size or drawing blocks then use them for
 * one or more images. The result is a header, one fixed-size entry per image, and a data area that
 * the entries point into with relative offsets. The tests read fields back at those offsets, and a
 * parameterized suite checks the line and message for faulty sources.
 */
#include "tests/rezc/SourceFolder.h"

namespace {

using rezc::Bytes;

constexpr size_t entryStart = 16;
constexpr size_t entrySize = 48;

size_t DataStart(const Bytes& icon)
{
    // The image count is the last 16-bit number of the 16-byte header, and the data follows the
    // last entry: with two images it starts at 16 + 2 * 48 = 112. Colour table and pixel offsets
    // are relative to this point.
    return entryStart + entrySize * Read16(icon, 14);
}

TEST(IconEncoder, StoresHeaderEntryColourTableAndPaddedPixels)
{
    SourceFolder folder;
    // Words after the six colour digits are ignored. A line starting with "#" is a comment between
    // blocks, but inside a size block it is a row of pixels.
    std::string source = folder.Write("icon.txt", "# a tiny icon\n"
                                                  "key . transparent\n"
                                                  "key # 000000 black outlines\n"
                                                  "key r C00000\n"
                                                  "size 2 2\n"
                                                  "#.\n"
                                                  "r#\n");
    // Colours take four bytes, red, green, blue and 0, so three of them put the pixels at 12. A
    // pixel is the index of its colour in the table: "#." becomes 1, 0 and "r#" becomes 2, 1, each
    // followed by two padding bytes to fill the row.
    Bytes expected = {
        0,    0, 0,    0, 0, 0, 0, 0,  0,    0, 0, 0, 0, 0, 0, 1, // header: one image
        0,    0, 0,    2, 0, 0, 0, 2,  0,    0, 0, 4, 0, 0, 0, 0, // width, height, row bytes
        0,    0, 0,    0, 0, 0, 0, 12, 0,    0, 0, 0,             // colour table at 0, pixels at 12
        0xFF, 0, 0xFF, 0, 0, 0, 0, 3,  0,    0, 0, 0,             // transparent colour, 3 colours
        8,    0, 0,    0, 0, 1, 0, 0,                             // depth 8, transparent flag
        0xFF, 0, 0xFF, 0, 0, 0, 0, 0,  0xC0, 0, 0, 0,             // colour table in key order
        1,    0, 0,    0, 2, 1, 0, 0,                             // rows padded to 4 bytes
    };
    EXPECT_EQ(rezc::EncodeIcon(source), expected);
}

TEST(IconEncoder, LaysOutSeveralImagesInSourceOrder)
{
    SourceFolder folder;
    // The declared height ends a pixel block: after one row of the first image, the next line
    // starting with "#" is a comment again.
    std::string source = folder.Write("icon.txt", "key . transparent\n"
                                                  "key # 000000\n"
                                                  "key w FFFFFF\n"
                                                  "size 5 1\n"
                                                  "#.#.#\n"
                                                  "# an opaque second image\n"
                                                  "size 1 2\n"
                                                  "w\n"
                                                  "#\n");
    Bytes icon = rezc::EncodeIcon(source);
    ASSERT_EQ(Read16(icon, 14), 2);
    size_t second = entryStart + entrySize;
    EXPECT_EQ(Read32(icon, second + 0), 1u);
    EXPECT_EQ(Read32(icon, second + 4), 2u);
    // One pixel per row still takes 4 bytes.
    EXPECT_EQ(Read32(icon, second + 8), 4u);
    // First image: two colours (8 bytes) and one row of 8 bytes.
    EXPECT_EQ(Read32(icon, second + 16), 16u);
    EXPECT_EQ(Read32(icon, second + 20), 24u);
    // Three keys are defined but the image uses two, and its table holds just those.
    EXPECT_EQ(Read16(icon, second + 34), 2);
    EXPECT_EQ(icon[second + 45], 0) << "an image without transparent pixels is drawn opaque";
    // Without transparent pixels the transparent colour field stays 0.
    EXPECT_EQ(Read32(icon, second + 28), 0u);
    size_t data = DataStart(icon);
    EXPECT_EQ(Read32(icon, data + 16), 0x00000000u) << "black is declared before white";
    EXPECT_EQ(Read32(icon, data + 20), 0xFFFFFF00u);
    // White is index 1 and black index 0, each padded to a 4-byte row.
    EXPECT_EQ(Bytes(icon.begin() + data + 24, icon.end()), (Bytes{1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(IconEncoder, TransparentColourDiffersFromEveryColourTheImageUses)
{
    SourceFolder folder;
    // The image uses FF00FF, the value that stood for transparency in the first test, and a close
    // neighbour, so the encoder has to pick another one.
    std::string source = folder.Write("icon.txt", "key m FF00FF\n"
                                                  "key n FF00FE\n"
                                                  "key . transparent\n"
                                                  "size 3 1\n"
                                                  "mn.\n");
    Bytes icon = rezc::EncodeIcon(source);
    size_t data = DataStart(icon);
    EXPECT_EQ(icon[entryStart + 45], 1);
    uint32_t transparent = Read32(icon, entryStart + 28);
    // The transparent key is declared third, so its colour is the third table entry, at 8.
    EXPECT_EQ(Read32(icon, data + 8), transparent);
    EXPECT_NE(Read32(icon, data + 0), transparent);
    EXPECT_NE(Read32(icon, data + 4), transparent);
}

TEST(IconEncoder, ReadsKeysFromAnIncludedPalette)
{
    SourceFolder folder;
    folder.Write("palette.txt", "# shared colours\nkey # 000000\n\nkey w FFFFFF\n");
    // Colour order follows the key lines of the included file, which makes "w" index 1 and "#"
    // index 0.
    std::string source = folder.Write("icon.txt", "include palette.txt\nsize 2 1\nw#\n");
    Bytes icon = rezc::EncodeIcon(source);
    size_t data = DataStart(icon);
    EXPECT_EQ(Read32(icon, data + 0), 0x00000000u);
    EXPECT_EQ(Read32(icon, data + 4), 0xFFFFFF00u);
    EXPECT_EQ(icon[data + 8], 1);
    EXPECT_EQ(icon[data + 9], 0);
}

TEST(IconEncoder, PaintsDrawingDirectivesInOrder)
{
    SourceFolder folder;
    // Later directives paint over earlier ones. The hrules run through rows 1, 3 and 5, with the
    // end value included. The vrules start at column 6 and the next step, 10, is past the end, so
    // there is one line. The rect has exclusive right and bottom edges and clears columns 0 and 1
    // of row 5.
    std::string source = folder.Write("board.txt", "key . transparent\n"
                                                   "key b 0000FF\n"
                                                   "key r FF0000\n"
                                                   "drawing 8 6\n"
                                                   "  fill .\n"
                                                   "  hrules b 1 5 2\n"
                                                   "  vrules r 6 7 4\n"
                                                   "  rect . 0 5 2 6\n");
    Bytes icon = rezc::EncodeIcon(source);
    // The entry's field at 20 is the pixel offset, relative to the data area.
    size_t pixels = DataStart(icon) + Read32(icon, entryStart + 20);
    const char* expected[] = {
        "......r.", "bbbbbbrb", "......r.", "bbbbbbrb", "......r.", "..bbbbrb",
    };
    const std::string keys = ".br"; // colour table order
    for (int y = 0; y < 6; ++y) {
        std::string row;
        // Rows of 8 pixels need no padding, so y * 8 is the true row start. at() throws if a
        // stored index is outside the three colours.
        for (int x = 0; x < 8; ++x)
            row += keys.at(icon[pixels + y * 8 + x]);
        EXPECT_EQ(row, expected[y]) << "row " << y;
    }
}

struct MalformedIcon
{
    const char* source;
    // Counted from 1 in the file the error concerns, which can be the included one; 0 means that
    // no line applies.
    int line;
    const char* message;
};

// Names each case in test listings by what it must report.
void PrintTo(const MalformedIcon& source, std::ostream* stream)
{
    *stream << "line " << source.line << ": " << source.message;
}

class IconEncoderRefuses : public testing::TestWithParam<MalformedIcon>
{
};

TEST_P(IconEncoderRefuses, NamingTheLine)
{
    SourceFolder folder;
    folder.Write("palette.txt", "key # 000000\nsize 1 1\n");
    std::string source = folder.Write("icon.txt", GetParam().source);
    rezc::InputError error = ExpectInputError([&] { return rezc::EncodeIcon(source); });
    EXPECT_EQ(error.line, GetParam().line) << error.what();
    EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos)
        << error.what();
}

// Inside a size block a blank line counts as a row with 0 characters. A block with too few rows is
// reported at the last line of the source, and an unpainted pixel at the line that opened the
// drawing. The rect from 1 to 1 is refused as empty because its right edge is exclusive.
INSTANTIATE_TEST_SUITE_P(
    Sources, IconEncoderRefuses,
    testing::Values(
        MalformedIcon{"key # 000000\nsize 2 2\n##\n#\n", 4, "row 2 has 1 characters, not 2"},
        MalformedIcon{"key # 000000\nsize 2 2\n##\n", 3, "has 1 rows, not 2"},
        MalformedIcon{"key # 000000\nsize 2 1\n#x\n", 3, "\"x\" is not a defined key"},
        MalformedIcon{"key # 000000\nsize 2 1\n#\xE9\n", 3, "is not a defined key"},
        MalformedIcon{"key # 000000\nsize 2 2\n##\n\n##\n", 4, "row 2 has 0 characters"},
        MalformedIcon{"key # 000000\nkey # FFFFFF\n", 2, "already defined"},
        MalformedIcon{"key . transparent\nkey , transparent\n", 2, "only one key"},
        MalformedIcon{"key # 00000G\n", 1, "not six hexadecimal digits"},
        MalformedIcon{"key ## 000000\n", 1, "expected \"key CHARACTER"},
        MalformedIcon{"key # 000000\nsize 0 4\n", 2, "the width must be a number from 1"},
        MalformedIcon{"key # 000000\nsize 4 3000\n", 2, "the height must be"},
        MalformedIcon{"key # 000000\nsize 4 x\n", 2, "not \"x\""},
        MalformedIcon{"colour # 000000\n", 1, "unknown directive \"colour\""},
        MalformedIcon{"# nothing here\n", 0, "no image"},
        MalformedIcon{"key # 000000\ndrawing 2 2\nrect # 0 0 2 1\n", 2,
                      "pixel (0, 1) of the drawing is not painted"},
        MalformedIcon{"key # 000000\ndrawing 2 2\nrect # 0 0 3 2\n", 3, "right must be"},
        MalformedIcon{"key # 000000\ndrawing 2 2\nrect # 1 0 1 2\n", 3, "empty"},
        MalformedIcon{"key # 000000\ndrawing 2 2\nhrules # 0 1 0\n", 3, "step must be"},
        MalformedIcon{"key # 000000\ndrawing 2 2\nfill x\n", 3, "not a defined key"},
        MalformedIcon{"key # 000000\ndrawing 2 2\nspray # 1 1\n", 3, "unknown drawing"},
        MalformedIcon{"include palette.txt\n", 2, "palette.txt:2: an included file holds only"},
        MalformedIcon{"include missing.txt\n", 0, "missing.txt:0: cannot read"}));

TEST(IconEncoder, MissingSourceIsAnInputError)
{
    rezc::InputError error =
        ExpectInputError([] { return rezc::EncodeIcon("/nonexistent/icon.txt"); });
    EXPECT_EQ(error.file, "/nonexistent/icon.txt");
    EXPECT_EQ(error.line, 0);
}

} // namespace
