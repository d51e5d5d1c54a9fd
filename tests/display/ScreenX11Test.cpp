/*
 * Drives ScreenX11 against a private Xvfb server and checks the results from outside. Drawn and
 * composed pixels are read back from the display, pointer and key input is injected with xdotool,
 * and clipboard text is exchanged with a forked process. The server is shared by the tests of a
 * suite, while each test opens its own screen. Events arrive only while the EventWait singleton
 * runs, so tests that depend on them loop in RunUntil before looking at what was collected.
 */
#include "tests/support/XvfbServer.h"

#include "platform/clipboard/Clipboard.h"
#include "platform/display/ScreenX11.h"
#include "platform/display/WindowManager.h"
#include "platform/events/EventWait.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <set>

namespace displaytest {
namespace {

using namespace platform;

class ScreenX11Test : public testing::Test
{
protected:
    // PresentTest is a suite of its own to googletest and inherits these two functions, so it
    // starts its own server. The static pointer is shared with the base fixture, which is why
    // teardown clears it.
    static void SetUpTestSuite() { server = new XvfbServer; }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }

    void SetUp() override
    {
        // The skip in SetUp also keeps the test body from running, so the bodies can use the
        // server without asking again.
        if (!server->Started())
            GTEST_SKIP() << "no X server for this test: " << XvfbServer::Program
                         << " is missing or did not start";
    }

    std::unique_ptr<ScreenX11> OpenScreen(bool sharedMemory = true)
    {
        // ASSERT_TRUE needs a void function, so a failure is only recorded here and callers must
        // assert the returned pointer before using it.
        auto screen = ScreenX11::Open(server->DisplayName().c_str(), sharedMemory);
        EXPECT_TRUE(screen) << "could not open " << server->DisplayName();
        return screen;
    }

    // Runs the event wait until the condition holds or a few seconds pass.
    template <typename Condition> static bool RunUntil(Condition condition)
    {
        // The condition is tested before the clock on each round, so one that comes true during
        // the last 50 ms wait still counts as success.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            EventWait::The().Wait(50);
        }
        return true;
    }

    static XvfbServer* server;
};

XvfbServer* ScreenX11Test::server = nullptr;

class PresentTest : public ScreenX11Test, public testing::WithParamInterface<bool>
{
};

TEST_P(PresentTest, PresentedPixelsReachTheServer)
{
    auto screen = OpenScreen(GetParam());
    ASSERT_TRUE(screen);
    // Without this check, an open that fell back to the other way would leave both parameter
    // values testing the same path.
    EXPECT_EQ(screen->UsesSharedMemory(), GetParam());
    Surface& frame = screen->BackBuffer();
    ASSERT_EQ(frame.width, ScreenX11::InitialWidth);
    ASSERT_EQ(frame.height, ScreenX11::InitialHeight);
    for (int32_t y = 0; y < frame.height; ++y) {
        // The columns left of 512 hold one fixed colour, and the rest hold the row number modulo
        // 256, so a shifted or swapped row or column changes what is read back.
        for (int32_t x = 0; x < frame.width; ++x)
            frame.Row(y)[x] = x < 512 ? 0xC01020 : uint32_t(0x000000 + y % 256);
    }
    ScreenRect all{0, 0, frame.width, frame.height};
    screen->Present({&all, 1});
    RunUntil([] { return true; });

    // One row of 24 pixels across the colour edge, right and bottom exclusive: index 11 is column
    // 511, the last fixed one, and index 12 is column 512, which holds 100 in row 100.
    auto shown = screen->ReadShownPixels({500, 100, 524, 101});
    ASSERT_EQ(shown.size(), 24u);
    EXPECT_EQ(shown[0], 0xC01020u);
    EXPECT_EQ(shown[11], 0xC01020u);
    EXPECT_EQ(shown[12], 100u);
    auto wide = screen->ReadShownPixels(all);
    // A blank frame would give a single colour, while the right part gives a new one per row for
    // up to 256 rows.
    std::set<uint32_t> colours(wide.begin(), wide.end());
    EXPECT_GT(colours.size(), 100u) << "the frame is blank";
}

INSTANTIATE_TEST_SUITE_P(Ways, PresentTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "SharedMemory" : "PutImage";
                         });

TEST_F(ScreenX11Test, TheWindowManagerComposesOntoTheDisplay)
{
    auto screen = OpenScreen();
    ASSERT_TRUE(screen);
    WindowManager manager(*screen);
    ManagedWindow* window =
        manager.CreateWindow({WindowKind::Document, true, 0x00FF00}, {100, 100, 300, 200});
    window->SetTitle("Board");
    window->Show();
    // The condition does the dispatching itself, so the loop ends once DispatchPending returns
    // false and composing follows the events already handled.
    RunUntil([] { return !EventWait::The().DispatchPending(); });
    manager.ComposeNow();

    // The window starts at (100, 100), so (10, 10) shows bare desktop and (150, 150) lies in the
    // client area.
    auto desktop = screen->ReadShownPixels({10, 10, 11, 11});
    auto client = screen->ReadShownPixels({150, 150, 151, 151});
    ScreenRect caption = window->Layout().CaptionRect(window->OuterBounds());
    auto captionPixel = screen->ReadShownPixels(
        {caption.left + 1, caption.top + 1, caption.left + 2, caption.top + 2});
    EXPECT_EQ(desktop, std::vector<uint32_t>{WindowManager::DesktopColour});
    EXPECT_EQ(client, std::vector<uint32_t>{0x00FF00u});
    EXPECT_EQ(captionPixel, std::vector<uint32_t>{SystemColour::ActiveCaption});
}

TEST_F(ScreenX11Test, PointerAndKeysArriveAsFrameworkEvents)
{
    auto screen = OpenScreen();
    ASSERT_TRUE(screen);
    std::vector<ScreenEvent> events;
    screen->SetEventHandler([&](const ScreenEvent& event) { events.push_back(event); });
    auto has = [&](ScreenEvent::Type type) {
        return std::any_of(events.begin(), events.end(),
                           [type](auto& event) { return event.type == type; });
    };
    // Without a window manager the frame sits at the root's origin.
    ASSERT_TRUE(server->Run("xdotool mousemove 200 150 click 3"));
    // A click sends the press before the release, so once ButtonUp is here the ButtonDown searched
    // for below has been collected too.
    ASSERT_TRUE(RunUntil([&] { return has(ScreenEvent::Type::ButtonUp); }));
    auto press = std::find_if(events.begin(), events.end(), [](auto& event) {
        return event.type == ScreenEvent::Type::ButtonDown;
    });
    ASSERT_NE(press, events.end());
    EXPECT_EQ(press->button, MouseButton::Right);
    EXPECT_EQ(press->x, 200);
    EXPECT_EQ(press->y, 150);

    events.clear();
    ASSERT_TRUE(server->Run("xdotool key a key shift+1 key Return key ctrl+c"));
    auto keyDowns = [&] {
        std::vector<ScreenEvent> downs;
        for (auto& event : events) {
            // Shift and Control send key-downs of their own. Leaving them out keeps the four typed
            // keys at indices 0 to 3.
            if (event.type == ScreenEvent::Type::KeyDown && event.keyCode != KeyCode::Shift &&
                event.keyCode != KeyCode::Control)
                downs.push_back(event);
        }
        return downs;
    };
    ASSERT_TRUE(RunUntil([&] { return keyDowns().size() >= 4; }));
    auto downs = keyDowns();
    EXPECT_EQ(downs[0].keyCode, KeyCode::LetterA);
    EXPECT_EQ(downs[0].character, 'a');
    // The key code names the key, 1, whatever the modifiers, while the character is what Shift
    // makes of it.
    EXPECT_EQ(downs[1].keyCode, 0x31);
    EXPECT_EQ(downs[1].character, '!');
    EXPECT_TRUE(downs[1].modifiers & Modifier::Shift);
    EXPECT_EQ(downs[2].keyCode, KeyCode::Return);
    EXPECT_EQ(downs[2].character, 13);
    // Control leaves the character plain.
    EXPECT_EQ(downs[3].keyCode, 0x43);
    EXPECT_EQ(downs[3].character, 'c');
    EXPECT_TRUE(downs[3].modifiers & Modifier::Control);
}

TEST_F(ScreenX11Test, CapsLockIsAModifierWhileItsKeyIsHeldNotWhileTheLockIsOn)
{
    auto screen = OpenScreen();
    ASSERT_TRUE(screen);
    std::vector<ScreenEvent> letters;
    screen->SetEventHandler([&](const ScreenEvent& event) {
        if (event.type == ScreenEvent::Type::KeyDown && event.keyCode >= KeyCode::LetterA &&
            event.keyCode <= KeyCode::LetterA + 25)
            letters.push_back(event);
    });
    // With no window manager to hand out focus, X by default sends keys to the window under the
    // pointer, so the pointer is put over the frame first.
    ASSERT_TRUE(server->Run("xdotool mousemove 200 150"));
    // The lock goes on with the first press and off again when the second one is released.
    ASSERT_TRUE(
        server->Run("xdotool key Caps_Lock key a keydown Caps_Lock key b keyup Caps_Lock key c"));
    ASSERT_TRUE(RunUntil([&] { return letters.size() >= 3; }));
    // The letter a comes after a full press and release: lock on, key up. The letter b comes while
    // the second press is held: lock still on, key down. The letter c comes after that release:
    // both off.
    EXPECT_EQ(letters[0].character, 'A');
    EXPECT_EQ(letters[0].modifiers & Modifier::CapsLock, 0) << "the lock is on, its key is up";
    EXPECT_EQ(letters[1].character, 'B');
    EXPECT_EQ(letters[1].modifiers & Modifier::CapsLock, Modifier::CapsLock);
    EXPECT_EQ(letters[2].character, 'c');
    EXPECT_EQ(letters[2].modifiers & Modifier::CapsLock, 0);
}

// The other side of a clipboard exchange: a second process with its own frame, which offers
// its text, then reads the parent's text and writes it back through a pipe.
[[noreturn]] void RunClipboardPeer(const std::string& display, int commands, int answers)
{
    auto screen = ScreenX11::Open(display.c_str());
    // The text is offered before the "R" goes out, so the parent cannot ask for it too early. The
    // process leaves through _exit throughout, so the forked copy runs none of the test program's
    // exit handlers.
    if (!screen || !screen->SystemClipboard().SetText("from the peer: caf\xE9\r\nend"))
        _exit(1);
    if (write(answers, "R", 1) != 1)
        _exit(1);
    bool done = false;
    // Waiting for the command in the event loop, not in a blocking read, lets this process answer
    // the parent's request for its text meanwhile.
    EventWait::The().AddWatch(commands, EventWait::Readable, [&](unsigned) {
        char command = 0;
        // A read of 0 means the parent closed its end, perhaps after a failed assertion, and ends
        // the wait early.
        if (read(commands, &command, 1) != 1 || command != 'G') {
            done = true;
            return;
        }
        // The fallback text makes a failed clipboard read show up in the parent's comparison.
        auto text = screen->SystemClipboard().GetText().value_or("(none)");
        if (write(answers, text.data(), text.size()) != ssize_t(text.size()))
            _exit(1);
        done = true;
    });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < deadline)
        EventWait::The().Wait(50);
    _exit(0);
}

TEST_F(ScreenX11Test, ClipboardTextTravelsBetweenClientsInBothDirections)
{
    int commands[2];
    int answers[2];
    ASSERT_EQ(pipe(commands), 0);
    ASSERT_EQ(pipe(answers), 0);
    // The fork comes before this test opens its screen, so the two processes do not share one X
    // connection.
    pid_t peer = fork();
    ASSERT_GE(peer, 0);
    if (peer == 0) {
        // Each process closes the pipe ends it does not use. A write end left open here would keep
        // the peer from seeing end of file when the parent closes its own.
        close(commands[1]);
        close(answers[0]);
        RunClipboardPeer(server->DisplayName(), commands[0], answers[1]);
    }
    close(commands[0]);
    close(answers[1]);
    char ready = 0;
    // Blocks until the peer holds the clipboard. If the peer exits first, the read returns 0 and
    // the test fails instead of hanging.
    ASSERT_EQ(read(answers[0], &ready, 1), 1);

    auto screen = OpenScreen();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->SystemClipboard().GetText(), "from the peer: caf\xE9\r\nend");

    ASSERT_TRUE(screen->SystemClipboard().SetText("mine: \xE0 la carte\r\nsecond line"));
    EXPECT_EQ(screen->SystemClipboard().GetText(), "mine: \xE0 la carte\r\nsecond line");
    ASSERT_EQ(write(commands[1], "G", 1), 1);
    std::string received;
    bool peerDone = false;
    auto watch = EventWait::The().AddWatch(answers[0], EventWait::Readable, [&](unsigned) {
        char buffer[256];
        // The text may come in several pieces, so they are appended until end of file, which comes
        // when the peer exits and its write end closes.
        ssize_t got = read(answers[0], buffer, sizeof buffer);
        if (got <= 0)
            peerDone = true;
        else
            received.append(buffer, size_t(got));
    });
    // While the peer reads, this side must answer its request.
    RunUntil([&] { return peerDone; });
    EventWait::The().RemoveWatch(watch);
    EXPECT_EQ(received, "mine: \xE0 la carte\r\nsecond line");

    close(commands[1]);
    close(answers[0]);
    int status = 0;
    // Reaps the child, whose status is nonzero if it could not open the screen, set its text or
    // write to the pipe.
    waitpid(peer, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace
} // namespace displaytest
