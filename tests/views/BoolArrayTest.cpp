/*
 * Checks a packed array of flags, numbered from 1, by writing its contents as text. Fill builds an
 * array from a string of 0 and 1, an operation changes it, and Flags turns the result back into a
 * string to compare. Table-driven cases cover inserting, removing and moving; separate tests
 * follow the storage size, the first and last set flag, and indexes outside the range.
 */
#include "framework/data/SError.h"
#include "framework/views/CBoolArray.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The flags as a string of 0 and 1, flag 1 first.
std::string Flags(const CBoolArray& flags)
{
    std::string text;
    for (uint32_t index = 1; index <= flags.Count(); ++index)
        text += flags.GetFlag(index) ? '1' : '0';
    return text;
}

// Builds an array from a string of 0 and 1.
void Fill(CBoolArray& flags, const std::string& text)
{
    // Count() + 1 is the position after the last flag, so each insert appends; it is read afresh
    // as the array grows. An empty string leaves the array empty.
    for (char flag : text)
        flags.InsertFlags(flags.Count() + 1, 1, flag == '1');
}

struct InsertCase
{
    const char* before;
    uint32_t index;
    uint32_t count;
    bool value;
    // The position InsertFlags reports, which can differ from the index asked for: with two flags
    // present, 9 becomes 3, and 0 becomes 1.
    uint32_t used;
    const char* after;
};

class BoolArrayInsert : public ::testing::TestWithParam<InsertCase>
{
};

TEST_P(BoolArrayInsert, PlacesTheNewFlagsAndShiftsTheRest)
{
    const InsertCase& c = GetParam();
    CBoolArray flags;
    Fill(flags, c.before);
    EXPECT_EQ(flags.InsertFlags(c.index, c.count, c.value), c.used);
    EXPECT_EQ(Flags(flags), c.after);
}

// The fifth case crosses byte boundaries: nine zeros inserted at 2 split nine ones into one and
// eight, 18 flags in all.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoolArrayInsert,
    ::testing::Values(InsertCase{"", 0, 1, true, 1, "1"},         // index 0 inserts at 1
                      InsertCase{"10", 9, 2, true, 3, "1011"},    // beyond the count appends
                      InsertCase{"101", 1, 2, false, 1, "00101"}, // at the front
                      InsertCase{"1101", 3, 1, true, 3, "11101"}, // in the middle
                      InsertCase{"111111111", 2, 9, false, 2,
                                 "1000000000"
                                 "11111111"},
                      InsertCase{"1", 1, 0, true, 1, "1"})); // nothing to insert

struct RemoveCase
{
    const char* before;
    uint32_t index;
    uint32_t count;
    const char* after;
};

class BoolArrayRemove : public ::testing::TestWithParam<RemoveCase>
{
};

TEST_P(BoolArrayRemove, ClosesTheGap)
{
    const RemoveCase& c = GetParam();
    CBoolArray flags;
    Fill(flags, c.before);
    flags.RemoveFlags(c.index, c.count);
    EXPECT_EQ(Flags(flags), c.after);
}

// Removing from 4 with a count of 10 takes just flags 4 and 5 of five. The third case shifts ten
// flags down by one, across a byte boundary. A start of 0, or of 4 in an array of three, removes
// nothing.
INSTANTIATE_TEST_SUITE_P(Cases, BoolArrayRemove,
                         ::testing::Values(RemoveCase{"10110", 2, 2, "110"},
                                           RemoveCase{"10110", 4, 10, "101"}, // cut at the end
                                           RemoveCase{"1011000001", 1, 1, "011000001"},
                                           RemoveCase{"101", 0, 1, "101"},
                                           RemoveCase{"101", 4, 1, "101"}));

TEST(BoolArray, StorageIsSizedByTheCountAndFreedWhenEverythingGoes)
{
    CBoolArray flags;
    EXPECT_EQ(flags.AllocatedBytes(), 0u);
    flags.InsertFlags(1, 20, true);
    // The size is count / 8 + 1, so 20 flags take 3 bytes and 8 flags take 2, one more than they
    // fill. An empty array is the exception and holds none.
    EXPECT_EQ(flags.AllocatedBytes(), 20u / 8 + 1);
    flags.RemoveFlags(1, 12);
    EXPECT_EQ(flags.AllocatedBytes(), 8u / 8 + 1);
    EXPECT_EQ(Flags(flags), "11111111");
    // The count is cut to the 8 flags present, and losing the last of them frees the storage.
    flags.RemoveFlags(1, 100);
    EXPECT_EQ(flags.Count(), 0u);
    EXPECT_EQ(flags.AllocatedBytes(), 0u);
    EXPECT_EQ(flags.FirstSetFlag(), 0u);
    // The array can be used again after that, and index 5 falls back to 1 because nothing is left
    // before it.
    EXPECT_EQ(flags.InsertFlags(5, 1, true), 1u);
}

TEST(BoolArray, FlagsOutsideTheRangeReadFalseAndAreNotWritten)
{
    CBoolArray flags;
    Fill(flags, "0110");
    // With four flags, 0 and 5 are the nearest indexes outside the range on either side.
    flags.SetFlag(0, true);
    flags.SetFlag(5, true);
    EXPECT_FALSE(flags.GetFlag(0));
    EXPECT_FALSE(flags.GetFlag(5));
    EXPECT_EQ(Flags(flags), "0110");
}

TEST(BoolArray, FirstAndLastSetFlagsFollowInsertsRemovesAndClears)
{
    CBoolArray flags;
    flags.InsertFlags(1, 40, false);
    // 0 means that no flag is set, which cannot be mistaken for a position as numbering starts at
    // 1.
    EXPECT_EQ(flags.FirstSetFlag(), 0u);
    flags.SetFlag(5, true);
    flags.SetFlag(30, true);
    EXPECT_EQ(flags.FirstSetFlag(), 5u);
    EXPECT_EQ(flags.LastSetFlag(), 30u);
    // Three flags inserted at 2 move both set flags up by three, from 5 to 8 and from 30 to 33.
    flags.InsertFlags(2, 3, false);
    EXPECT_EQ(flags.FirstSetFlag(), 8u);
    EXPECT_EQ(flags.LastSetFlag(), 33u);
    // Clearing the first set flag means the next one has to be found, here 33, which is now both
    // first and last.
    flags.SetFlag(8, false);
    EXPECT_EQ(flags.FirstSetFlag(), 33u);
    // Ten flags go from the front, so 33 becomes 23.
    flags.RemoveFlags(1, 10);
    EXPECT_EQ(flags.FirstSetFlag(), 23u);
    // Setting a flag below the first moves the first to 1 and leaves the last at 23.
    flags.SetFlag(1, true);
    EXPECT_EQ(flags.FirstSetFlag(), 1u);
    EXPECT_EQ(flags.LastSetFlag(), 23u);
    flags.SetFlag(1, false);
    flags.SetFlag(23, false);
    EXPECT_EQ(flags.LastSetFlag(), 0u);
    EXPECT_EQ(flags.FirstSetFlag(), 0u);
}

struct MoveCase
{
    const char* before;
    // The destination comes before the source, in the order MoveItems takes them.
    uint32_t to;
    uint32_t from;
    const char* after;
};

class BoolArrayMove : public ::testing::TestWithParam<MoveCase>
{
};

TEST_P(BoolArrayMove, TakesOneFlagOutAndPutsItBack)
{
    const MoveCase& c = GetParam();
    CBoolArray flags;
    Fill(flags, c.before);
    flags.MoveItems(c.to, c.from, 1);
    EXPECT_EQ(Flags(flags), c.after);
}

// The destination counts after the flag has been taken out: "10010" without flag 1 is "0010", and
// putting the 1 back at position 4 gives "00110". A destination of 0 or beyond the count changes
// nothing.
INSTANTIATE_TEST_SUITE_P(Cases, BoolArrayMove,
                         ::testing::Values(MoveCase{"10010", 4, 1, "00110"},
                                           MoveCase{"00011", 1, 5, "10001"},
                                           MoveCase{"100", 3, 3, "100"}, // same place
                                           MoveCase{"100", 4, 1, "100"}, // beyond the count
                                           MoveCase{"100", 0, 1, "100"}));

TEST(BoolArray, MovingSeveralRaisesAndSwappingSeveralChangesNothing)
{
    CBoolArray flags;
    Fill(flags, "1100");
    try {
        flags.MoveItems(3, 1, 2);
        FAIL() << "moving two flags must raise";
    } catch (const SError& error) {
        EXPECT_EQ(error.errorClass, 1);
        EXPECT_EQ(error.id, 4);
    }
    // Unlike the move, a swap of two flags is ignored without an error; carried out, it would have
    // given "0011".
    flags.SwapItems(1, 3, 2);
    EXPECT_EQ(Flags(flags), "1100");
    // A single swap works: flags 1 and 4 trade values, so "1100" becomes "0101".
    flags.SwapItems(1, 4, 1);
    EXPECT_EQ(Flags(flags), "0101");
    flags.SwapItems(2, 9, 1); // the far side reads false and is not written
    EXPECT_EQ(Flags(flags), "0001");
}

} // namespace
