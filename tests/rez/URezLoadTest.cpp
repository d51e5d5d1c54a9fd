/*
 * Checks how resource items are loaded, held and released, and how ids are given out when items
 * are added. The fixture opens a two-item file from memory, and its probe turns a refused
 * replacement into an answer about the hold count. The later tests build item tables with no
 * backing file, or with a read procedure that can be made to fail, so each error path is reached
 * on its own. Every resource file opened here must be closed before the memory behind it goes
 * away.
 */
#include "framework/data/URez.h"
#include "framework/data/URezFile.h"
#include "tests/rez/ErrorExpectation.h"
#include "tests/rez/MemoryResourceFile.h"

using namespace URez;

namespace {

constexpr ResType icon = FourCharCode("ICON");

class Loading : public testing::Test
{
protected:
    void SetUp() override
    {
        // The bytes must be in place before Open, which reads the item table from them.
        m_file.bytes = BuildResourceBytes({{icon, 400, "connect"}, {icon, 401, "disconnect"}});
        m_resources = m_file.Open();
    }
    void TearDown() override { CloseResFile(m_resources); }

    // Replacing is refused exactly while the item has holders.
    bool IsHeld(int32_t id)
    {
        // The probe changes the file when the answer is no: the replacement really goes in, and a
        // later load finds this empty entry instead of the original text.
        ResItemEntry replacement;
        replacement.id = id;
        try {
            AddItem(m_resources, icon, replacement, true);
            return false;
        } catch (const SError& error) {
            EXPECT_EQ(error.errorClass, 6);
            EXPECT_EQ(error.id, 103);
            return true;
        }
    }

    MemoryFile m_file;
    ResFile* m_resources = nullptr;
};

} // namespace

TEST_F(Loading, SameHandleTwiceNeedsTwoReleases)
{
    Handle first = LoadItem(m_resources, icon, 400);
    Handle second = LoadItem(m_resources, icon, 400);
    EXPECT_EQ(first, second);
    ReleaseItem(m_resources, icon, 400);
    EXPECT_TRUE(IsHeld(400));
    ReleaseItem(m_resources, icon, 400);
    EXPECT_FALSE(IsHeld(400));
}

TEST_F(Loading, ReleasedDataStaysAndIsNotReadAgain)
{
    Handle first = LoadItem(m_resources, icon, 401);
    ReleaseItem(m_resources, icon, 401);
    // Counted after the first load, so another read of the data would show as a difference.
    int readsBefore = m_file.reads;
    EXPECT_EQ(LoadItem(m_resources, icon, 401), first);
    EXPECT_EQ(m_file.reads, readsBefore);
    ReleaseItem(m_resources, icon, 401);
}

TEST_F(Loading, OverReleaseOnlyReportsAndKeepsTheCount)
{
    ReleaseItem(m_resources, icon, 400); // never loaded
    LoadItem(m_resources, icon, 400);
    ReleaseItem(m_resources, icon, 400);
    ReleaseItem(m_resources, icon, 400); // once too often
    EXPECT_FALSE(IsHeld(400));
    LoadItem(m_resources, icon, 400);
    // Fails if the surplus releases had pushed the count below zero: from -1, the load above would
    // only bring it back to 0 and the item would look free.
    EXPECT_TRUE(IsHeld(400));
    ReleaseItem(m_resources, icon, 400);
    EXPECT_FALSE(IsHeld(400));
    // An unknown id and a null file must both return without throwing.
    ReleaseItem(m_resources, icon, 999);
    ReleaseItem(nullptr, icon, 400);
}

TEST_F(Loading, MissingFileOrItem)
{
    ExpectError(1, 2, [] { LoadItem(nullptr, icon, 400); });
    // With the last argument true, absence gives a null handle instead of an error.
    EXPECT_EQ(LoadItem(nullptr, icon, 400, true), nullptr);
    ExpectError(6, 101, [&] { LoadItem(m_resources, icon, 402); });
}

TEST_F(Loading, ItemsOfAFileThatShrankAreDamaged)
{
    // The table was read at opening, so the item is still found. Its data starts at 32 + 7 = 39,
    // behind the 7 bytes of "connect", so a file cut to 34 bytes has none of it left.
    m_file.bytes.resize(34);
    ExpectError(6, 102, [&] { LoadItem(m_resources, icon, 401); });
    EXPECT_FALSE(IsHeld(401));
}

TEST(LoadingWithoutReading, AnItemWithDataNeedsAReadProcedure)
{
    ResFile* resources = NewResFile(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false);
    ResItemEntry withData;
    withData.id = 5;
    withData.size = 4;
    withData.offset = 40;
    AddItem(resources, icon, withData, false);
    ExpectError(6, 100, [&] { LoadItem(resources, icon, 5); });

    ResItemEntry empty;
    empty.id = 6;
    AddItem(resources, icon, empty, false);
    // An item of size 0 needs no read procedure, and gives a real handle of size 0 rather than
    // null.
    Handle data = LoadItem(resources, icon, 6);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(UMemory::GetHandleSize(data), 0u);
    CloseResFile(resources);
}

TEST(LoadingWithoutReading, ReadErrorsPassOnAndLeaveTheItemUnloaded)
{
    struct FailingFile
    {
        MemoryFile file;
        bool fail = false;
        static size_t Read(void* context, uint64_t offset, void* buffer, size_t& count)
        {
            // The procedures are static and get their object back through the context pointer
            // passed to NewResFile.
            auto& self = *static_cast<FailingFile*>(context);
            if (self.fail)
                ThrowError(ErrorClass::File, 106);
            return MemoryFile::Read(&self.file, offset, buffer, count);
        }
        static uint64_t Size(void* context)
        {
            return MemoryFile::Size(&static_cast<FailingFile*>(context)->file);
        }
    } failing;
    failing.file.bytes = BuildResourceBytes({{icon, 400, "connect"}});
    ResFile* resources = NewResFile(FailingFile::Read, nullptr, FailingFile::Size, nullptr, nullptr,
                                    &failing, false);
    // Switched on only after opening, because opening reads through the same procedure.
    failing.fail = true;
    ExpectError(4, 106, [&] { LoadItem(resources, icon, 400); });
    failing.fail = false;
    // The same item loads normally once reading works, so the failed attempt left nothing behind.
    // The 7 bytes are "connect".
    Handle data = LoadItem(resources, icon, 400);
    EXPECT_EQ(UMemory::GetHandleSize(data), 7u);
    CloseResFile(resources);
}

TEST(AddingItems, AutomaticIdsSkipZeroAndTakenIds)
{
    ResFile* resources = NewResFile(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, true);
    ResItemEntry entry;
    entry.id = 2;
    AddItem(resources, icon, entry, false);

    // An entry with id 0 asks for an automatic id, which AddItem both returns and writes into the
    // entry.
    entry = {};
    EXPECT_EQ(AddItem(resources, icon, entry, false), 1);
    EXPECT_EQ(entry.id, 1);
    entry = {};
    EXPECT_EQ(AddItem(resources, icon, entry, false), 3); // 2 is taken

    // Moves the counter so that the next candidates are -1 and then 0, which covers the step
    // across zero.
    resources->lastAssignedId = -2;
    entry = {};
    EXPECT_EQ(AddItem(resources, icon, entry, false), -1);
    entry = {};
    EXPECT_EQ(AddItem(resources, icon, entry, false), 4); // after -1: 0 skipped, 1 to 3 taken

    // The last assigned id belongs to the file, not the type.
    entry = {};
    EXPECT_EQ(AddItem(resources, FourCharCode("PIXM"), entry, false), 5);
    CloseResFile(resources);
}

TEST(AddingItems, ExistingIdsNeedReplacing)
{
    ResFile* resources = NewResFile(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, true);
    ResItemEntry entry;
    entry.id = 9;
    AddItem(resources, icon, entry, false);
    ExpectError(6, 104, [&] { AddItem(resources, icon, entry, false); });
    entry.size = 0;
    // Replacing works here because nothing has loaded item 9, and it returns the id unchanged.
    EXPECT_EQ(AddItem(resources, icon, entry, true), 9);
    CloseResFile(resources);
}
