/*
 * Exercises the operations on file references against real files: creating, opening, reading,
 * writing, resizing, moving, replacing and deleting. The fixture makes references inside a
 * temporary folder and disposes of them after the test, so a test can fail midway without leaking
 * them. Results are checked both through the references and by reading the files directly.
 * Failures are compared by error class and id, where class 1 appears for misuse of a reference and
 * class 4 for conditions found in the file system.
 */
#include "framework/data/FourCharCode.h"
#include "framework/data/SError.h"
#include "framework/data/UFileSys.h"
#include "tests/files/CountedText.h"
#include "tests/files/TemporaryFolder.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace UFileSys;

namespace {

// Both modes let other openers read but not write, so two readers can share a file while a reader
// and a writer exclude each other.
constexpr uint8_t readSharedWithReaders = access_Read | share_ReadOnly;           // 0x21
constexpr uint8_t readWriteSharedWithReaders = access_ReadWrite | share_ReadOnly; // 0x23

// Runs the action and requires an SError with exactly this class and id. Returning normally is
// recorded as a failure; an exception of another type passes through to the test framework.
void ExpectError(int16_t errorClass, int16_t id, const std::function<void()>& action)
{
    try {
        action();
        ADD_FAILURE() << "expected error " << errorClass << "/" << id;
    } catch (const SError& error) {
        EXPECT_EQ(error.errorClass, errorClass);
        EXPECT_EQ(error.id, id);
    }
}

class FileOperations : public testing::Test
{
protected:
    void SetUp() override
    {
        m_base = NewFileRefFromPath(m_folder.Path().data(), m_folder.Path().size());
    }
    void TearDown() override
    {
        // Covers references that a test leaves open, as the sharing test does, and those it adds
        // to m_made itself.
        for (FileRef* reference : m_made)
            DisposeFileRef(reference);
        DisposeFileRef(m_base);
    }
    // Returns a new reference on every call, so two calls with the same name act as independent
    // openers of one file. The fixture owns the result, and tests must not dispose of it. The text
    // is used as a single name, so a path with folders in it cannot be given here.
    FileRef* Make(const std::string& name)
    {
        m_made.push_back(NewFileRef(m_base, nullptr, CountedText(name), 0));
        return m_made.back();
    }

    TemporaryFolder m_folder;
    FileRef* m_base = nullptr;
    std::vector<FileRef*> m_made;
};

} // namespace

TEST_F(FileOperations, CreateWriteReadAndResize)
{
    FileRef* file = Make("data");
    CreateNewFile(file, FourCharCode("Pref"), FourCharCode("QBRD"));
    EXPECT_EQ(GetSize(file), 0u);
    // Creating does not overwrite: the file from the call above is already there.
    ExpectError(4, 115, [&] { CreateNewFile(file, FourCharCode("Pref"), FourCharCode("QBRD")); });

    Open(file, readWriteSharedWithReaders);
    size_t count = 5;
    // Writing past the end of the empty file fills the gap with zeros: 3 zero bytes and 5
    // characters make the size 8.
    EXPECT_EQ(Write(file, 3, "hello", count), 5u);
    EXPECT_EQ(count, 5u);
    EXPECT_EQ(GetSize(file), 8u);

    char buffer[16] = {};
    count = sizeof buffer;
    // Asks for 16 bytes from offset 2 of 8, so 6 arrive, and count is changed from the space
    // offered to the number read.
    EXPECT_EQ(Read(file, 2, buffer, count), 6u);
    // The length is given explicitly because the expected text begins with a zero byte, which
    // would otherwise end it at once.
    EXPECT_EQ(std::string(buffer, count), std::string("\0hello", 6));
    // count has to be set again, since the previous call replaced it. Reading beyond the end gives
    // 0 bytes and no error.
    count = 4;
    EXPECT_EQ(Read(file, 100, buffer, count), 0u);

    // Cutting to 5 keeps three zeros and "he". Growing to 12 then adds 7 zeros; the characters cut
    // off do not come back.
    SetSize(file, 5);
    EXPECT_EQ(GetSize(file), 5u);
    SetSize(file, 12);
    Close(file);
    EXPECT_EQ(ReadTextFile(m_folder / "data"), std::string("\0\0\0he\0\0\0\0\0\0\0", 12));
}

TEST_F(FileOperations, GetSizeOfAClosedReferenceLeavesItClosed)
{
    WriteTextFile(m_folder / "f", "12345");
    FileRef* file = Make("f");
    EXPECT_EQ(GetSize(file), 5u);
    EXPECT_EQ(file->openFile, -1);
    ExpectError(4, 103, [&] { GetSize(Make("absent")); });
}

TEST_F(FileOperations, MisuseIsRaised)
{
    WriteTextFile(m_folder / "f", "x");
    FileRef* file = Make("f");
    char buffer[4];
    size_t count = 1;
    // A reference that has not been opened gives 1/3 for reading, writing and resizing alike,
    // while a null reference gives 1/2.
    ExpectError(1, 3, [&] { Read(file, 0, buffer, count); });
    ExpectError(1, 3, [&] { Write(file, 0, buffer, count); });
    ExpectError(1, 3, [&] { SetSize(file, 0); });
    ExpectError(1, 2, [&] { Read(nullptr, 0, buffer, count); });
    Open(file, readSharedWithReaders);
    // The sharing modes would allow a second reader, but one reference can hold only one open
    // file.
    ExpectError(1, 3, [&] { Open(file, readSharedWithReaders); });
    ExpectError(4, 116, [&] { Delete(file); });
    Close(file);
    // Closing an already closed reference or a null one does nothing, so cleanup code need not
    // keep track.
    Close(file);
    Close(nullptr);
}

TEST_F(FileOperations, OpenFailuresAreMapped)
{
    ASSERT_EQ(mkdir((m_folder / "folder").c_str(), 0700), 0);
    ExpectError(4, 103, [&] { Open(Make("absent"), readSharedWithReaders); });
    ExpectError(4, 117, [&] { Open(Make("folder"), readSharedWithReaders); });
    // Built directly because the missing part is the parent folder, which Make cannot express. It
    // is reported with the same id as a missing file.
    FileRef* deep = NewFileRef(m_base, CountedText("absent"), CountedText("x"), 0);
    m_made.push_back(deep);
    ExpectError(4, 103, [&] { Open(deep, readSharedWithReaders); });
    EXPECT_EQ(Make("absent")->openFile, -1);
}

TEST_F(FileOperations, SharingModesBindOtherOpeners)
{
    WriteTextFile(m_folder / "f", "shared");
    FileRef* reader = Make("f");
    FileRef* secondReader = Make("f");
    FileRef* writer = Make("f");
    Open(reader, readSharedWithReaders);
    Open(secondReader, readSharedWithReaders);
    // The open readers share the file for reading only, so a writer is refused until both have
    // closed.
    ExpectError(4, 116, [&] { Open(writer, readWriteSharedWithReaders); });
    Close(reader);
    Close(secondReader);

    Open(writer, readWriteSharedWithReaders);
    ExpectError(4, 116, [&] { Open(reader, readSharedWithReaders); });
    EXPECT_EQ(GetSize(reader), 6u); // others may read: a size query still works
    // Works beside the open writer because the two agree in both directions: the writer lets
    // others read, and this reader lets others write.
    Open(reader, access_Read | share_ReadWrite);
}

TEST_F(FileOperations, DeleteIgnoresWhatIsNotThere)
{
    WriteTextFile(m_folder / "f", "x");
    Delete(Make("f"));
    EXPECT_FALSE(Exists(Make("f")));
    // The file is already gone, and below even its folder is missing; neither raises an error.
    Delete(Make("f"));
    m_made.push_back(NewFileRef(m_base, CountedText("absent"), CountedText("x"), 0));
    Delete(m_made.back());
}

TEST_F(FileOperations, DeleteRemovesAShortcutNotItsTarget)
{
    WriteTextFile(m_folder / "target", "x");
    ASSERT_EQ(symlink("target", (m_folder / "s.lnk").c_str()), 0);
    Delete(Make("s.lnk"));
    EXPECT_TRUE(Exists(Make("target")));
    EXPECT_FALSE(Exists(Make("s.lnk")));
}

TEST_F(FileOperations, MoveNeverReplacesAndKeepsTheReferenceOnFailure)
{
    ASSERT_EQ(mkdir((m_folder / "sub").c_str(), 0700), 0);
    WriteTextFile(m_folder / "a", "first");
    WriteTextFile(m_folder / "sub/taken", "second");
    FileRef* file = Make("a");
    FileRef* sub = Make("sub");

    // The name is taken, so nothing may change: the reference keeps its old path and the file in
    // the way keeps its contents.
    ExpectError(4, 115, [&] { Move(file, sub, CountedText("taken")); });
    EXPECT_EQ(file->path, m_folder / "a");
    EXPECT_EQ(ReadTextFile(m_folder / "sub/taken"), "second");

    // The new name passes through the name rules: the leading dot and the slash each become a
    // dash, so ".b/c" turns into "-b-c". The reference then follows the file to its new path.
    Move(file, sub, CountedText(".b/c"));
    EXPECT_EQ(file->path, m_folder / "sub/-b-c");
    EXPECT_EQ(ReadTextFile(file->path), "first");

    FileRef* destination = Make("moved");
    // Without a name, the destination is the complete new location and not a folder to move into.
    Move(file, destination, nullptr);
    EXPECT_EQ(file->path, m_folder / "moved");
    EXPECT_EQ(ReadTextFile(m_folder / "moved"), "first");
}

TEST_F(FileOperations, CreatingInThePreferencesFolderMakesIt)
{
    // Points the preferences folder into the test's own folder, so the user's real settings are
    // not touched.
    setenv("XDG_CONFIG_HOME", (m_folder / "config").c_str(), 1);
    FileRef* preferences =
        NewFileRef(folder_Preferences, nullptr, CountedText("Quillboard Prefs"), 0);
    m_made.push_back(preferences);
    EXPECT_EQ(preferences->path, m_folder / "config/quillboard/Quillboard Prefs");
    // Neither config nor quillboard exists yet; creating the file has to make both of them first.
    CreateNewFile(preferences, FourCharCode("Pref"), FourCharCode("QBRD"));
    EXPECT_TRUE(Exists(preferences));
    unsetenv("XDG_CONFIG_HOME");

    // Elsewhere a missing folder is the caller's error, as always.
    FileRef* elsewhere = NewFileRef(m_base, CountedText("absent"), CountedText("x"), 0);
    m_made.push_back(elsewhere);
    ExpectError(4, 103,
                [&] { CreateNewFile(elsewhere, FourCharCode("Pref"), FourCharCode("QBRD")); });
}

TEST_F(FileOperations, ReplaceTakesTheTargetsPlaceAndLeavesNoTemporaryBehind)
{
    WriteTextFile(m_folder / "prefs", "old");
    WriteTextFile(m_folder / "prefs.new", "new");
    FileRef* target = Make("prefs");
    FileRef* replacement = Make("prefs.new");
    // The old contents of the target are lost. Afterwards both references name the same path,
    // since the replacement takes over the target's.
    Replace(replacement, target);
    EXPECT_EQ(ReadTextFile(m_folder / "prefs"), "new");
    EXPECT_FALSE(Exists(Make("prefs.new")));
    EXPECT_EQ(replacement->path, target->path);
}

TEST_F(FileOperations, ReplaceRefusesAnOpenFile)
{
    WriteTextFile(m_folder / "open", "x");
    FileRef* file = Make("open");
    Open(file, readSharedWithReaders);
    // The open source is enough for the refusal; the target does not even exist.
    ExpectError(4, 116, [&] { Replace(file, Make("other")); });
    Close(file);
}

TEST_F(FileOperations, RestrictToOwnerLeavesOthersNoAccess)
{
    FileRef* file = Make("secret");
    CreateNewFile(file, FourCharCode("Pref"), FourCharCode("QBRD"));
    Open(file, readWriteSharedWithReaders);
    RestrictToOwner(file);
    Flush(file);
    Close(file);
    struct stat status;
    ASSERT_EQ(stat((m_folder / "secret").c_str(), &status), 0);
    // The mask drops the file type bits from the mode and leaves the permissions: read and write
    // for the owner, nothing for the group or others.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}
