/*
 * Runs the project's CMake install once into a fresh temporary folder and inspects what landed
 * there. The suite setup keeps the prefix, the install log and the exit status in static members
 * that the tests share, and teardown deletes the folder. SetUp checks the status before each test,
 * so a failed install shows its log instead of a string of missing files. The tests then look at
 * files, link and icon sizes, start the program through its link, and pass the desktop entry and
 * manual page to the system's own tools.
 */
#include "tests/install/ShellCommand.h"
#include "tests/support/ProgramUnderTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Width and height from a PNG's header chunk.
std::pair<uint32_t, uint32_t> PngSize(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    // Zero-filled, so a missing or truncated file gives zeros for the bytes not read and fails the
    // size comparison.
    unsigned char header[24] = {};
    file.read(reinterpret_cast<char*>(header), sizeof header);
    auto big32 = [&](int at) {
        // Each byte is widened before its shift; as a promoted int, a byte of 0x80 or more would
        // run into the sign bit at 24. The bytes 0, 0, 0, 128 give 128.
        return uint32_t(header[at]) << 24 | uint32_t(header[at + 1]) << 16 |
               uint32_t(header[at + 2]) << 8 | header[at + 3];
    };
    // An 8-byte signature and the first chunk's 4-byte length and 4-byte type come first, so the
    // width starts at byte 16 and the height at byte 20.
    return {big32(16), big32(20)};
}

// One installation into a temporary prefix, shared by the tests of this file.
class InstalledLayout : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // mkdtemp overwrites the X's in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/qb-install-XXXXXX";
        s_prefix = mkdtemp(pattern);
        s_log = RunShell(std::string(QB_CMAKE_COMMAND) + " --install '" + QB_BINARY_DIR +
                             "' --prefix '" + s_prefix.string() + "'",
                         s_status);
    }
    static void TearDownTestSuite() { fs::remove_all(s_prefix); }

    // A fatal failure in SetUp keeps the test body from running.
    void SetUp() override { ASSERT_EQ(s_status, 0) << s_log; }

    static fs::path s_prefix;
    static std::string s_log;
    static int s_status;
};

fs::path InstalledLayout::s_prefix;
std::string InstalledLayout::s_log;
int InstalledLayout::s_status = -1;

TEST_F(InstalledLayout, PutsEveryFileInItsPlaceAndTheLinkedProgramFindsItsDataFile)
{
    EXPECT_TRUE(fs::is_regular_file(s_prefix / "lib/quillboard/quillboard"));
    EXPECT_TRUE(fs::is_regular_file(s_prefix / "lib/quillboard/Quillbrd.dat"));
    // Fatal, because read_symlink throws when the path is not a link. It returns the stored text
    // unresolved, so the next check also proves that the link is relative and survives moving the
    // prefix.
    ASSERT_TRUE(fs::is_symlink(s_prefix / "bin/quillboard"));
    EXPECT_EQ(fs::read_symlink(s_prefix / "bin/quillboard"), "../lib/quillboard/quillboard");
    EXPECT_TRUE(fs::is_regular_file(s_prefix / "share/applications/quillboard.desktop"));
    EXPECT_TRUE(fs::is_regular_file(s_prefix / "share/man/man1/quillboard.1"));
    for (uint32_t size : {16u, 32u, 48u, 128u}) {
        std::string sized = std::to_string(size) + "x" + std::to_string(size);
        fs::path icon = s_prefix / "share/icons/hicolor" / sized / "apps/quillboard.png";
        ASSERT_TRUE(fs::is_regular_file(icon)) << icon;
        EXPECT_EQ(PngSize(icon), std::make_pair(size, size)) << icon;
    }

    // Started through the link, from another folder, the program still opens its data file.
    ProgramUnderTest program({}, (s_prefix / "bin/quillboard").string());
    EXPECT_EQ(program.Request("state").substr(0, 4), "ok {");
    EXPECT_EQ(program.Request("quit"), "ok");
    EXPECT_EQ(program.WaitForExit(), 0);
}

TEST_F(InstalledLayout, TheDesktopEntryValidates)
{
    if (!HasCommand("desktop-file-validate"))
        GTEST_SKIP() << "desktop-file-validate is not installed (Debian: desktop-file-utils)";
    int status = 0;
    std::string output =
        RunShell("desktop-file-validate '" +
                     (s_prefix / "share/applications/quillboard.desktop").string() + "'",
                 status);
    // The output is compared as well as the status, so a message printed along with a zero exit
    // status still fails.
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output, "");
}

TEST_F(InstalledLayout, TheManualPageRendersWithoutWarnings)
{
    if (!HasCommand("man"))
        GTEST_SKIP() << "man is not installed (Debian: man-db)";
    int status = 0;
    std::string page = (s_prefix / "share/man/man1/quillboard.1").string();
    std::string warnings =
        RunShell("MANWIDTH=80 man --warnings -l '" + page + "' 2>&1 >/dev/null", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(warnings, "");
    std::string text = RunShell("MANWIDTH=80 man -l '" + page + "' 2>/dev/null", status);
    for (const char* part : {"OPTIONS", "AUTOMATION", "FILES", "EXIT STATUS", "--control",
                             "snapshot-canvas", "Quillbrd.dat"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
}

} // namespace
