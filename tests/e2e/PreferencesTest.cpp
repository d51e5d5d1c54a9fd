/*
 * Runs the program against a throwaway configuration folder and checks what it takes from the
 * preferences file at start and what it leaves there when it ends. A test plants an encoded
 * record, or nothing, or an obstacle, then starts a copy and drives it with text requests. Results
 * are read from the copy's replies while it lives, and what it saved is read only after
 * WaitForExit, since ending the copy is what writes the file.
 */
#include "app/PreferenceRecord.h"
#include "tests/files/TemporaryFolder.h"
#include "tests/support/GroupCopies.h"
#include "tests/support/JsonText.h"
#include "tests/support/WirePeer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

namespace {

// A configuration folder that outlives the copies run in it.
class PreferencesAcrossRuns : public testing::Test
{
protected:
    std::string FilePath() const { return m_home / "quillboard/Quillboard Prefs"; }
    // The folder has to be made first, as a new home does not hold it yet. The bytes go into a
    // string by range, not as a C string, so zero bytes in the encoding survive.
    void WriteFile(const PreferenceRecord& record)
    {
        std::filesystem::create_directories(m_home / "quillboard");
        std::vector<uint8_t> bytes = EncodePreferences(record);
        WriteTextFile(FilePath(), std::string(bytes.begin(), bytes.end()));
    }
    // Each copy gets the same listen address, so runs in one test have to follow one another: the
    // earlier one is ended before the next starts.
    std::unique_ptr<ProgramUnderTest> Run()
    {
        return std::make_unique<ProgramUnderTest>(
            ProgramUnderTest::ConfigurationHome{m_home.Path()},
            std::vector<std::string>{"--listen-address", CopyAddress(1)});
    }

    TemporaryFolder m_home;
};

PreferenceRecord Stored()
{
    PreferenceRecord record;
    record.toolsWindow = {12, 14};
    record.whiteboardWindow = {90, 60};
    record.paletteWindow = {500, 70};
    record.toolBarWindow = {480, 215};
    record.chatWindow = {200, 150, 500, 300};
    record.sprayRadius = 10;
    record.sprayFlow = 10;
    record.maxGuests = 4;
    record.chatBackground = {0xFFFF, 0xFFFF, 0xFFFF};
    record.chatFontSize = 10;
    record.userName = "Ann";
    record.playSounds = true;
    record.askBeforeErasing = true;
    record.askBeforeRedirecting = false;
    // 0x1B is 27 in decimal, the number the joining guest reports as its own privileges. It
    // differs from the default 31 by the bit worth 4, so the stored value can be told from the
    // default.
    record.defaultIncomingPrivileges = 0x1B;
    record.incomingRedirectPolicy = 2;
    return record;
}

} // namespace

TEST_F(PreferencesAcrossRuns, ReadAtStartAndSavedWhenStoppedBySigterm)
{
    WriteFile(Stored());
    std::string written = ReadTextFile(FilePath());
    {
        auto first = Run();
        std::string state = first->Request("state");
        EXPECT_NE(state.find("\"userName\":\"Ann\""), std::string::npos) << state;
        EXPECT_NE(Section(state, "entries").find("\"name\":\"Ann\""), std::string::npos);
        std::string windows = first->Request("windows");
        EXPECT_NE(windows.find("\"title\":\"Quillboard\",\"kind\":\"document\",\"visible\":true,"
                               "\"x\":90,\"y\":60"),
                  std::string::npos)
            << windows;
        // A guest that joins gets the stored default privileges.
        auto guest = StartCopy(2);
        ASSERT_EQ(guest->Request("connect " + CopyAddress(1)), "ok");
        EXPECT_TRUE(WaitForState(*guest, [](const std::string& s) {
            return s.find("\"ownPrivileges\":27") != std::string::npos;
        })) << guest->Request("state");
        guest.reset();
        // With the old file gone, the comparison below can succeed only if the stopped copy wrote
        // a new one.
        std::filesystem::remove(FilePath());
        first->Signal(SIGTERM);
        EXPECT_EQ(first->WaitForExit(), 0);
    }
    EXPECT_EQ(ReadTextFile(FilePath()), written);

    auto second = Run();
    EXPECT_NE(second->Request("state").find("\"userName\":\"Ann\""), std::string::npos);
    second->Signal(SIGINT);
    EXPECT_EQ(second->WaitForExit(), 0);
    EXPECT_EQ(ReadTextFile(FilePath()), written);
}

TEST_F(PreferencesAcrossRuns, QuittingWithoutAFileWritesTheDefaults)
{
    auto run = Run();
    ASSERT_EQ(run->Request("quit"), "ok");
    EXPECT_EQ(run->WaitForExit(), 0);
    std::string saved = ReadTextFile(FilePath());
    PreferenceRecord read;
    ASSERT_TRUE(
        DecodePreferences(reinterpret_cast<const uint8_t*>(saved.data()), saved.size(), read));
    EXPECT_EQ(read.userName, "(unnamed)");
    EXPECT_EQ(read.whiteboardWindow, (PreferenceRecord::Corner{70, 50}));
    EXPECT_EQ(read.paletteWindow, (PreferenceRecord::Corner{480, 50}));
    EXPECT_EQ(read.toolBarWindow, (PreferenceRecord::Corner{480, 215}));
    EXPECT_EQ(read.chatWindow, (PreferenceRecord::Bounds{200, 150, 500, 300}));
    EXPECT_FALSE(read.chatShown);
    EXPECT_EQ(read.maxGuests, 4u);
    EXPECT_EQ(read.defaultIncomingPrivileges, 31u);
    EXPECT_TRUE(read.askBeforeErasing);
    EXPECT_TRUE(read.askBeforeRedirecting);
    EXPECT_EQ(read.sprayFlow, 10);
}

// Control makes the chosen colour the chat's background as well, Alt its text colour; both are
// kept in the preferences.
TEST_F(PreferencesAcrossRuns, PaletteClicksWithControlAndAltColourTheChat)
{
    auto run = Run();
    std::string windows = run->Request("windows");
    // The palette is picked out by its size: 3 pixels of edge and nine swatches of 15 make 138.
    // The text is then cut from the opening brace of its object up to the width, which works
    // because x and y come before w.
    size_t at = windows.find("\"w\":138,\"h\":138");
    std::string palette = windows.substr(windows.rfind('{', at), at - windows.rfind('{', at));
    int x = NumberField(palette, "x").value_or(0), y = NumberField(palette, "y").value_or(0);
    // Swatches lie in rows of nine, 15 pixels apart, 3 in from the edge.
    auto swatch = [&](int index) {
        // The 10 is the edge of 3 plus 7, about the middle of a 15 pixel step. Swatch 45 is column
        // 0 of row 5, so it is clicked at x + 10, y + 85; swatch 20 is column 2 of row 2, at x +
        // 40, y + 40.
        return std::to_string(x + 10 + (index % 9) * 15) + " " +
               std::to_string(y + 10 + (index / 9) * 15);
    };
    ASSERT_EQ(run->Request("click " + swatch(45) + " ctrl"), "ok");
    ASSERT_EQ(run->Request("idle"), "ok");
    // Taken now because the later clicks can change the tool's colour, while the saved background
    // must still match the colour picked with Control.
    std::string background = run->Request("state");
    ASSERT_EQ(run->Request("click " + swatch(20) + " alt"), "ok");
    ASSERT_EQ(run->Request("click " + swatch(30)), "ok");
    ASSERT_EQ(run->Request("quit"), "ok");
    EXPECT_EQ(run->WaitForExit(), 0);
    std::string saved = ReadTextFile(FilePath());
    PreferenceRecord read;
    ASSERT_TRUE(
        DecodePreferences(reinterpret_cast<const uint8_t*>(saved.data()), saved.size(), read));
    // Searching from the tool key onwards skips any colour listed earlier. The key, its colon and
    // the quotes up to the value are 10 characters long, and the six hex digits follow them.
    size_t colour = background.find("\"colour\":\"", background.find("\"tool\":"));
    std::string chosen = background.substr(colour + 10, 6);
    char expected[8];
    // Stored channels have 16 bits and the state shows 8, so only the high byte is compared:
    // 0xFFFF becomes FF.
    std::snprintf(expected, sizeof expected, "%02X%02X%02X", read.chatBackground.red >> 8,
                  read.chatBackground.green >> 8, read.chatBackground.blue >> 8);
    EXPECT_EQ(chosen, expected);
    EXPECT_NE(read.chatBackground, (PreferenceRecord::Colour{0xFFFF, 0xFFFF, 0xFFFF}));
    EXPECT_NE(read.chatText, (PreferenceRecord::Colour{0, 0, 0}));
    EXPECT_NE(read.chatText, read.chatBackground);
}

// The spray dialog shows the stored radius and flow, so its OK keeps them on the canvas.
TEST_F(PreferencesAcrossRuns, TheSprayDialogShowsTheStoredOptions)
{
    PreferenceRecord record = Stored();
    record.sprayRadius = 25;
    record.sprayFlow = 40;
    WriteFile(record);
    auto copy = Run();
    EXPECT_EQ(NumberField(copy->Request("state"), "sprayRadius"), 25);
    std::string windows = copy->Request("windows");
    size_t at = windows.find("\"w\":48,\"h\":224");
    ASSERT_NE(at, std::string::npos) << windows;
    std::string tools = windows.substr(windows.rfind('{', at), at);
    int x = NumberField(tools, "x").value_or(0), y = NumberField(tools, "y").value_or(0);
    ASSERT_EQ(copy->Request("dclick " + std::to_string(x + 12) + " " + std::to_string(y + 56)),
              "ok");
    std::string state = copy->Request("state");
    // The quotes around the numbers match text, as in the dialog's fields, and not a bare number
    // such as the one under sprayRadius.
    EXPECT_NE(state.find("\"25\""), std::string::npos) << state;
    EXPECT_NE(state.find("\"40\""), std::string::npos) << state;
    ASSERT_EQ(copy->Request("key Return"), "ok");
    state = copy->Request("state");
    EXPECT_EQ(NumberField(state, "sprayRadius"), 25) << state;
    EXPECT_EQ(NumberField(state, "sprayFlow"), 40) << state;
}

// Every field away from its default, windows off the frame's edges and colours that are no
// multiple of 257 among them: a run that changes nothing writes back the very same bytes.
TEST_F(PreferencesAcrossRuns, AnUnchangedRunWritesBackTheSameBytes)
{
    PreferenceRecord record = Stored();
    record.toolsWindow = {-20, 900};
    record.whiteboardWindow = {-70, -10};
    record.paletteWindow = {1500, 2000};
    record.toolBarWindow = {0, 0};
    // This is 405 wide and 300 high, a size the window accepts, so nothing is fitted and the
    // bounds can come back unchanged.
    record.chatWindow = {-5, 700, 400, 1000};
    record.sprayRadius = 25;
    record.sprayFlow = 40;
    record.brushShape = 17;
    record.chatShown = true;
    record.maxGuests = 9;
    // A channel squeezed into 8 bits and widened again would come back with two equal bytes,
    // 0x1234 as 0x1212, so these values expose such a loss.
    record.chatText = {0x1234, 0x5678, 0x9ABC};
    record.chatBackground = {0x0101, 0xFEDC, 0x00FF};
    record.chatFontSize = 12;
    record.userName = "Zo\xEB";
    record.fastConnection = true;
    record.playSounds = false;
    record.useFirewall = true;
    record.firewallHost = "user:pw@fw:1081";
    record.askBeforeErasing = false;
    record.incomingRedirectPolicy = 1;
    WriteFile(record);
    std::string written = ReadTextFile(FilePath());
    auto run = Run();
    ASSERT_EQ(run->Request("quit"), "ok");
    EXPECT_EQ(run->WaitForExit(), 0);
    std::string saved = ReadTextFile(FilePath());
    EXPECT_EQ(saved, written);
    PreferenceRecord read;
    ASSERT_TRUE(
        DecodePreferences(reinterpret_cast<const uint8_t*>(saved.data()), saved.size(), read));
    // Equal bytes alone could also come from an encoder that leaves a field out both times;
    // comparing the decoded record with the original rules that out.
    EXPECT_EQ(read, record);
}

// A file where the preferences folder belongs, or a folder where the file belongs: the copy
// starts with its defaults, and quitting, whose save then fails, still ends it cleanly.
TEST_F(PreferencesAcrossRuns, AnUnusablePlaceForTheFileGivesDefaultsAndAQuietQuit)
{
    const std::string blockedFolder = m_home / "quillboard";
    for (bool folderIsAFile : {true, false}) {
        SCOPED_TRACE(folderIsAFile ? "folder is a file" : "file is a folder");
        std::filesystem::remove_all(blockedFolder);
        if (folderIsAFile)
            WriteTextFile(blockedFolder, "");
        else
            std::filesystem::create_directories(FilePath());
        auto run = Run();
        EXPECT_NE(run->Request("state").find("\"userName\":\"(unnamed)\""), std::string::npos);
        ASSERT_EQ(run->Request("quit"), "ok");
        EXPECT_EQ(run->WaitForExit(), 0);
        EXPECT_EQ(std::filesystem::is_regular_file(blockedFolder), folderIsAFile);
        EXPECT_EQ(std::filesystem::is_directory(FilePath()), !folderIsAFile);
        if (!folderIsAFile) {
            // One entry means that only the obstacle itself is left and the failed save dropped no
            // other file beside it.
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(blockedFolder),
                                    std::filesystem::directory_iterator()),
                      1);
        }
    }
}

// Bounds the chat window cannot take come only from a damaged file: the window keeps the
// stored place and takes the nearest size within its limits and the frame, instead of a
// picture far larger than anything it can show.
TEST_F(PreferencesAcrossRuns, ChatBoundsThatCannotBeTheWindowsAreFitted)
{
    struct Case
    {
        PreferenceRecord::Bounds stored;
        int width, height;
    };
    // Bounds are left, top, right, bottom. The first has its edges reversed, giving -300 by -150,
    // and is raised to the lower limits of 200 by 130. The second asks for 4000 by 3000 and is cut
    // to the frame. The third is 400 by 200, fits, and must stay as it is.
    const Case cases[] = {
        {{500, 300, 200, 150}, 200, 130},
        {{-40, 20, 3960, 3020}, 1024, 768}, // the headless frame's size
        {{10, 20, 410, 220}, 400, 200},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.width);
        PreferenceRecord record = Stored();
        record.chatWindow = test.stored;
        record.chatShown = true;
        WriteFile(record);
        auto run = Run();
        std::string chat = ObjectWithTitle(run->Request("windows"), "Chat");
        EXPECT_EQ(NumberField(chat, "x"), test.stored.left) << chat;
        EXPECT_EQ(NumberField(chat, "y"), test.stored.top) << chat;
        EXPECT_EQ(NumberField(chat, "w"), test.width) << chat;
        EXPECT_EQ(NumberField(chat, "h"), test.height) << chat;
    }
}
