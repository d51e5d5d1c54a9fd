// The real program on a private X server: its frame window tells the desktop who it is.

#include "tests/support/ProgramUnderTest.h"
#include "tests/x11/PrivateDisplayFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

class FramePropertiesOnDisplay : public PrivateDisplayFixture
{
protected:
    FramePropertiesOnDisplay()
        : PrivateDisplayFixture("xprop", "nothing reads its properties (Debian: x11-utils)")
    {
    }
};

TEST_F(FramePropertiesOnDisplay, NameClassIconProcessAndSmallestSize)
{
    ProgramUnderTest program(ProgramUnderTest::OnDisplay{server->DisplayName()});
    ASSERT_EQ(program.Request("idle"), "ok");

    std::string properties;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The text starts empty, so xprop runs at least once. The icon serves as the sign that the
    // properties are set; after 20 seconds the loop gives up and the checks below fail on the last
    // text read.
    while (properties.find("_NET_WM_ICON") == std::string::npos &&
           std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        properties = server->Output("xprop -name Quillboard");
    }
    // WM_CLASS holds two strings, the instance name first and then the class name.
    EXPECT_NE(properties.find("WM_CLASS(STRING) = \"quillboard\", \"Quillboard\""),
              std::string::npos)
        << properties;
    EXPECT_NE(properties.find("_NET_WM_NAME(UTF8_STRING) = \"Quillboard\""), std::string::npos);
    // One property holds the icons of every size in a row, so only the first follows the
    // property's name. The message is cut to 2000 characters because xprop's picture of the icons
    // is long.
    EXPECT_NE(properties.find("_NET_WM_ICON(CARDINAL) = \tIcon (16 x 16)"), std::string::npos)
        << properties.substr(0, 2000);
    EXPECT_NE(properties.find("Icon (32 x 32)"), std::string::npos);
    EXPECT_NE(properties.find("Icon (48 x 48)"), std::string::npos);
    EXPECT_NE(properties.find("_NET_WM_PID(CARDINAL) = "), std::string::npos);
    EXPECT_NE(properties.find("program specified minimum size: 200 by 150"), std::string::npos);
    EXPECT_EQ(program.Request("quit"), "ok");
}

} // namespace
