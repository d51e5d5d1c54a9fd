// The real program on a private X server: its frame window tells the desktop who it is.

#include "tests/support/ProgramUnderTest.h"
#include "tests/support/XvfbServer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

namespace {

bool XpropInstalled()
{
    // The shell's own lookup exits with 0 when the tool is found on the PATH; its output is thrown
    // away.
    return std::system("command -v xprop >/dev/null 2>&1") == 0;
}

TEST(FramePropertiesOnDisplay, NameClassIconProcessAndSmallestSize)
{
    if (access(XvfbServer::Program, X_OK) != 0)
        GTEST_SKIP() << "no X server for this test: " << XvfbServer::Program << " is not installed";
    if (!XpropInstalled())
        GTEST_SKIP() << "xprop is not installed (Debian: x11-utils)";
    XvfbServer server;
    if (!server.Started())
        GTEST_SKIP() << XvfbServer::Program << " did not start";
    // Declared after the server, so it is destroyed first, while its display still exists.
    ProgramUnderTest program(ProgramUnderTest::OnDisplay{server.DisplayName()});
    ASSERT_EQ(program.Request("idle"), "ok");

    std::string properties;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The window and its properties appear some time after the program starts, and the icon is
    // taken as the sign that they are there. After 20 seconds the loop gives up, and the checks
    // below fail with the last output.
    while (properties.find("_NET_WM_ICON") == std::string::npos &&
           std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        properties = server.Output("xprop -name Quillboard");
    }
    EXPECT_NE(properties.find("WM_CLASS(STRING) = \"quillboard\", \"Quillboard\""),
              std::string::npos)
        << properties;
    EXPECT_NE(properties.find("_NET_WM_NAME(UTF8_STRING) = \"Quillboard\""), std::string::npos);
    // The three icon sizes share one property. Its name and the tab stand before the first
    // picture, so the larger two are searched for by size alone.
    EXPECT_NE(properties.find("_NET_WM_ICON(CARDINAL) = \tIcon (16 x 16)"), std::string::npos)
        << properties.substr(0, 2000);
    EXPECT_NE(properties.find("Icon (32 x 32)"), std::string::npos);
    EXPECT_NE(properties.find("Icon (48 x 48)"), std::string::npos);
    EXPECT_NE(properties.find("_NET_WM_PID(CARDINAL) = "), std::string::npos);
    // This is how xprop words the minimum size in the window manager's size hints.
    EXPECT_NE(properties.find("program specified minimum size: 200 by 150"), std::string::npos);
    EXPECT_EQ(program.Request("quit"), "ok");
}

} // namespace
