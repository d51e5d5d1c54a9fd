/*
 * Checks that opening a resource file rejects damaged bytes and that intact files give back their
 * items. A valid image is built in memory, one field is overwritten at a known position, and
 * opening it must raise the expected error class and id. The remaining tests open undamaged images
 * and look items up by type and id, including empty data, negative ids and a large unsorted table.
 */
#include "framework/data/URez.h"
#include "tests/rez/ErrorExpectation.h"
#include "tests/rez/MemoryResourceFile.h"

#include <algorithm>
#include <functional>
#include <random>

using namespace URez;

namespace {

constexpr ResType icon = FourCharCode("ICON");
constexpr ResType pixmap = FourCharCode("PIXM");

const std::vector<TestItem> twoItems = {{icon, 400, "connect"}, {pixmap, 700, "status"}};

// Byte positions in a file made by BuildResourceBytes(twoItems).
constexpr size_t versionAt = 4;
constexpr size_t mapSizeAt = 24;
constexpr size_t mapPositionAt = 28;
// The 32-byte header is followed by the item data, 7 bytes of "connect" and 6 of "status", so the
// map starts at 45. Changing the texts in twoItems moves this and every position derived from it.
constexpr size_t mapAt = 32 + 7 + 6;
constexpr size_t typeCountAt = mapAt + 4;
constexpr size_t firstTypeAt = mapAt + 8;
constexpr size_t firstItemCountAt = firstTypeAt + 4;
// An item record holds its id at +0, its data size at +8 and its data position at +12; the damage
// cases rely on these offsets.
constexpr size_t firstItemAt = firstTypeAt + 8;

struct DamageCase
{
    // Shown by the trace when a case fails, since all cases share one loop.
    const char* what;
    std::function<void(FileBytes&)> damage;
    int16_t errorClass;
    int16_t errorId;
};

} // namespace

TEST(ResourceFileReading, DamagedFilesAreRefused)
{
    // Several values sit right on a limit. 39 bytes is one short of the header plus the smallest
    // map, 32 + 8. A first item of 45 - 32 + 1 = 14 bytes starting at 32 ends one byte inside the
    // map. Others would pass a check done in 32-bit arithmetic: 0x20000000 groups of 8 bytes come
    // to 0, and 32 + 0xFFFFFFFF comes to 31.
    const DamageCase cases[] = {
        {"39 bytes", [](FileBytes& bytes) { bytes.resize(39); }, 6, 102},
        {"wrong magic", [](FileBytes& bytes) { bytes[0] = 'X'; }, 1, 8},
        {"wrong version", [](FileBytes& bytes) { bytes[versionAt + 1] = 2; }, 1, 7},
        {"map self-offset disagrees", [](FileBytes& bytes) { Put32(bytes, mapAt, mapAt + 1); }, 6,
         102},
        {"map size below 8", [](FileBytes& bytes) { Put32(bytes, mapSizeAt, 7); }, 6, 102},
        {"map runs past the end", [](FileBytes& bytes) { bytes.pop_back(); }, 6, 102},
        {"map position past the end",
         [](FileBytes& bytes) { Put32(bytes, mapPositionAt, 0xFFFFFFF0u); }, 6, 102},
        {"more types than the map holds",
         [](FileBytes& bytes) { Put32(bytes, typeCountAt, 0x20000000u); }, 6, 102},
        {"more items than the group holds",
         [](FileBytes& bytes) { Put32(bytes, firstItemCountAt, 3); }, 6, 102},
        {"type 0", [](FileBytes& bytes) { Put32(bytes, firstTypeAt, 0); }, 6, 102},
        {"id 0", [](FileBytes& bytes) { Put32(bytes, firstItemAt, 0); }, 6, 102},
        {"item data runs into the map",
         [](FileBytes& bytes) { Put32(bytes, firstItemAt + 8, mapAt - 32 + 1); }, 6, 102},
        {"item data starts at the map",
         [](FileBytes& bytes) { Put32(bytes, firstItemAt + 12, mapAt); }, 6, 102},
        {"item size wraps around",
         [](FileBytes& bytes) { Put32(bytes, firstItemAt + 8, 0xFFFFFFFFu); }, 6, 102},
    };
    for (const DamageCase& test : cases) {
        SCOPED_TRACE(test.what);
        // Built afresh for each case, so one case's damage can't reach the next.
        MemoryFile file{BuildResourceBytes(twoItems)};
        test.damage(file.bytes);
        ExpectError(test.errorClass, test.errorId, [&] { file.Open(); });
    }
}

TEST(ResourceFileReading, ShortHeaderReadIsDamage)
{
    MemoryFile file{BuildResourceBytes(twoItems)};
    // Captures nothing, so it converts to the plain function pointer that NewResFile takes; the
    // file arrives through the context. With 20 bytes left it reports 30.
    auto claimsMore = [](void* context) -> uint64_t { return MemoryFile::Size(context) + 10; };
    file.bytes.resize(20);
    ExpectError(6, 102, [&] {
        NewResFile(MemoryFile::Read, nullptr, claimsMore, nullptr, nullptr, &file, false);
    });
}

TEST(ResourceFileReading, ZeroLengthFileOpensEmpty)
{
    // No bytes at all counts as a file without items, not as damage.
    MemoryFile file;
    ResFile* resources = file.Open();
    EXPECT_EQ(LoadItem(resources, icon, 400, true), nullptr);
    ExpectError(6, 101, [&] { LoadItem(resources, icon, 400); });
    CloseResFile(resources);
}

TEST(ResourceFileReading, ItemsReadBackWithTheirData)
{
    // ICON and PIXM each appear again after the other type, so items from separate groups of one
    // type must all be found. The id 0xFFFFFFFF must come back as -1, and the empty item as a
    // handle of size 0.
    MemoryFile file{BuildResourceBytes({{pixmap, 700, "status"},
                                        {icon, 400, "connect"},
                                        {icon, 0xFFFFFFFFu, "minus one"},
                                        {pixmap, 701, ""},
                                        {icon, 401, "later group of the same type"}})};
    ResFile* resources = file.Open();
    struct Expected
    {
        ResType type;
        int32_t id;
        std::string data;
    };
    const Expected expected[] = {{pixmap, 700, "status"},
                                 {icon, 400, "connect"},
                                 {icon, -1, "minus one"},
                                 {pixmap, 701, ""},
                                 {icon, 401, "later group of the same type"}};
    for (const Expected& item : expected) {
        Handle data = LoadItem(resources, item.type, item.id);
        ASSERT_NE(data, nullptr) << item.id;
        EXPECT_EQ(UMemory::GetHandleSize(data), item.data.size());
        std::string read(item.data.size(), '\0');
        UMemory::ReadFromHandle(data, 0, read.data(), static_cast<uint32_t>(read.size()));
        EXPECT_EQ(read, item.data);
    }
    // Id 700 exists only as PIXM, so a lookup must match type and id together.
    EXPECT_EQ(LoadItem(resources, icon, 700, true), nullptr);
    EXPECT_EQ(LoadItem(resources, FourCharCode("MSGB"), 400, true), nullptr);
    CloseResFile(resources);
}

TEST(ResourceFileReading, LookupsFindEveryItemOfALargeShuffledTable)
{
    std::vector<TestItem> items;
    // Ids are multiples of 3, so id + 1 is never in the table and each item also gives a failing
    // lookup right beside it.
    for (uint32_t id = 3; id < 3000; id += 3)
        items.push_back({icon, id, std::to_string(id)});
    // As a signed id this is the lowest possible value, so it must sort before all others; sorting
    // it as unsigned and searching it as signed would lose it.
    items.push_back({icon, 0x80000000u, "high bit"});
    // The fixed seed gives the same order on each run, so a failure can be repeated.
    std::shuffle(items.begin(), items.end(), std::mt19937(7));
    MemoryFile file{BuildResourceBytes(items)};
    // The ids come in shuffled; the tables must end up sorted for bisection to find them.
    ResFile* resources = file.Open();
    for (const TestItem& item : items) {
        auto id = static_cast<int32_t>(item.id);
        ASSERT_NE(LoadItem(resources, icon, id, true), nullptr) << item.id;
        EXPECT_EQ(LoadItem(resources, icon, id + 1, true), nullptr) << item.id + 1;
    }
    CloseResFile(resources);
}
