// The real program on a private X server: its start-up alert is moved by its caption and
// answered with the X server's own pointer (xdotool), and what the server shows is read back.

#include "platform/display/SystemColours.h"
#include "tests/support/JsonText.h"
#include "tests/support/ProgramUnderTest.h"
#include "tests/support/WirePeer.h"
#include "tests/support/XvfbServer.h"
#include "tests/x11/ShownPixels.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

namespace SystemColour = platform::SystemColour;

const std::string alertTitle = "No Incoming Connections";

bool WaitUntil(const std::function<bool()>& condition)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

bool XdotoolInstalled()
{
    return std::system("command -v xdotool >/dev/null 2>&1") == 0;
}

struct Placement
{
    int x = -1;
    int y = -1;
    int w = 0;
};

class AlertOnDisplay : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (XdotoolInstalled())
            server = new XvfbServer;
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }

    void SetUp() override
    {
        if (access(XvfbServer::Program, X_OK) != 0)
            GTEST_SKIP() << "no X server for this test: " << XvfbServer::Program
                         << " is not installed";
        if (!XdotoolInstalled())
            GTEST_SKIP() << "xdotool is not installed, so nothing can move the X pointer";
        if (!server->Started())
            GTEST_SKIP() << XvfbServer::Program << " did not start";
        // A plain listener holds the address, so the program's own cannot open.
        ASSERT_TRUE(holder.Listen(address, 2007));
        program = std::make_unique<ProgramUnderTest>(
            ProgramUnderTest::OnDisplay{server->DisplayName()},
            std::vector<std::string>{"--listen-address", address});
        ASSERT_TRUE(WaitUntil([this] {
            frame = server->Output("xdotool search --name '^Quillboard$'");
            return !frame.empty();
        })) << "no X window titled Quillboard: "
            << program->Stderr();
        frame = frame.substr(0, frame.find('\n'));
        ASSERT_TRUE(WaitUntil([this] { return AlertPlacement().x >= 0; }))
            << program->Request("windows");
    }

    Placement AlertPlacement()
    {
        std::string window = ObjectWithTitle(program->Request("windows"), alertTitle);
        return {NumberField(window, "x").value_or(-1), NumberField(window, "y").value_or(-1),
                NumberField(window, "w").value_or(0)};
    }

    bool Xdotool(const std::string& commands) { return server->Run("xdotool " + commands); }

    std::string MoveTo(int x, int y)
    {
        return "mousemove --window " + frame + " " + std::to_string(x) + " " + std::to_string(y);
    }

    // Waits until what the server shows satisfies the condition; the last picture stays in shown.
    bool WaitForShown(const std::function<bool(const ShownPixels&)>& condition)
    {
        unsigned long window = std::strtoul(frame.c_str(), nullptr, 10);
        return WaitUntil([&] {
            shown = std::make_unique<ShownPixels>(server->DisplayName(), window);
            return condition(*shown);
        });
    }

    static XvfbServer* server;
    const std::string address = UniqueLoopbackAddress(2);
    WirePeer holder;
    std::unique_ptr<ProgramUnderTest> program;
    std::string frame; // the X window id of the program's frame
    std::unique_ptr<ShownPixels> shown;
};

XvfbServer* AlertOnDisplay::server = nullptr;

TEST_F(AlertOnDisplay, MovesByItsCaptionAndItsButtonAnswersIt)
{
    const Placement start = AlertPlacement();
    const int dx = 120, dy = 60;
    // The caption bar lies just above the content; its middle is 10 pixels above.
    const int captionX = start.x + 60, captionY = start.y - 10;
    ASSERT_TRUE(Xdotool(MoveTo(captionX, captionY) + " mousedown 1 " +
                        MoveTo(captionX + dx / 2, captionY + dy / 2) + " " +
                        MoveTo(captionX + dx, captionY + dy) + " mouseup 1"));
    ASSERT_TRUE(WaitUntil([&] {
        Placement now = AlertPlacement();
        return now.x == start.x + dx && now.y == start.y + dy;
    })) << program->Request("windows");

    // The server shows the alert at its new place: the caption there, the desktop where it was.
    const int newCaptionRight = start.x + dx + start.w - 10;
    EXPECT_TRUE(WaitForShown([&](const ShownPixels& pixels) {
        return pixels.At(newCaptionRight, captionY + dy) == SystemColour::ActiveCaption &&
               pixels.At(start.x + 20, captionY) == SystemColour::Desktop &&
               pixels.At(start.x + 20, start.y + 20) == SystemColour::Desktop;
    })) << "caption "
        << std::hex << shown->At(newCaptionRight, captionY + dy) << ", old place "
        << shown->At(start.x + 20, captionY);
    EXPECT_GE(shown->DistinctColours(), 5u);
    if (const char* folder = std::getenv("QB_SHEET_DIR")) {
        EXPECT_TRUE(shown->WritePng(std::string(folder) + "/x11-frame-alert.png"));
    }

    std::string dialog = ObjectWithTitle(program->Request("state"), alertTitle);
    std::string button = ObjectWithTitle(dialog, "OK");
    ASSERT_FALSE(button.empty()) << dialog;
    const int buttonX =
        start.x + dx + NumberField(button, "x").value() + NumberField(button, "w").value() / 2;
    const int buttonY =
        start.y + dy + NumberField(button, "y").value() + NumberField(button, "h").value() / 2;
    ASSERT_TRUE(Xdotool(MoveTo(buttonX, buttonY) + " click 1"));
    ASSERT_TRUE(WaitUntil([&] {
        return program->Request("state").find("\"dialogs\":[]") != std::string::npos;
    })) << program->Request("state");
    // The alert's place shows the desktop again.
    EXPECT_TRUE(WaitForShown([&](const ShownPixels& pixels) {
        return pixels.At(buttonX, buttonY) == SystemColour::Desktop &&
               pixels.At(newCaptionRight, captionY + dy) == SystemColour::Desktop;
    })) << std::hex
        << shown->At(buttonX, buttonY);

    EXPECT_EQ(program->Request("quit"), "ok");
    EXPECT_EQ(program->WaitForExit(20000), 0) << program->Stderr();
}

} // namespace
