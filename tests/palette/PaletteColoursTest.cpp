/*
 * Checks the standard colour table and the search for the entry nearest to a colour. Entries lie
 * nine to a row, so an index is 9 * row + column, and the search settles ties in favour of the
 * lower index.
 */
#include "whiteboard/PaletteColours.h"

#include <gtest/gtest.h>

namespace {

using namespace PaletteColours;

// Multiplying by 257 (0x101) repeats the byte in both halves of the 16-bit component: 0x77 becomes
// 0x7777 and 0xFF becomes 0xFFFF.
constexpr Colour Bytes(uint8_t red, uint8_t green, uint8_t blue)
{
    return {uint16_t(red * 257), uint16_t(green * 257), uint16_t(blue * 257)};
}

TEST(PaletteColoursTest, TableHoldsTheGridRowAfterRow)
{
    const uint8_t* table = StandardTable();
    EXPECT_EQ(EntryColour(table, 0), Colours::White);
    EXPECT_EQ(EntryColour(table, blackEntry), Colours::Black);
    EXPECT_EQ(EntryColour(table, 5), Bytes(0x77, 0x77, 0x77));
    EXPECT_EQ(EntryColour(table, 9), Bytes(0x44, 0x00, 0x00)); // row 1, column 0
    // Row 4, column 4, which is entry 40.
    EXPECT_EQ(EntryColour(table, 4 * 9 + 4), Bytes(0x00, 0x99, 0x99));
    EXPECT_EQ(EntryColour(table, 8 * 9 + 8), Bytes(0xFF, 0xCC, 0xFF));
}

struct NearestCase
{
    // Becomes the suffix of the test's name, so it must be unique and without spaces.
    const char* name;
    Colour picked;
    uint32_t entry;
};

class NearestEntryTest : public ::testing::TestWithParam<NearestCase>
{
};

TEST_P(NearestEntryTest, PicksTheEntryWithTheSmallestSquaredDistance)
{
    EXPECT_EQ(NearestEntry(StandardTable(), entryCount, GetParam().picked), GetParam().entry);
}

// Entry 45 is row 5, column 0, and 46 is its right-hand neighbour.
INSTANTIATE_TEST_SUITE_P(
    Colours, NearestEntryTest,
    ::testing::Values(NearestCase{"White", Colours::White, 0},
                      NearestCase{"MiddleGrey", Bytes(0x80, 0x80, 0x80), 5},
                      // Components are reduced to bytes by division: 0x80FF is still 0x80.
                      NearestCase{"MiddleGreyWithLowBytes", {0x80FF, 0x80FF, 0x80FF}, 5},
                      // Exactly between 000000 (1) and 222222 (2), and 002200 (12) as far.
                      NearestCase{"TieGoesToTheLowerIndex", Bytes(0x11, 0x11, 0x11), 1},
                      NearestCase{"TieBetweenLaterEntries", Bytes(0xCC, 0xCC, 0xCC), 6},
                      NearestCase{"PureRed", Colours::Red, 45},
                      NearestCase{"NearlyOrange", Bytes(0xFE, 0x67, 0x01), 46}),
    [](const auto& info) { return std::string(info.param.name); });

// Holds only while the colours are all different: a repeated colour would be found at its lower
// index.
TEST(PaletteColoursTest, EveryEntryIsItsOwnNearest)
{
    const uint8_t* table = StandardTable();
    for (uint32_t entry = 0; entry < entryCount; ++entry)
        EXPECT_EQ(NearestEntry(table, entryCount, EntryColour(table, entry)), entry);
}

} // namespace
