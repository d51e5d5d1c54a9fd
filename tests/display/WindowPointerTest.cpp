/*
 * Checks how pointer events become window mouse events: enter and leave, capture during a press,
 * modifiers and double clicks, ending with windows destroyed from inside their own callbacks.
 * Events go in at desktop positions, while the listener's log and mice list hold positions
 * relative to the window's content, which can be negative or beyond its size. Presses also carry a
 * time step, which the double-click cases vary.
 */
#include "DesktopFixture.h"

#include <cctype>
#include <ostream>

namespace displaytest {
namespace {

using PointerTest = DesktopTest;

TEST_F(PointerTest, EnterMoveAndLeaveFollowThePointerBetweenWindows)
{
    ManagedWindow* left = Open("left", {50, 50, 150, 150});
    ManagedWindow* right = Open("right", {300, 50, 400, 150});
    Take();

    MoveTo(60, 70);  // into left
    MoveTo(61, 71);  // within left
    // Leave is told in the coordinates of the window being left: desktop (310, 60) minus left's
    // corner (50, 50) is 260,10, well outside its 100 x 100 client. Right then gets an enter
    // without a separate move.
    MoveTo(310, 60); // straight into right
    auto [captionX, captionY] = CaptionPoint(right);
    MoveTo(captionX, captionY); // onto right's frame
    MoveTo(600, 600);           // the desktop
    MoveTo(320, 80);            // back into right
    Send(ScreenEvent::Type::PointerLeftFrame, 320, 80);

    EXPECT_EQ(Take(), (std::vector<std::string>{
                          "left: enter 10,20",
                          "left: move 11,21",
                          "left: leave 260,10",
                          "right: enter 10,10",
                          "right: leave " + std::to_string(captionX - 300) + "," +
                              std::to_string(captionY - 50),
                          "right: enter 20,30",
                          "right: leave 20,30",
                      }));
    (void)left;
}

TEST_F(PointerTest, PressCapturesThePointerUntilRelease)
{
    ManagedWindow* canvas = Open("canvas", {50, 50, 150, 150});
    Open("other", {300, 50, 400, 150});
    MoveTo(60, 60);
    Click(60, 60); // make canvas active again
    Take();

    // The step of 1000 ms keeps this press from pairing with the Click above as a double click,
    // whose limit is 500 ms. Leave and enter for the other window wait until the button is up.
    Press(60, 60, MouseButton::Left, 1000);
    MoveTo(350, 100); // over the other window, still captured
    MoveTo(-20, 500); // off every window
    Release(350, 100);

    EXPECT_EQ(Take(), (std::vector<std::string>{
                          "canvas: down 10,10 button A0",
                          "canvas: move 300,50",
                          "canvas: move -70,450",
                          "canvas: up 300,50 button A0",
                          "canvas: leave 300,50",
                          "other: enter 50,50",
                      }));
    EXPECT_TRUE(canvas->IsActive());
}

TEST_F(PointerTest, ModifiersOfPointerEventsLeaveCapsLockOut)
{
    Open("window", {50, 50, 150, 150});
    Take();
    // No move comes first, so the press itself has to bring the enter line, with the same position
    // and modifiers.
    Send(ScreenEvent::Type::ButtonDown, 60, 60, MouseButton::Right,
         Modifier::Control | Modifier::Alt | Modifier::Shift | Modifier::CapsLock);
    Send(ScreenEvent::Type::ButtonUp, 60, 60, MouseButton::Right);
    EXPECT_EQ(Take(), (std::vector<std::string>{"window: enter 10,10 mods B",
                                                "window: down 10,10 button B0 mods B",
                                                "window: up 10,10 button B0"}));
}

struct ClickPair
{
    const char* what;
    // Milliseconds from the first press to the second. The test subtracts the 10 ms that Click
    // spends before its release, so 500 is sent as 490.
    uint32_t interval;
    int32_t dx;
    int32_t dy;
    uint16_t secondButton;
    bool isDouble;
};

std::ostream& operator<<(std::ostream& out, const ClickPair& pair)
{
    return out << pair.what;
}

// GoogleTest accepts only letters, digits and underscores in these names, so "too slow" becomes
// "tooslow". Two cases must not shrink to the same name. The cast keeps negative char values away
// from isalnum, where they are undefined.
std::string TestName(const char* what)
{
    std::string name;
    for (const char* c = what; *c; ++c) {
        if (std::isalnum(uint8_t(*c)))
            name += *c;
    }
    return name;
}

class DoubleClickTest : public DesktopTest, public testing::WithParamInterface<ClickPair>
{
};

TEST_P(DoubleClickTest, SecondPress)
{
    const ClickPair& pair = GetParam();
    ManagedWindow* window = Open("window", {50, 50, 250, 250});
    Click(100, 100); // press, then release 10 ms later
    Press(100 + pair.dx, 100 + pair.dy, pair.secondButton, pair.interval - 10);
    auto& mice = ListenerOf(window).mice;
    ASSERT_FALSE(mice.empty());
    EXPECT_EQ(mice.back().type, WindowMouseEvent::Type::Down);
    EXPECT_EQ((mice.back().modifiers & Modifier::DoubleClick) != 0, pair.isDouble) << pair.what;
}

// Both limits are included: 500 ms and 4 pixels pass, 501 ms and 5 pixels fail. Distance counts
// per axis, as (4, -4) passes although its straight length of about 5.7 exceeds the failing 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, DoubleClickTest,
    testing::Values(ClickPair{"quick, same place", 100, 0, 0, MouseButton::Left, true},
                    ClickPair{"at the double-click time", 500, 0, 0, MouseButton::Left, true},
                    ClickPair{"too slow", 501, 0, 0, MouseButton::Left, false},
                    ClickPair{"four pixels away", 100, 4, -4, MouseButton::Left, true},
                    ClickPair{"five pixels away", 100, 5, 0, MouseButton::Left, false},
                    ClickPair{"other button", 100, 0, 0, MouseButton::Right, false}),
    [](const testing::TestParamInfo<ClickPair>& info) { return TestName(info.param.what); });

TEST_F(PointerTest, ThirdQuickClickIsASingleClickAgain)
{
    ManagedWindow* window = Open("window", {50, 50, 250, 250});
    Click(100, 100);
    Click(100, 100);
    Click(100, 100);
    std::vector<bool> doubles;
    for (auto& event : ListenerOf(window).mice) {
        if (event.type == WindowMouseEvent::Type::Down)
            doubles.push_back(event.modifiers & Modifier::DoubleClick);
    }
    EXPECT_EQ(doubles, (std::vector<bool>{false, true, false}));
}

TEST_F(PointerTest, ClicksOnTwoWindowsDoNotMakeADoubleClick)
{
    Open("under", {50, 50, 150, 150});
    Click(100, 100);
    ManagedWindow* over = Open("over", {60, 60, 140, 140});
    // Same point and quick enough to pair, as the test above shows for one window, so the change
    // of window is what must keep this press single.
    Click(100, 100);
    auto& mice = ListenerOf(over).mice;
    ASSERT_EQ(mice.size(), 3u); // enter, down, up
    EXPECT_FALSE(mice[1].modifiers & Modifier::DoubleClick);
}

// A listener that closes its own window as soon as it is told anything.
class SelfDestroyingListener : public WindowListener
{
public:
    SelfDestroyingListener(WindowManager& manager, ManagedWindow*& window)
        : m_manager(manager), m_window(window)
    {
    }
    void WindowPaint(const ScreenRect&) override {}
    void WindowMouse(const WindowMouseEvent& event) override
    {
        if (event.type == WindowMouseEvent::Type::Down)
            Destroy();
    }
    void WindowKey(const WindowKeyEvent&) override { Destroy(); }
    void WindowCloseBox(uint32_t) override { Destroy(); }
    void WindowBoundsChanged() override {}

private:
    // The pointer is the test's own variable, held by reference. It is set to null before
    // DestroyWindow starts, so a callback arriving during destruction would no longer find the
    // window through it.
    void Destroy() { m_manager.DestroyWindow(std::exchange(m_window, nullptr)); }
    WindowManager& m_manager;
    ManagedWindow*& m_window;
};

TEST_F(PointerTest, AWindowMayDestroyItselfFromAnyCall)
{
    ManagedWindow* doomed = nullptr;
    SelfDestroyingListener listener(manager, doomed);
    for (int round = 0; round < 3; ++round) {
        doomed = manager.CreateWindow({WindowKind::Document, false}, {50, 50, 150, 150});
        doomed->SetListener(&listener);
        doomed->Show();
        Run();
        if (round == 0) {
            // The press destroys the window, so the release half of this Click arrives after it is
            // gone. In the close-box round the call comes with the release instead.
            Click(100, 100);
        } else if (round == 1) {
            Send(ScreenEvent::Type::KeyDown, 0, 0);
        } else {
            ScreenRect close = doomed->Layout().CloseBoxRect(doomed->OuterBounds());
            auto [x, y] = Centre(close);
            Click(x, y);
        }
        EXPECT_EQ(doomed, nullptr) << "round " << round;
        EXPECT_TRUE(manager.WindowsFrontToBack().empty());
        MoveTo(100, 100);
    }
}

} // namespace
} // namespace displaytest
