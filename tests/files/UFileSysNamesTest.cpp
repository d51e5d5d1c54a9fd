/*
 * Checks how a folder, a relative path and a name are put together into the path of a FileRef.
 * Most tests go through PathOf, which passes no flags, so the folders named need not exist. The
 * standard folders depend on environment variables, which that test sets step by step, so the
 * order of its lines matters.
 */
#include "framework/data/SError.h"
#include "framework/data/UFileSys.h"
#include "tests/files/CountedText.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

using namespace UFileSys;

namespace {

// Lets a unique_ptr release references through DisposeFileRef, even when a check ends the test
// early.
struct RefDeleter
{
    void operator()(FileRef* reference) const { DisposeFileRef(reference); }
};
using OwnedRef = std::unique_ptr<FileRef, RefDeleter>;

// Copies the path out before the temporary reference is disposed of; a null result becomes
// "(none)", so it shows up as a mismatch instead of a crash.
std::string PathOf(FileFolder folder, const uint8_t* relative, const uint8_t* name)
{
    OwnedRef reference(NewFileRef(folder, relative, name, 0));
    return reference ? reference->path : "(none)";
}

} // namespace

TEST(FileNames, RootAndOneLetterNameGiveADoubledSeparator)
{
    // The root's own path already ends in a slash and another is added before the name.
    EXPECT_EQ(PathOf(folder_Root, nullptr, CountedText("x")), "//x");
}

TEST(FileNames, RelativePathAndNameConversions)
{
    struct Case
    {
        const char* relative;
        const char* name;
        const char* expected;
    };
    // A carriage return separates folders in the relative path. One at either end is dropped, but
    // a doubled one in the middle leaves an empty part, as in "/base/a//b". Slashes inside a part
    // become dashes. A leading dot becomes a dash in the name but stays in the relative path.
    const Case cases[] = {
        {"\r", "n", "/base/n"},
        {"\r\r", "n", "/base/n"},
        {"", "", "/base"},
        {"a\rb", "n", "/base/a/b/n"},
        {"\ra\rb\r", "n", "/base/a/b/n"},
        {"a/b\rc", "n", "/base/a-b/c/n"},
        {"a\r\rb", "", "/base/a//b"},
        {"", ".hid/den/x", "/base/-hid-den-x"},
        {"", "..", "/base/-."},
        {"", "a.b", "/base/a.b"},
        {".dot", "n", "/base/.dot/n"},
    };
    OwnedRef base(NewFileRefFromPath("/base", 5));
    for (const Case& test : cases)
        EXPECT_EQ(PathOf(base.get(), CountedText(test.relative), CountedText(test.name)),
                  test.expected)
            << "relative \"" << test.relative << "\" name \"" << test.name << "\"";
}

TEST(FileNames, MissingFolderReferenceRaisesMissingObject)
{
    try {
        // The cast selects the overload that takes a folder reference.
        NewFileRef(static_cast<const FileRef*>(nullptr), nullptr, CountedText("x"), 0);
        FAIL() << "no error";
    } catch (const SError& error) {
        EXPECT_EQ(error.errorClass, 1);
        EXPECT_EQ(error.id, 2);
    }
}

TEST(FileNames, StandardFolders)
{
    char program[4096];
    ssize_t length = readlink("/proc/self/exe", program, sizeof program);
    ASSERT_GT(length, 0);
    // readlink does not end its text with a zero, so the string is made from the returned length.
    std::string programPath(program, static_cast<size_t>(length));
    EXPECT_EQ(PathOf(folder_Program, nullptr, CountedText("Quillbrd.dat")),
              programPath.substr(0, programPath.rfind('/')) + "/Quillbrd.dat");

    setenv("TMPDIR", "/scratch", 1);
    // The doubled slash shows that the temporary folder's path already ends in a separator when
    // the name is added.
    EXPECT_EQ(PathOf(folder_Temporary, nullptr, CountedText("t")), "/scratch//t");
    unsetenv("TMPDIR");
    EXPECT_EQ(PathOf(folder_Temporary, nullptr, CountedText("t")), "/tmp//t");

    setenv("XDG_CONFIG_HOME", "/config", 1);
    EXPECT_EQ(PathOf(folder_Preferences, nullptr, CountedText("P")), "/config/quillboard/P");
    // Only an absolute path is accepted from this variable; otherwise the folder falls back to
    // .config under HOME.
    setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
    const char* home = std::getenv("HOME");
    // Copied because the text getenv points to may change once setenv replaces the variable.
    std::string savedHome = home ? home : "";
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(PathOf(folder_Preferences, nullptr, CountedText("P")),
              "/home/someone/.config/quillboard/P");
    unsetenv("XDG_CONFIG_HOME");
    if (home)
        setenv("HOME", savedHome.c_str(), 1);
}

TEST(FileNames, ReferenceFromPathKeepsThePathExactly)
{
    // The 12 is the length of the text, with the escaped backslash counted once. Dots and
    // backslashes stay as they are, unlike in names passed to NewFileRef.
    OwnedRef reference(NewFileRefFromPath("/a/.b\\c/../d", 12));
    EXPECT_EQ(reference->path, "/a/.b\\c/../d");
    EXPECT_EQ(reference->openFile, -1);
}
