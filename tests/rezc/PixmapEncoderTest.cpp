/*
 * Encodes small text pictures and checks the bytes, or the error raised, against values worked out
 * by hand. Each test writes its sources into a SourceFolder of its own and hands the returned path
 * to EncodePixmap.
 */
#include "tests/rezc/SourceFolder.h"

namespace {

using rezc::Bytes;

TEST(PixmapEncoder, StoresThePixelMapFieldsThenColourTableThenRows)
{
    SourceFolder folder;
    std::string source = folder.Write("picture.txt", "key g C0C0C0\n"
                                                     "key # 000000\n"
                                                     "key b 0000FF\n"
                                                     "size 5 2\n"
                                                     "g#b#g\n"
                                                     "bbbbb\n");
    // The five 32-bit fields take 20 bytes and the three colours 12, so the rows start at byte 32.
    // A row of five pixels is stored in 8 bytes, the last three being zero.
    Bytes expected = {
        0,    0,    0,    5, 0, 0, 0, 2, 0, 0, 0,    8,
        0,    0,    0,    8, 0, 0, 0, 3,                // width .. colour count
        0xC0, 0xC0, 0xC0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0, // colour table
        0,    1,    2,    1, 0, 0, 0, 0,                // rows, 8 bytes apart
        2,    2,    2,    2, 2, 0, 0, 0,
    };
    EXPECT_EQ(rezc::EncodePixmap(source), expected);
}

TEST(PixmapEncoder, PaintsDrawings)
{
    SourceFolder folder;
    std::string source = folder.Write(
        "picture.txt", "key w FFFFFF\nkey r FF0000\ndrawing 4 1\nfill w\nrect r 3 0 4 1\n");
    Bytes picture = rezc::EncodePixmap(source);
    // Four pixels fill their row without padding, so the last four bytes are the whole image. The
    // rectangle from 3 to 4 paints column 3 alone.
    EXPECT_EQ(Bytes(picture.end() - 4, picture.end()), (Bytes{0, 0, 0, 1}));
}

TEST(PixmapEncoder, RefusesTransparencyAndSeveralImages)
{
    SourceFolder folder;
    std::string transparent =
        folder.Write("transparent.txt", "key . transparent\nkey # 000000\nsize 2 1\n#.\n");
    rezc::InputError error = ExpectInputError([&] { return rezc::EncodePixmap(transparent); });
    EXPECT_EQ(error.line, 3);
    EXPECT_NE(std::string(error.what()).find("without transparency"), std::string::npos);

    std::string twoImages = folder.Write("two.txt", "key # 000000\nsize 1 1\n#\nsize 1 1\n#\n");
    error = ExpectInputError([&] { return rezc::EncodePixmap(twoImages); });
    EXPECT_EQ(error.line, 4);
}

TEST(PixmapEncoder, AcceptsAnUnusedTransparentKey)
{
    SourceFolder folder;
    folder.Write("palette.txt", "key . transparent\nkey # 000000\n");
    std::string source = folder.Write("picture.txt", "include palette.txt\nsize 1 1\n#\n");
    Bytes picture = rezc::EncodePixmap(source);
    EXPECT_EQ(Read32(picture, 16), 1u) << "only the colours the picture uses are stored";
}

} // namespace
