/*
 * Checks how pictures that arrive in pieces are put together. Begin tests a description and opens
 * a record under the transfer's number; Add collects bytes for that number and returns an empty
 * rectangle until the last expected byte is in. Then it draws the picture on the board it was
 * given, returns the area drawn and drops the record. Refused descriptions and unknown numbers
 * must leave no trace.
 */
#include "whiteboard/IncomingPictures.h"

#include "tests/whiteboard/BoardPixels.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Two palette entries: red and blue.
const std::vector<uint8_t> palette = {0xFF, 0, 0, 0, 0, 0, 0xFF, 0};
const Colour red{0xFFFF, 0, 0};
const Colour blue{0, 0, 0xFFFF};

IncomingPictureDescription EightBit(const Rect& destination, uint32_t rowBytes)
{
    return {destination, 8, rowBytes, 2, 0, palette.data()};
}

// Index 1 (blue) on the left half of every row, 0 (red) on the right, padding 7.
std::vector<uint8_t> HalvesPixels(int32_t width, int32_t height, uint32_t rowBytes)
{
    // The padding value 7 is an index that the two-entry palette does not have, so padding is
    // never a valid pixel. An odd width rounds down: 25 gives 12 blue columns and 13 red ones.
    std::vector<uint8_t> pixels(size_t(rowBytes) * size_t(height), 7);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            pixels[size_t(y) * rowBytes + size_t(x)] = x < width / 2 ? 1 : 0;
    return pixels;
}

struct RowCase
{
    int32_t width;
    uint32_t rowBytes;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe the case in failure
// messages.
void PrintTo(const RowCase& rows, std::ostream* out)
{
    *out << "width " << rows.width << ", row bytes " << rows.rowBytes;
}

class IncomingPictureRowsTest : public ::testing::TestWithParam<RowCase>
{
};

// Exactly row bytes × height are expected, whatever the row length, and the picture is drawn
// when the last of them arrives, in pieces or not.
TEST_P(IncomingPictureRowsTest, CompletesAfterRowBytesTimesHeightAndIsDrawn)
{
    const auto [width, rowBytes] = GetParam();
    constexpr int32_t height = 20;
    IncomingPictures pictures;
    WhiteboardImage board;
    ASSERT_TRUE(pictures.Begin(7, EightBit({0, 60, width, 60 + height}, rowBytes)));
    std::vector<uint8_t> pixels = HalvesPixels(width, height, rowBytes);

    // For a width of 33 in rows of 64 bytes, 1280 bytes are expected and each piece brings 640.
    // Counting width × height instead would end the picture after 660, within the second piece.
    size_t half = pixels.size() / 2;
    EXPECT_EQ(pictures.Add(7, pixels.data(), uint32_t(half), board), Rect{});
    EXPECT_EQ(BoardPixels(board).InkBounds(), Rect{}) << "nothing is drawn before the end";
    Rect drawn = pictures.Add(7, pixels.data() + half, uint32_t(pixels.size() - half), board);

    EXPECT_EQ(drawn, (Rect{0, 60, width, 60 + height}));
    EXPECT_EQ(pictures.Count(), 0u);
    BoardPixels shown(board);
    // Neither red nor blue is white, so the ink must reach all four edges of the destination.
    EXPECT_EQ(shown.InkBounds(), drawn);
    EXPECT_EQ(shown.At(0, 60), blue);
    EXPECT_EQ(shown.At(width - 1, 60 + height - 1), red);
}

// The first two cases have no padding, 25 in 30 bytes has five bytes of it and 33 in 64 has 31. A
// row of 30 bytes is not a multiple of four, so the given row length must be used as it is.
INSTANTIATE_TEST_SUITE_P(Rows, IncomingPictureRowsTest,
                         ::testing::Values(RowCase{400, 400}, RowCase{30, 30}, RowCase{25, 30},
                                           RowCase{33, 64}));

TEST(IncomingPictures, DepthThirtyTwoIsDrawnWithItsFourthByteIgnored)
{
    IncomingPictures pictures;
    WhiteboardImage board;
    ASSERT_TRUE(pictures.Begin(1, {{0, 0, 2, 1}, 32, 8, 0, 0, nullptr}));
    // Bytes come as blue, green, red and one unused: 00 00 FF is red, FF 00 00 is blue. The unused
    // bytes differ and are not zero, so they would show if they had an effect.
    const uint8_t pixels[] = {0x00, 0x00, 0xFF, 0x55, 0xFF, 0x00, 0x00, 0xAA};
    pictures.Add(1, pixels, sizeof pixels, board);
    EXPECT_EQ(board.PixelColour({0, 0}), red);
    EXPECT_EQ(board.PixelColour({1, 0}), blue);
}

TEST(IncomingPictures, BytesBeyondThePictureAndUnknownTransfersAreIgnored)
{
    IncomingPictures pictures;
    WhiteboardImage board;
    ASSERT_TRUE(pictures.Begin(3, EightBit({0, 0, 4, 2}, 4)));
    ASSERT_TRUE(pictures.Begin(4, EightBit({10, 0, 14, 2}, 4)));
    // Each picture needs 4 × 2 = 8 bytes, so 100 is far too many; the rest must neither be drawn
    // nor spill into transfer 4.
    std::vector<uint8_t> blues(100, 1);

    EXPECT_EQ(pictures.Add(99, blues.data(), 8, board), Rect{});
    EXPECT_EQ(pictures.Add(3, blues.data(), 100, board), (Rect{0, 0, 4, 2}));
    EXPECT_EQ(pictures.Add(3, blues.data(), 100, board), Rect{}) << "the record is gone";

    EXPECT_EQ(BoardPixels(board).InkBounds(), (Rect{0, 0, 4, 2}));
    EXPECT_EQ(pictures.Count(), 1u) << "the other transfer goes on";
}

TEST(IncomingPictures, BeginningATransferAgainStartsItOver)
{
    IncomingPictures pictures;
    WhiteboardImage board;
    ASSERT_TRUE(pictures.Begin(3, EightBit({0, 0, 4, 2}, 4)));
    std::vector<uint8_t> blues(8, 1);
    pictures.Add(3, blues.data(), 6, board);
    ASSERT_TRUE(pictures.Begin(3, EightBit({0, 0, 4, 2}, 4)));
    // If the first six bytes were still counted, these six would pass the needed eight and
    // complete the picture. A count of 1 shows that the record was replaced, not doubled.
    EXPECT_EQ(pictures.Add(3, blues.data(), 6, board), Rect{});
    EXPECT_EQ(pictures.Count(), 1u);
}

struct RefusalCase
{
    const char* name;
    IncomingPictureDescription description;
};

void PrintTo(const RefusalCase& refusal, std::ostream* out)
{
    *out << refusal.name;
}

class IncomingPictureRefusalTest : public ::testing::TestWithParam<RefusalCase>
{
};

// A peer's description decides an allocation: what no honest peer sends is refused before
// anything is kept.
TEST_P(IncomingPictureRefusalTest, DescriptionIsRefused)
{
    IncomingPictures pictures;
    WhiteboardImage board;
    EXPECT_FALSE(pictures.Begin(5, GetParam().description));
    EXPECT_EQ(pictures.Count(), 0u);
    // More than enough to complete the small pictures among the cases, so a record kept by mistake
    // would show itself by drawing.
    std::vector<uint8_t> bytes(64, 1);
    EXPECT_EQ(pictures.Add(5, bytes.data(), 64, board), Rect{});
}

// Several cases miss a limit narrowly. The width of 4097 has rows long enough for it, so the width
// alone is at fault. Forty pixels of 32 bits need 160 bytes and get 159. Rows of 16388 bytes times
// 4096 exceed 64 MiB by 16384 bytes, although both sides are within 4096.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, IncomingPictureRefusalTest,
    ::testing::Values(
        RefusalCase{"ZeroWidth", EightBit({10, 10, 10, 20}, 4)},
        RefusalCase{"NegativeHeight", EightBit({10, 20, 14, 10}, 4)},
        RefusalCase{"WiderThan4096", EightBit({0, 0, 4097, 1}, 4100)},
        RefusalCase{"TallerThan4096", EightBit({0, 0, 1, 4097}, 4)},
        RefusalCase{"Depth16", {{0, 0, 4, 4}, 16, 8, 0, 0, nullptr}},
        RefusalCase{"Depth1", {{0, 0, 4, 4}, 1, 4, 2, 0, palette.data()}},
        RefusalCase{"RowsShorterThanTheWidth", EightBit({0, 0, 40, 4}, 39)},
        RefusalCase{"ThirtyTwoBitRowsShorterThanTheWidth", {{0, 0, 40, 4}, 32, 159, 0, 0, nullptr}},
        RefusalCase{"MoreThan64MiB", {{0, 0, 4096, 4096}, 32, 16388, 0, 0, nullptr}},
        RefusalCase{"EightBitWithoutPalette", {{0, 0, 4, 4}, 8, 4, 0, 0, nullptr}},
        RefusalCase{"PaletteOfMoreThan256", {{0, 0, 4, 4}, 8, 4, 257, 0, palette.data()}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IncomingPictures, TheLargestPictureIsAcceptedButNotMoreThanTwoAtOnce)
{
    IncomingPictures pictures;
    // 4096 pixels of four bytes make rows of 16384, and 4096 such rows are exactly 64 MiB, so the
    // limit itself is still allowed.
    const IncomingPictureDescription largest{{0, 0, 4096, 4096}, 32, 16384, 0, 0, nullptr};
    EXPECT_TRUE(pictures.Begin(1, largest));
    EXPECT_TRUE(pictures.Begin(2, largest));
    // The refusal must leave the two pending transfers in place.
    EXPECT_FALSE(pictures.Begin(3, largest));
    EXPECT_EQ(pictures.Count(), 2u);
}

} // namespace
