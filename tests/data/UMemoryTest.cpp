/*
 * Exercises plain memory blocks, resizable handles and raw byte functions. Handle tests mostly
 * build a TestHandle from a string, run an operation and compare Contents, so an edit reads as one
 * string turning into another. Errors arrive as SError exceptions, and ExpectError checks their
 * two numbers: 1/2 for a missing argument or object, 3/101 for a refused size. The tables of edits
 * and replacements make a new handle for each row, so no row depends on the one before.
 */
#include "framework/data/UMemory.h"
#include "framework/data/SError.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace UMemory;

namespace {

// Passes only if the operation throws an SError with both numbers. A normal return is recorded as
// a failure but lets the test go on, while an exception of another type is not caught here and
// leaves the function.
void ExpectError(const std::function<void()>& operation, int16_t errorClass, int16_t id)
{
    try {
        operation();
        ADD_FAILURE() << "no error raised, expected " << errorClass << "/" << id;
    } catch (const SError& error) {
        EXPECT_EQ(error.errorClass, errorClass);
        EXPECT_EQ(error.id, id);
    }
}

// A handle owned by the test, made from and read back as a string.
class TestHandle
{
public:
    // The size comes from the string, with no terminator added, so zero bytes count as contents
    // and an empty string makes a handle of size zero.
    explicit TestHandle(const std::string& text)
        : handle(NewHandleCopy(text.data(), uint32_t(text.size())))
    {
    }
    // The handle is disposed of here, so a test that disposes of or detaches a handle itself works
    // on a bare Handle instead.
    ~TestHandle() { DisposeHandle(handle); }
    // A copy would hold the same handle, and both destructors would then dispose of it.
    TestHandle(const TestHandle&) = delete;
    TestHandle& operator=(const TestHandle&) = delete;

    // Lets a TestHandle be passed straight to the functions under test; ownership stays with this
    // object.
    operator Handle() const { return handle; }

    // Copies the bytes out while the handle is locked and unlocks it before returning, so that a
    // test can resize the handle after looking at it. The returned string stays valid whatever
    // happens to the handle.
    std::string Contents() const
    {
        uint32_t size = GetHandleSize(handle);
        std::string text(reinterpret_cast<const char*>(LockHandle(handle)), size);
        UnlockHandle(handle);
        return text;
    }

private:
    Handle handle;
};

// The smallest size with the top bit set, 2147483648, one more than 0x7FFFFFFF.
constexpr uint32_t refusedSize = 0x80000000u;

} // namespace

TEST(UMemoryTest, ZeroSizedPointersAreMissingArguments)
{
    char byte = 0;
    // Zero is refused for pointer blocks only; handles may be empty, as the clamping test below
    // shows.
    ExpectError([] { NewPtr(0); }, 1, 2);
    ExpectError([] { NewPtrClear(0); }, 1, 2);
    ExpectError([&] { NewPtrCopy(&byte, 0); }, 1, 2);
}

TEST(UMemoryTest, SizesWithTheTopBitSetAreRefusedAsOutOfMemory)
{
    TestHandle handle("abc");
    char byte = 0;
    ExpectError([] { NewPtr(refusedSize); }, 3, 101);
    ExpectError([] { NewHandle(0xFFFFFFFFu); }, 3, 101);
    ExpectError([&] { SetHandleSize(handle, refusedSize); }, 3, 101);
    // The amount itself fits a signed number, but 3 + 0x7FFFFFFF is 0x80000002, so it is the
    // resulting size that is refused.
    ExpectError([&] { AdjustHandleSize(handle, 0x7FFFFFFF); }, 3, 101);
    // The sum crosses the limit; nothing is copied before the refusal.
    ExpectError([&] { AppendToHandle(handle, &byte, 0x7FFFFFFE); }, 3, 101);
    // Null data would merely open a gap, yet the total of 3 + 0x7FFFFFFE = 0x80000001 is refused
    // all the same.
    ExpectError([&] { InsertIntoHandle(handle, 0, nullptr, 0x7FFFFFFE); }, 3, 101);
    void* pointer = NewPtr(4);
    // The throw comes before the assignment, so pointer still names the old block. A refused
    // resize must leave that block allocated for the DisposePtr below.
    ExpectError([&] { pointer = ReallocPtr(pointer, refusedSize); }, 3, 101);
    DisposePtr(pointer);
    // None of the refused calls may have changed the handle, not even partly.
    EXPECT_EQ(handle.Contents(), "abc");
}

TEST(UMemoryTest, OperationsOnAMissingHandleRaiseMissingObject)
{
    char buffer[4] = {};
    uint32_t size = 0;
    // The other arguments are usable, with counts that fit the four-byte buffer, so the null
    // handle is what raises the error.
    const std::vector<std::function<void()>> operations = {
        [] { GetHandleSize(nullptr); },
        [] { SetHandleSize(nullptr, 1); },
        [] { AdjustHandleSize(nullptr, 1); },
        [] { ReallocHandle(nullptr, 1); },
        [] { LockHandle(nullptr); },
        [] { MakePurgeable(nullptr); },
        [] { MakeUnpurgeable(nullptr); },
        [&] { SetHandleData(nullptr, buffer, 1); },
        [&] { AppendToHandle(nullptr, buffer, 1); },
        [&] { InsertIntoHandle(nullptr, 0, buffer, 1); },
        [] { DeleteFromHandle(nullptr, 0, 1); },
        [&] { ReplaceInHandle(nullptr, 0, 1, buffer, 1); },
        [&] { DetachHandleData(nullptr, size); },
        [&] { ReplaceAllInHandle(nullptr, 0, "a", 1, "b", 1); },
    };
    for (const auto& operation : operations)
        ExpectError(operation, 1, 2);
    // These accept none.
    DisposeHandle(nullptr);
    UnlockHandle(nullptr);
    DisposePtr(nullptr);
    // Both reads answer a null handle with zero, whereas GetHandleSize raises for it.
    EXPECT_EQ(ReadFromHandle(nullptr, 0, buffer, 4), 0u);
    EXPECT_EQ(GetHandleLong(nullptr, 0), 0u);
}

TEST(UMemoryTest, ReallocPtrCoversEveryCombinationOfNoneAndZero)
{
    EXPECT_EQ(ReallocPtr(nullptr, 0), nullptr);
    auto* pointer = static_cast<char*>(ReallocPtr(nullptr, 3));
    ASSERT_NE(pointer, nullptr);
    CopyBytes(pointer, "xyz", 3);
    // Growing from 3 bytes to 1048576 may move the block, so the returned pointer has to replace
    // the old one.
    pointer = static_cast<char*>(ReallocPtr(pointer, 1 << 20));
    EXPECT_EQ(std::string(pointer, 3), "xyz");
    // Resizing to zero takes the place of disposal, which is why no DisposePtr follows.
    EXPECT_EQ(ReallocPtr(pointer, 0), nullptr);
}

TEST(UMemoryTest, NewPtrClearAndCopyFillTheBlock)
{
    auto* cleared = static_cast<uint8_t*>(NewPtrClear(64));
    EXPECT_EQ(std::vector<uint8_t>(cleared, cleared + 64), std::vector<uint8_t>(64, 0));
    DisposePtr(cleared);
    auto* copy = static_cast<char*>(NewPtrCopy("hello", 5));
    EXPECT_EQ(std::string(copy, 5), "hello");
    DisposePtr(copy);
}

TEST(UMemoryTest, ResizingKeepsContentsUpToTheSmallerSize)
{
    TestHandle handle("abcdef");
    SetHandleSize(handle, 3);
    EXPECT_EQ(handle.Contents(), "abc");
    SetHandleSize(handle, 100000);
    // Only the three old bytes are compared; the value of the bytes gained by growing is not part
    // of what is tested.
    EXPECT_EQ(handle.Contents().substr(0, 3), "abc");
    ReallocHandle(handle, 2);
    EXPECT_EQ(handle.Contents(), "ab");
    // Unlike ReallocHandle, this keeps nothing: the old "ab" must read as zeros along with the
    // three new bytes.
    ReallocHandleClear(handle, 5);
    EXPECT_EQ(handle.Contents(), std::string(5, '\0'));
}

TEST(UMemoryTest, AdjustHandleSizeClampsAtZero)
{
    TestHandle handle("abc");
    EXPECT_EQ(AdjustHandleSize(handle, 2), 5u);
    // The result is the new size: 3 + 2 gives 5, then 5 - 3 gives 2. The last step, 2 - 10, would
    // be negative and stops at zero instead of wrapping to a huge unsigned size.
    EXPECT_EQ(AdjustHandleSize(handle, -3), 2u);
    EXPECT_EQ(handle.Contents(), "ab");
    EXPECT_EQ(AdjustHandleSize(handle, -10), 0u);
    EXPECT_EQ(GetHandleSize(handle), 0u);
}

TEST(UMemoryTest, NewHandleClearAndSetHandleData)
{
    Handle cleared = NewHandleClear(3);
    // Three bytes are too few for a long, so this zero is the out-of-range answer, not the cleared
    // contents.
    EXPECT_EQ(GetHandleLong(cleared, 0), 0u);
    // The handle takes the size of the new data, growing from 3 to 5 bytes.
    SetHandleData(cleared, "hello", 5);
    EXPECT_EQ(ReadFromHandle(cleared, 1, nullptr, 0), 0u);
    char buffer[8] = {};
    // Only 5 of the 8 bytes asked for exist. The rest of the buffer stays zero, and that ends the
    // string compared next.
    EXPECT_EQ(ReadFromHandle(cleared, 0, buffer, sizeof buffer), 5u);
    EXPECT_EQ(std::string(buffer), "hello");
    // Null data is accepted with size zero. The handle becomes empty but still exists and must be
    // disposed of.
    SetHandleData(cleared, nullptr, 0);
    EXPECT_EQ(GetHandleSize(cleared), 0u);
    DisposeHandle(cleared);
}

TEST(UMemoryTest, PurgeableMarksNeverLoseContentsHere)
{
    TestHandle handle("abc");
    MakePurgeable(handle);
    // The false result goes with contents that are still whole, as the next check confirms.
    EXPECT_FALSE(MakeUnpurgeable(handle));
    EXPECT_EQ(handle.Contents(), "abc");
}

// One edit of a handle that starts as "abcdef". Edits without a result of their own return 0, so
// that all rows share one signature; the delete rows return the offset after clamping.
struct EditCase
{
    const char* name;
    std::function<uint32_t(Handle)> edit;
    const char* expected;
    uint32_t expectedResult;
};

TEST(UMemoryTest, EditingOperationsClampOffsetsAndCounts)
{
    // Offsets are clamped to the size first, then counts to what is left. Deleting 99 bytes at 4
    // removes only the 2 that remain and returns 4; deleting at 9 becomes deleting at 6, which
    // removes nothing and returns 6.
    const EditCase cases[] = {
        {"append",
         [](Handle h) {
             AppendToHandle(h, "XY", 2);
             return 0u;
         },
         "abcdefXY", 0},
        {"append nothing",
         [](Handle h) {
             AppendToHandle(h, nullptr, 0);
             return 0u;
         },
         "abcdef", 0},
        {"insert inside",
         [](Handle h) {
             InsertIntoHandle(h, 1, "XY", 2);
             return 0u;
         },
         "aXYbcdef", 0},
        {"insert beyond the end appends",
         [](Handle h) {
             InsertIntoHandle(h, 99, "XY", 2);
             return 0u;
         },
         "abcdefXY", 0},
        {"insert nothing",
         [](Handle h) {
             InsertIntoHandle(h, 2, "XY", 0);
             return 0u;
         },
         "abcdef", 0},
        {"delete inside", [](Handle h) { return DeleteFromHandle(h, 1, 2); }, "adef", 1},
        {"delete at the end", [](Handle h) { return DeleteFromHandle(h, 6, 1); }, "abcdef", 6},
        {"delete beyond the end", [](Handle h) { return DeleteFromHandle(h, 9, 1); }, "abcdef", 6},
        {"delete past the end is cut", [](Handle h) { return DeleteFromHandle(h, 4, 99); }, "abcd",
         4},
        {"delete nothing", [](Handle h) { return DeleteFromHandle(h, 2, 0); }, "abcdef", 2},
        {"replace growing",
         [](Handle h) {
             // Two bytes give way to three, so the tail "def" has to move up by one before it is
             // overwritten.
             ReplaceInHandle(h, 1, 2, "XYZ", 3);
             return 0u;
         },
         "aXYZdef", 0},
        {"replace shrinking",
         [](Handle h) {
             ReplaceInHandle(h, 1, 3, "X", 1);
             return 0u;
         },
         "aXef", 0},
        {"replace equal",
         [](Handle h) {
             ReplaceInHandle(h, 1, 2, "XY", 2);
             return 0u;
         },
         "aXYdef", 0},
        {"replace with a count past the end grows by the excess",
         [](Handle h) {
             // Offset 4 leaves two bytes, so the count 99 becomes 2. Four bytes replace those two
             // and the size goes from 6 to 8.
             ReplaceInHandle(h, 4, 99, "WXYZ", 4);
             return 0u;
         },
         "abcdWXYZ", 0},
        {"replace beyond the end appends",
         [](Handle h) {
             // Offset 99 becomes 6, where nothing is left to replace, so the count 5 becomes 0 and
             // the data is simply added.
             ReplaceInHandle(h, 99, 5, "Z", 1);
             return 0u;
         },
         "abcdefZ", 0},
        {"replace everything by nothing",
         [](Handle h) {
             ReplaceInHandle(h, 0, 6, nullptr, 0);
             return 0u;
         },
         "", 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TestHandle handle("abcdef");
        EXPECT_EQ(test.edit(handle), test.expectedResult);
        EXPECT_EQ(handle.Contents(), test.expected);
    }
}

TEST(UMemoryTest, InsertWithoutDataOpensAGapAndKeepsTheTail)
{
    TestHandle handle("abc");
    InsertIntoHandle(handle, 1, nullptr, 2);
    std::string contents = handle.Contents();
    // Stops the test on a wrong size, since the index and substr below rely on the length. The two
    // gap bytes are not compared, as no value is promised for them.
    ASSERT_EQ(contents.size(), 5u);
    EXPECT_EQ(contents[0], 'a');
    EXPECT_EQ(contents.substr(3), "bc");
}

TEST(UMemoryTest, ReadFromHandleCopiesAtMostTheRemainingBytes)
{
    TestHandle handle("abcdef");
    char buffer[8] = {};
    EXPECT_EQ(ReadFromHandle(handle, 4, buffer, 8), 2u);
    EXPECT_EQ(std::string(buffer, 2), "ef");
    EXPECT_EQ(ReadFromHandle(handle, 6, buffer, 8), 0u);
}

TEST(UMemoryTest, GetHandleLongNeedsFourBytesAtTheOffset)
{
    // The leading 9 puts the long at offset 1, so the read must cope with an address that is not a
    // multiple of four.
    const uint8_t bytes[] = {9, 1, 2, 3, 4};
    Handle handle = NewHandleCopy(bytes, sizeof bytes);
    uint32_t lastFour;
    // The expected value is built from the same bytes in memory, so the test holds in either byte
    // order.
    CopyBytes(&lastFour, bytes + 1, 4);
    EXPECT_EQ(GetHandleLong(handle, 1), lastFour);
    EXPECT_EQ(GetHandleLong(handle, 2), 0u);
    // In 32 bits 0xFFFFFFFE + 4 wraps to 2, which would look as if it lay inside the 5-byte
    // handle. The range check must not be fooled by that sum.
    EXPECT_EQ(GetHandleLong(handle, 0xFFFFFFFEu), 0u);
    DisposeHandle(handle);
}

TEST(UMemoryTest, DetachHandleDataLeavesPlainBytes)
{
    Handle handle = NewHandleCopy("text", 4);
    uint32_t size = 0;
    // The bytes now belong to the caller, who releases them with std::free; the handle is not
    // disposed of afterwards.
    auto* plain = static_cast<char*>(DetachHandleData(handle, size));
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(std::string(plain, size), "text");
    std::free(plain);
}

// The search begins at start, and bytes before it are neither matched nor changed. Strings carry
// the lengths, so an empty pattern or replacement can be expressed.
struct ReplaceAllCase
{
    std::string data;
    uint32_t start;
    std::string pattern;
    std::string replacement;
    std::string expected;
    uint32_t expectedCount;
};

TEST(UMemoryTest, ReplaceAllInHandleNeverSearchesAReplacement)
{
    // In the first row "AA" matches at 0 and 2, giving "AA" and a count of 2; searching the output
    // again would shrink it to "A". In "abab" from offset 1, the first "ab" is passed over and
    // only the one at 2 is replaced. An empty pattern matches nothing.
    const ReplaceAllCase cases[] = {
        {"AAAA", 0, "AA", "A", "AA", 2},
        {"a\r\nb\r\n", 0, "\n", "", "a\rb\r", 2},
        {"a\rb\r", 0, "\r", "\r\n", "a\r\nb\r\n", 2},
        {"aaa", 0, "a", "aa", "aaaaaa", 3},
        {"xaxa", 0, "a", "b", "xbxb", 2},
        {"abcabc", 0, "bc", "XY", "aXYaXY", 2},
        {"abab", 1, "ab", "cd", "abcd", 1},
        {"abab", 1, "ab", "", "ab", 1},
        {"abc", 3, "c", "", "abc", 0},
        {"abc", 0, "", "x", "abc", 0},
        {"abc", 0, "zz", "", "abc", 0},
        {"abc", 0, "abcd", "", "abc", 0},
        {"", 0, "a", "b", "", 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.data + " / " + test.pattern);
        TestHandle handle(test.data);
        EXPECT_EQ(ReplaceAllInHandle(handle, test.start, test.pattern.data(),
                                     uint32_t(test.pattern.size()), test.replacement.data(),
                                     uint32_t(test.replacement.size())),
                  test.expectedCount);
        EXPECT_EQ(handle.Contents(), test.expected);
    }
}

TEST(UMemoryTest, ReplaceAllInHandleRefusesAResultOfTwoGigabytes)
{
    // 2^16 matches each growing by 2^15 bytes would pass the size limit.
    std::string data(1 << 16, 'a');
    TestHandle handle(data);
    // Each match grows from 1 byte to 32769, a gain of 32768. Over 65536 matches that alone is
    // 2147483648 bytes.
    std::string replacement((1 << 15) + 1, 'b');
    ExpectError(
        [&] {
            ReplaceAllInHandle(handle, 0, "a", 1, replacement.data(), uint32_t(replacement.size()));
        },
        3, 101);
    // The total has to be checked before the first byte is replaced, so the refusal leaves the
    // data as it was.
    EXPECT_EQ(handle.Contents(), data);
}

TEST(UMemoryTest, FindOperationsLocateTheRightOccurrence)
{
    const std::string data = "abcabc";
    const auto* base = reinterpret_cast<const uint8_t*>(data.data());
    EXPECT_EQ(FindBytes("bc", 2, base, 6), base + 1);
    // "ca" occurs at offset 2, but the range starts at 3, so a match that begins before the range
    // does not count.
    EXPECT_EQ(FindBytes("ca", 2, base + 3, 3), nullptr);
    EXPECT_EQ(FindBytes("abc", 3, base + 3, 3), base + 3);
    EXPECT_EQ(FindBytes("", 0, base, 6), nullptr);
    EXPECT_EQ(FindBytes("abcabcd", 7, base, 6), nullptr);
    EXPECT_EQ(FindByte('c', base, 6), base + 2);
    EXPECT_EQ(FindByteBackward('a', base, 6), base + 3);
    EXPECT_EQ(FindByte('z', base, 6), nullptr);
    // The range holds only "ab"; the first 'c' lies just past it.
    EXPECT_EQ(FindByteBackward('c', base, 2), nullptr);
}

TEST(UMemoryTest, ByteOperations)
{
    char bytes[] = "abcdef";
    // Source and target overlap by three bytes. Copying upwards one byte at a time would smear the
    // first 'a' over the rest; the copy below overlaps in the other direction.
    EXPECT_EQ(CopyBytes(bytes + 1, bytes, 4), 4u);
    EXPECT_STREQ(bytes, "aabcdf");
    CopyBytes(bytes, bytes + 1, 4);
    EXPECT_STREQ(bytes, "abcddf");
    FillBytes(bytes, 2, 'z');
    EXPECT_STREQ(bytes, "zzcddf");
    // The zero lands on the last letter and so ends the string one character earlier.
    ClearBytes(bytes + 5, 1);
    EXPECT_STREQ(bytes, "zzcdd");
    EXPECT_TRUE(EqualBytes("abc", "abd", 2));
    EXPECT_FALSE(EqualBytes("abc", "abd", 3));
    EXPECT_TRUE(EqualBytes(nullptr, nullptr, 0));
}
