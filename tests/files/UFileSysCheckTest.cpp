/*
 * Builds a folder with a file, a folder and several symbolic links, then checks what NewFileRef
 * and Exists report about them. The main test walks a table: NewFileRef may return a reference,
 * return null or throw an SError, and each row says which of the three it expects. The kind comes
 * back through an out parameter and is compared after all three endings. The fixture's SetUp must
 * have made the entries first, since the table refers to them by name.
 */
#include "framework/data/SError.h"
#include "framework/data/UFileSys.h"
#include "tests/files/CountedText.h"
#include "tests/files/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace UFileSys;

namespace {

// A folder holding one of everything a check can find.
class PathCheck : public testing::Test
{
protected:
    void SetUp() override
    {
        WriteTextFile(m_folder / "file", "data");
        ASSERT_EQ(mkdir((m_folder / "folder").c_str(), 0700), 0);
        WriteTextFile(m_folder / "plain.lnk", "not a link");
        // The targets are relative names, which the system resolves from the folder holding the
        // link, so the links work wherever mkdtemp puts the folder.
        ASSERT_EQ(symlink("file", (m_folder / "file.lnk").c_str()), 0);
        // The upper-case suffix checks that shortcut names are matched without regard to case; the
        // table expects kind_ShortcutToFolder for it.
        ASSERT_EQ(symlink("folder", (m_folder / "folder.LNK").c_str()), 0);
        // The target is not created, so the link exists but leads nowhere.
        ASSERT_EQ(symlink("nowhere", (m_folder / "broken.lnk").c_str()), 0);
        // A name that is nothing but the suffix does not count as a shortcut name: the table
        // expects plain kind_File for it.
        ASSERT_EQ(symlink("file", (m_folder / ".lnk").c_str()), 0);
        ASSERT_EQ(symlink("file", (m_folder / "link-to-file").c_str()), 0);
        m_base = NewFileRefFromPath(m_folder.Path().data(), m_folder.Path().size());
    }
    // Runs before m_folder is destroyed, so the reference is released while its folder still
    // exists.
    void TearDown() override { DisposeFileRef(m_base); }

    TemporaryFolder m_folder;
    FileRef* m_base = nullptr;
};

// What one call should do: result picks the branch of the test that must be reached, and the other
// fields are compared there or after it.
struct Outcome
{
    enum Result
    {
        Made,
        Failed,
        Raised
    } result;
    // Expected for failed and raised outcomes too, because the kind must be reported even when no
    // reference is returned.
    int kind;
    // Looked at only when an error is caught; Made and Failed leave it at 0.
    int16_t errorId;
    std::string path; // relative to the test folder; "=" is the checked path itself
};

Outcome Made(int kind, const std::string& path = "=")
{
    return {Outcome::Made, kind, 0, path};
}
Outcome Failed(int kind)
{
    return {Outcome::Failed, kind, 0, ""};
}
Outcome Raised(int kind, int16_t errorId)
{
    return {Outcome::Raised, kind, errorId, ""};
}

struct Case
{
    const char* relative; // reaches names that the name rules would change, like ".lnk"
    const char* name;
    uint32_t flags;
    Outcome expected;
};

// The two sets test the same conditions with different consequences: an absent file raises error
// 103 with the first and gives a null reference with the second.
constexpr uint32_t dataFileFlags = chk_ResolveShortcut | chk_ErrorIfNotFile | chk_ErrorIfMissing;
constexpr uint32_t preferencesFlags = chk_ResolveShortcut | chk_FailIfNotFile | chk_FailIfMissing;

} // namespace

TEST_F(PathCheck, FlagsAndKinds)
{
    // The id raised for a missing item depends on the type asked for with it: 103 when a file is
    // wanted, 104 when a folder is wanted, 102 when neither is stated. A missing parent also
    // satisfies chk_FailIfMissing, but is reported as kind_NoParent.
    const Case cases[] = {
        {"", "absent", 0, Made(kind_Missing)},
        {"nosuch", "absent", 0, Made(kind_NoParent)},
        {"nosuch", "absent", chk_FailIfNoParent, Failed(kind_NoParent)},
        {"", "absent", chk_FailIfNoParent, Made(kind_Missing)},
        {"", "absent", chk_FailIfMissing, Failed(kind_Missing)},
        {"nosuch", "absent", chk_FailIfMissing, Failed(kind_NoParent)},
        {"", "absent", chk_ErrorIfMissing | chk_ErrorIfNotFile, Raised(kind_Missing, 103)},
        {"", "absent", chk_ErrorIfMissing | chk_FailIfNotFolder, Raised(kind_Missing, 104)},
        {"", "absent", chk_ErrorIfMissing, Raised(kind_Missing, 102)},
        {"", "absent", dataFileFlags, Raised(kind_Missing, 103)},
        {"", "absent", preferencesFlags, Failed(kind_Missing)},
        {"", "file", preferencesFlags, Made(kind_File)},
        {"", "folder", chk_FailIfNotFile, Failed(kind_Folder)},
        {"", "folder", chk_ErrorIfNotFile, Raised(kind_Folder, 124)},
        {"", "file", chk_ErrorIfNotFolder, Raised(kind_File, 125)},
        {"", "file", chk_FailIfNotFolder, Failed(kind_File)},
        {"", "folder", chk_ErrorIfNotFolder, Made(kind_Folder)},
        {"", "file", chk_FailIfExists, Failed(kind_File)},
        {"", "file", chk_ErrorIfExists, Raised(kind_File, 115)},
        {"", "broken.lnk", chk_ErrorIfExists, Raised(kind_BrokenShortcut, 115)},
        {"", "absent", chk_FailIfExists | chk_ErrorIfExists, Made(kind_Missing)},
        // Shortcuts seen without following them keep their own path.
        {"", "file.lnk", 0, Made(kind_ShortcutToFile)},
        {"", "folder.LNK", 0, Made(kind_ShortcutToFolder)},
        {"", "broken.lnk", 0, Made(kind_BrokenShortcut)},
        {"", "file.lnk", chk_FailIfNotFile, Failed(kind_ShortcutToFile)},
        // Followed shortcuts name their target.
        {"", "file.lnk", preferencesFlags, Made(kind_File, "file")},
        {"", "folder.LNK", chk_ResolveShortcut | chk_FailIfNotFolder, Made(kind_Folder, "folder")},
        {"", "broken.lnk", chk_ResolveShortcut, Raised(kind_BrokenShortcut, 128)},
        {"", "broken.lnk", preferencesFlags, Failed(kind_BrokenShortcut)},
        {"", "broken.lnk", dataFileFlags, Raised(kind_BrokenShortcut, 128)},
        // Only a link with a shortcut name is a shortcut; other links are simply followed.
        {".lnk", "", chk_ResolveShortcut, Made(kind_File)},
        {"", "link-to-file", 0, Made(kind_File)},
        {"", "plain.lnk", chk_ResolveShortcut, Made(kind_File)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.relative) + " | " + test.name + " | flags " +
                     std::to_string(test.flags));
        // The expected path is joined by hand, without the name conversions, so rows must use text
        // that NewFileRef leaves unchanged. An empty part adds no separator: "" and "file" give
        // folder/file, while "nosuch" and "absent" give folder/nosuch/absent.
        std::string checked = m_folder.Path();
        if (*test.relative)
            checked += std::string("/") + test.relative;
        if (*test.name)
            checked += std::string("/") + test.name;
        // Reset for each row, so a kind left by the previous row cannot satisfy the comparison at
        // the end.
        int kind = -1;
        try {
            FileRef* made = NewFileRef(m_base, CountedText(test.relative), CountedText(test.name),
                                       test.flags, &kind);
            if (made) {
                // EXPECT rather than ASSERT keeps the loop going after a mismatch and lets the
                // reference be disposed of.
                EXPECT_EQ(test.expected.result, Outcome::Made);
                std::string expectedPath =
                    test.expected.path == "=" ? checked : m_folder / test.expected.path;
                EXPECT_EQ(made->path, expectedPath);
                EXPECT_EQ(made->openFile, -1);
                DisposeFileRef(made);
            } else {
                EXPECT_EQ(test.expected.result, Outcome::Failed);
            }
        } catch (const SError& error) {
            EXPECT_EQ(test.expected.result, Outcome::Raised);
            EXPECT_EQ(error.errorClass, 4);
            EXPECT_EQ(error.id, test.expected.errorId);
        }
        // Placed after the try block so that it also covers calls that threw: the kind has to be
        // stored before the error is raised.
        EXPECT_EQ(kind, test.expected.kind);
    }
}

TEST_F(PathCheck, NoFlagsAndNoKindExamineNothing)
{
    // With no kind pointer and no flags there is nothing to find out, so even a missing parent
    // folder does not prevent a reference.
    FileRef* made = NewFileRef(m_base, CountedText("nosuch"), CountedText("absent"), 0);
    ASSERT_NE(made, nullptr);
    DisposeFileRef(made);
}

TEST_F(PathCheck, ExistsTellsFoldersFromFiles)
{
    struct Case
    {
        const char* name;
        bool exists;
        bool isFolder;
    };
    // Shortcuts are not followed here: broken.lnk exists although its target does not, and
    // folder.LNK is not a folder.
    const Case cases[] = {{"file", true, false},       {"folder", true, true},
                          {"absent", false, false},    {"broken.lnk", true, false},
                          {"folder.LNK", true, false}, {"link-to-file", true, false}};
    for (const Case& test : cases) {
        FileRef* reference = NewFileRef(m_base, nullptr, CountedText(test.name), 0);
        // Starts as the opposite of the expected answer, so the test passes only if Exists writes
        // it. For "absent" it starts true and must become false although the item does not exist.
        bool isFolder = !test.isFolder;
        EXPECT_EQ(Exists(reference, &isFolder), test.exists) << test.name;
        EXPECT_EQ(isFolder, test.isFolder) << test.name;
        DisposeFileRef(reference);
    }
    // A null reference is answered with false rather than an error, and the folder flag may be
    // left out.
    EXPECT_FALSE(Exists(nullptr));
}
