/*
 * Checks the search across several open resource files, the helpers that load through it, and
 * opening a real file from disk. The fixture puts two in-memory files in a known order, and the
 * tests see which one answers for an item. The disk tests write a file beside the test program,
 * open it by name and compare the number of open descriptors before and after, so a descriptor
 * left open shows up on both the success and the failure path.
 */
#include "framework/data/URez.h"
#include "tests/files/CountedText.h"
#include "tests/rez/ErrorExpectation.h"
#include "tests/rez/MemoryResourceFile.h"

#include <dirent.h>
#include <fstream>
#include <unistd.h>

using namespace URez;

namespace {

constexpr ResType icon = FourCharCode("ICON");

std::string TextOf(Handle data)
{
    std::string text(UMemory::GetHandleSize(data), '\0');
    UMemory::ReadFromHandle(data, 0, text.data(), static_cast<uint32_t>(text.size()));
    return text;
}

// Two files that both hold ICON 400, each with one item of its own.
class SearchOrder : public testing::Test
{
protected:
    void SetUp() override
    {
        m_back.bytes = BuildResourceBytes({{icon, 400, "back"}, {icon, 500, "only back"}});
        m_front.bytes = BuildResourceBytes({{icon, 400, "front"}, {icon, 600, "only front"}});
        m_backFile = m_back.Open();
        m_frontFile = m_front.Open();
        // The file named last is searched first, so these two calls must stay in this order for
        // m_frontFile to win.
        UseResFileFirst(m_backFile);
        UseResFileFirst(m_frontFile);
    }
    void TearDown() override
    {
        CloseResFile(m_frontFile);
        CloseResFile(m_backFile);
    }

    MemoryFile m_back, m_front;
    ResFile* m_backFile = nullptr;
    ResFile* m_frontFile = nullptr;
};

} // namespace

TEST_F(SearchOrder, FrontFileWins)
{
    EXPECT_EQ(FindResFile(icon, 400), m_frontFile);
    EXPECT_EQ(FindResFile(icon, 500), m_backFile);
    EXPECT_EQ(FindResFile(icon, 700), nullptr);
    // Moves a file that is already in the order to its head. The other file stays behind it and
    // still answers for id 600.
    UseResFileFirst(m_backFile);
    EXPECT_EQ(FindResFile(icon, 400), m_backFile);
    EXPECT_EQ(FindResFile(icon, 600), m_frontFile);
}

TEST_F(SearchOrder, ClosedFilesLeaveTheOrder)
{
    CloseResFile(m_frontFile);
    // Cleared because TearDown closes m_frontFile again, and the old pointer is no longer valid.
    m_frontFile = nullptr;
    EXPECT_EQ(FindResFile(icon, 400), m_backFile);
    EXPECT_EQ(FindResFile(icon, 600), nullptr);
}

TEST_F(SearchOrder, LoadItemIntoFillsReleasesAndClears)
{
    ResourceRef reference;
    Handle front = LoadItemInto(reference, icon, 400);
    EXPECT_EQ(TextOf(front), "front");
    EXPECT_EQ(reference.file, m_frontFile);
    EXPECT_EQ(reference.data, front);
    EXPECT_EQ(reference.type, icon);
    EXPECT_EQ(reference.id, 400);

    // Loading the item it already holds keeps exactly one hold.
    EXPECT_EQ(LoadItemInto(reference, icon, 400), front);
    ResItemEntry replacement;
    replacement.id = 400;
    ExpectError(6, 103, [&] { AddItem(m_frontFile, icon, replacement, true); });

    // A failed lookup still releases what the reference held and resets its fields.
    EXPECT_EQ(LoadItemInto(reference, icon, 999), nullptr);
    EXPECT_EQ(reference.file, nullptr);
    EXPECT_EQ(reference.data, nullptr);
    EXPECT_EQ(reference.id, 0);
    // Goes through after a single release, which shows that loading the same item twice had not
    // added a second hold.
    AddItem(m_frontFile, icon, replacement, true); // released: replacing is allowed again
}

TEST_F(SearchOrder, IconsLoadAndDispose)
{
    EXPECT_EQ(LoadIcon(999), nullptr);
    IconRecord* record = LoadIcon(500);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(TextOf(record->item.data), "only back");
    DisposeIcon(record);
    DisposeIcon(nullptr);
    ResItemEntry replacement;
    replacement.id = 500;
    // Would throw if DisposeIcon had left its hold on the item.
    AddItem(m_backFile, icon, replacement, true);
}

namespace {

int OpenDescriptorCount()
{
    // The count includes the "." and ".." entries and the descriptor opendir itself uses. That
    // surplus is the same on each call, so only differences between two counts mean anything.
    int count = 0;
    DIR* folder = opendir("/proc/self/fd");
    while (readdir(folder))
        ++count;
    closedir(folder);
    return count;
}

void WriteBytes(const std::string& path, const FileBytes& bytes)
{
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the caller opens the file.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

std::string ProgramFolder()
{
    char path[4096];
    // readlink adds no terminating zero, so the text is built from the returned length; a failure,
    // -1, gives an empty string.
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string text(path, static_cast<size_t>(length > 0 ? length : 0));
    return text.substr(0, text.rfind('/'));
}

} // namespace

TEST(OpenResFile, MissingDataFileRaisesFileNotFound)
{
    ExpectError(4, 103, [] { OpenResFile(CountedText("no such data file.dat")); });
}

TEST(OpenResFile, OpensFromTheProgramFolderAndClosesItsFile)
{
    // The process id keeps test programs running at the same time from sharing a file.
    const std::string name = "qb-test-resources-" + std::to_string(getpid()) + ".dat";
    const std::string path = ProgramFolder() + "/" + name;
    FileBytes bytes = BuildResourceBytes({{icon, 2000, "pencil"}});
    WriteBytes(path, bytes);

    int descriptorsBefore = OpenDescriptorCount();
    ResFile* resources = OpenResFile(CountedText(name));
    // OpenResFile has already put the file into the search order; no UseResFileFirst call is
    // needed.
    EXPECT_EQ(FindResFile(icon, 2000), resources);
    // This hold is never released, and closing the file must cope with that.
    EXPECT_EQ(TextOf(LoadItem(resources, icon, 2000)), "pencil");
    CloseResFile(resources);
    EXPECT_EQ(OpenDescriptorCount(), descriptorsBefore);
    EXPECT_EQ(FindResFile(icon, 2000), nullptr);

    Put32(bytes, 28, 0x1000); // the map lies past the end
    WriteBytes(path, bytes);
    descriptorsBefore = OpenDescriptorCount();
    // The file itself opens before its map is found to be bad, so the error path has to close the
    // descriptor again.
    ExpectError(6, 102, [&] { OpenResFile(CountedText(name)); });
    EXPECT_EQ(OpenDescriptorCount(), descriptorsBefore);
    unlink(path.c_str());
}
