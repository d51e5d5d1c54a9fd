/*
 * Saves and loads raw preference bytes through the real file system, in a folder of each test's
 * own. The tests cover a first save, a replacement, a save that fails and a file that is too
 * large. Contents are plain byte lists, since this layer stores and returns them without decoding.
 */
#include "app/PreferencesFile.h"
#include "framework/data/SError.h"
#include "tests/files/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// The preferences folder follows XDG_CONFIG_HOME; each test gets a folder of its own.
class PreferencesFileTest : public testing::Test
{
protected:
    // Set before each test body, because the preferences path is looked up through this variable;
    // the 1 overwrites a value already there.
    void SetUp() override { setenv("XDG_CONFIG_HOME", m_home.Path().c_str(), 1); }
    std::string FilePath() const { return m_home / "quillboard/Quillboard Prefs"; }

    TemporaryFolder m_home;
};

const std::vector<uint8_t> s_old = {'Q', 'B', 'R', 'D', 0, 7, 'o', 'l', 'd'};
const std::vector<uint8_t> s_new = {'Q', 'B', 'R', 'D', 0, 7, 'n', 'e', 'w'};

std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

} // namespace

TEST_F(PreferencesFileTest, NoFileReadsAsNothingAndTheFirstSaveMakesTheFolder)
{
    EXPECT_FALSE(PreferencesFile::Read());
    PreferencesFile::Write(s_old);
    // The file is read here without PreferencesFile, so a fault shared by Write and Read can't
    // hide.
    EXPECT_EQ(Bytes(ReadTextFile(FilePath())), s_old);
    EXPECT_EQ(PreferencesFile::Read(), s_old);
}

TEST_F(PreferencesFileTest, SaveReplacesTheOldFileAndLeavesNoTemporaryFile)
{
    PreferencesFile::Write(s_old);
    PreferencesFile::Write(s_new);
    EXPECT_EQ(PreferencesFile::Read(), s_new);
    // One entry in the folder means that only the preferences file itself remains after the second
    // save.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_home / "quillboard"),
                            std::filesystem::directory_iterator()),
              1);
    // The file must be readable and writable by its owner and closed to everyone else, mode 0600.
    EXPECT_EQ(std::filesystem::status(FilePath()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(PreferencesFileTest, FailedSaveLeavesTheOldFileAsItWas)
{
    PreferencesFile::Write(s_old);
    // Something that cannot be removed holds the temporary file's place.
    std::filesystem::create_directories(m_home / "quillboard/Quillboard Prefs.new/inside");
    // The save has to fail before it touches the real file, which is why the old bytes can still
    // be read afterwards.
    EXPECT_THROW(PreferencesFile::Write(s_new), SError);
    EXPECT_EQ(PreferencesFile::Read(), s_old);
}

TEST_F(PreferencesFileTest, OversizedFileIsNotRead)
{
    std::filesystem::create_directories(m_home / "quillboard");
    // One byte over the limit gives no result, while 1110 bytes are returned whole, though neither
    // text starts with the signature.
    WriteTextFile(FilePath(), std::string(1111, 'x'));
    EXPECT_FALSE(PreferencesFile::Read());
    WriteTextFile(FilePath(), std::string(1110, 'x'));
    EXPECT_EQ(PreferencesFile::Read()->size(), 1110u);
}
