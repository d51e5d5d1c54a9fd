// The real program on a private X server: its start-up alert is moved by its caption and
// answered with the X server's own pointer (xdotool), and what the server shows is read back.

#include "platform/display/SystemColours.h"
#include "tests/support/JsonText.h"
#include "tests/support/ProgramUnderTest.h"
#include "tests/support/WirePeer.h"
#include "tests/x11/PrivateDisplayFixture.h"
#include "tests/x11/ShownPixels.h"

#include <gtest/gtest.h>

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

struct Placement
{
    int x = -1;
    int y = -1;
    int w = 0;
};

// The caption bar lies just above a window's content; its middle row is 10 pixels above.
constexpr int captionAbove = 10;

// Whether the server shows an active caption bar over the right half of the window placed
// there, where its title does not reach. Only the alert is active while it is up.
bool ShowsActiveCaption(const ShownPixels& pixels, const Placement& window)
{
    for (int x = window.x + window.w / 2; x < window.x + window.w; ++x) {
        if (pixels.At(x, window.y - captionAbove) != SystemColour::ActiveCaption)
            return false;
    }
    return true;
}

class AlertOnDisplay : public PrivateDisplayFixture
{
protected:
    AlertOnDisplay() : PrivateDisplayFixture("xdotool", "nothing can move the X pointer") {}

    void SetUpOnDisplay() override
    {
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

    const std::string address = UniqueLoopbackAddress(2);
    WirePeer holder;
    std::unique_ptr<ProgramUnderTest> program;
    std::string frame; // the X window id of the program's frame
    std::unique_ptr<ShownPixels> shown;
};

TEST_F(AlertOnDisplay, MovesByItsCaptionAndItsButtonAnswersIt)
{
    const Placement start = AlertPlacement();
    const int dx = 120, dy = 60;
    const int captionX = start.x + 60, captionY = start.y - captionAbove;
    ASSERT_TRUE(Xdotool(MoveTo(captionX, captionY) + " mousedown 1 " +
                        MoveTo(captionX + dx / 2, captionY + dy / 2) + " " +
                        MoveTo(captionX + dx, captionY + dy) + " mouseup 1"));
    const Placement moved{start.x + dx, start.y + dy, start.w};
    ASSERT_TRUE(WaitUntil([&] {
        Placement now = AlertPlacement();
        return now.x == moved.x && now.y == moved.y;
    })) << program->Request("windows");

    // The server shows the alert's caption at its new place and no longer at the old one.
    EXPECT_TRUE(WaitForShown([&](const ShownPixels& pixels) {
        return ShowsActiveCaption(pixels, moved) && !ShowsActiveCaption(pixels, start);
    })) << "at the new place "
        << ShowsActiveCaption(*shown, moved) << ", at the old "
        << ShowsActiveCaption(*shown, start);
    EXPECT_GE(shown->DistinctColours(), 5u);
    if (const char* folder = std::getenv("QB_SHEET_DIR")) {
        EXPECT_TRUE(shown->WritePng(std::string(folder) + "/x11-frame-alert.png"));
    }

    std::string dialog = ObjectWithTitle(program->Request("state"), alertTitle);
    std::string button = ObjectWithTitle(dialog, "OK");
    ASSERT_FALSE(button.empty()) << dialog;
    const int buttonX =
        moved.x + NumberField(button, "x").value() + NumberField(button, "w").value() / 2;
    const int buttonY =
        moved.y + NumberField(button, "y").value() + NumberField(button, "h").value() / 2;
    ASSERT_TRUE(Xdotool(MoveTo(buttonX, buttonY) + " click 1"));
    ASSERT_TRUE(WaitUntil([&] {
        return program->Request("state").find("\"dialogs\":[]") != std::string::npos;
    })) << program->Request("state");
    EXPECT_TRUE(WaitForShown([&](const ShownPixels& pixels) {
        return !ShowsActiveCaption(pixels, moved);
    })) << "the server still shows the alert";

    EXPECT_EQ(program->Request("quit"), "ok");
    EXPECT_EQ(program->WaitForExit(20000), 0) << program->Stderr();
}

} // namespace
