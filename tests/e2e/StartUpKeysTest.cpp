/*
 * Holds modifier keys while the program starts and looks in its state for the stored name or the
 * default one. One private display and one stored file serve all cases, and the test skips itself
 * where the display or the key tool is missing.
 */
#include "app/PreferenceRecord.h"
#include "tests/files/TemporaryFolder.h"
#include "tests/support/GroupCopies.h"
#include "tests/support/XvfbServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

// Control and Alt held down as the program starts give the defaults: the stored preferences
// are not read at all. The keys are held on a private X server, whose keyboard the program
// asks at that moment.
TEST(StartUpKeys, ControlAndAltHeldSkipThePreferences)
{
    if (access(XvfbServer::Program, X_OK) != 0 || access("/usr/bin/xdotool", X_OK) != 0)
        GTEST_SKIP() << "Xvfb or xdotool is not installed, so no keys can be held at start-up";
    XvfbServer server;
    if (!server.Started())
        GTEST_SKIP() << "Xvfb would not start, so no keys can be held at start-up";
    TemporaryFolder home;
    std::filesystem::create_directories(home / "quillboard");
    PreferenceRecord stored;
    stored.toolsWindow = {12, 14};
    stored.whiteboardWindow = {90, 60};
    stored.paletteWindow = {500, 70};
    stored.toolBarWindow = {480, 215};
    stored.chatWindow = {200, 150, 500, 300};
    stored.chatFontSize = 10;
    stored.maxGuests = 4;
    stored.userName = "Ann";
    std::vector<uint8_t> bytes = EncodePreferences(stored);
    WriteTextFile(home / "quillboard/Quillboard Prefs", std::string(bytes.begin(), bytes.end()));

    struct Case
    {
        const char* held;
        const char* name;
    };
    // Control alone must not be enough, so only the last case expects the default name. Its place
    // at the end matters because quitting saves, which could put defaults in the file the other
    // cases read.
    const Case cases[] = {{"", "Ann"}, {"ctrl", "Ann"}, {"ctrl+alt", "(unnamed)"}};
    // An empty entry means no keys, so nothing is run and the step counts as done.
    auto keys = [&server](const char* action, const char* held) {
        return !*held || server.Run(std::string("xdotool ") + action + " " + held);
    };
    for (const Case& c : cases) {
        // The keys go down before the program is launched and up again before it is questioned, so
        // the next case starts with a free keyboard.
        ASSERT_TRUE(keys("keydown", c.held));
        ProgramUnderTest program(ProgramUnderTest::OnDisplay{server.DisplayName()},
                                 ProgramUnderTest::ConfigurationHome{home.Path()},
                                 {"--listen-address", CopyAddress(1)});
        ASSERT_TRUE(keys("keyup", c.held));
        std::string state = program.Request("state");
        EXPECT_NE(state.find(std::string("\"userName\":\"") + c.name + "\""), std::string::npos)
            << c.held << ": " << state;
        EXPECT_NE(Section(state, "entries").find(std::string("\"name\":\"") + c.name + "\""),
                  std::string::npos)
            << c.held;
        program.Request("quit");
        EXPECT_EQ(program.WaitForExit(), 0);
    }
}

} // namespace
