/*
 * Checks the front-to-back order of windows, which one is active, and where presses and keys go as
 * a result. Tests open windows, change their order or visibility by clicks or calls, then compare
 * the titles from WindowsFrontToBack, the active window or the listener's log. Popups stay in
 * front without becoming active, and they hear of a press outside them before any other window
 * gets it. Where the log is compared, Take empties it first, so lines from the setup do not
 * appear.
 */
#include "DesktopFixture.h"

#include <algorithm>

namespace displaytest {
namespace {

using StackingTest = DesktopTest;

std::vector<std::string> Titles(const std::vector<ManagedWindow*>& windows)
{
    std::vector<std::string> titles;
    for (auto* window : windows)
        titles.push_back(window->Title());
    return titles;
}

TEST_F(StackingTest, ClickOnABackWindowRaisesAndActivatesItAndStillDeliversThePress)
{
    ManagedWindow* back = Open("back", {50, 50, 250, 250});
    ManagedWindow* front = Open("front", {150, 150, 350, 350});
    ASSERT_TRUE(front->IsActive());
    // Brings the enter line out before Take, so the expected log starts with the press. (60, 60)
    // lies outside the front window, whose content begins at 150.
    MoveTo(60, 60);
    Take();

    Click(60, 60);

    EXPECT_TRUE(back->IsActive());
    EXPECT_FALSE(front->IsActive());
    EXPECT_EQ(manager.ActiveWindow(), back);
    EXPECT_EQ(Titles(manager.WindowsFrontToBack()), (std::vector<std::string>{"back", "front"}));
    // The press reaches the window it activated; the activation notices follow later.
    EXPECT_EQ(Take(), (std::vector<std::string>{"back: down 10,10 button A0", "front: deactivated",
                                                "back: activated", "back: up 10,10 button A0"}));
}

TEST_F(StackingTest, OverlapGoesToTheFrontWindow)
{
    Open("back", {50, 50, 250, 250});
    Open("front", {150, 150, 350, 350});
    Take();
    MoveTo(200, 200);
    EXPECT_EQ(Take(), (std::vector<std::string>{"front: enter 50,50"}));
}

TEST_F(StackingTest, ShowingAtTheBottomNeitherRaisesNorActivates)
{
    ManagedWindow* first = Open("first", {10, 30, 110, 130});
    // Built by hand rather than through Open, because Show needs the Bottom position here.
    ManagedWindow* second = manager.CreateWindow({}, {20, 40, 120, 140});
    second->SetTitle("second");
    second->Show(StackPosition::Bottom);
    EXPECT_TRUE(first->IsActive());
    EXPECT_EQ(Titles(manager.WindowsFrontToBack()), (std::vector<std::string>{"first", "second"}));
    second->BringToFront();
    EXPECT_TRUE(second->IsActive());
    EXPECT_EQ(Titles(manager.WindowsFrontToBack()), (std::vector<std::string>{"second", "first"}));
}

TEST_F(StackingTest, PopupsStayAboveOtherWindowsAndNeverTakeActivation)
{
    ManagedWindow* dialog = Open("dialog", {100, 100, 400, 300}, WindowKind::Dialog);
    ManagedWindow* popup = Open("popup", {150, 150, 250, 250}, WindowKind::Popup);
    EXPECT_TRUE(dialog->IsActive());
    EXPECT_FALSE(popup->IsActive());

    auto [x, y] = CaptionPoint(dialog);
    Click(x, y);
    EXPECT_EQ(Titles(manager.WindowsFrontToBack()), (std::vector<std::string>{"popup", "dialog"}));

    Click(200, 200);
    EXPECT_TRUE(dialog->IsActive());
    EXPECT_EQ(ListenerOf(popup).mice.size(), 3u); // enter, down, up
}

TEST_F(StackingTest, APopupShownLaterStillOpensAboveADialogRaisedAfterIt)
{
    ManagedWindow* popup = Open("popup", {150, 150, 250, 250}, WindowKind::Popup);
    // Hiding the popup first lets the dialog open with no popup on screen. The popup then has to
    // return above it, and stay there when the dialog is raised.
    popup->Hide();
    ManagedWindow* dialog = Open("dialog", {100, 100, 400, 300}, WindowKind::Dialog);
    popup->Show();
    dialog->BringToFront();
    EXPECT_EQ(Titles(manager.WindowsFrontToBack()), (std::vector<std::string>{"popup", "dialog"}));
}

TEST_F(StackingTest, APressOutsideAPopupThatClosesInAnswerReachesNoWindow)
{
    ManagedWindow* dialog = Open("dialog", {100, 100, 400, 300}, WindowKind::Dialog);
    ManagedWindow* popup = Open("popup", {150, 150, 250, 250}, WindowKind::Popup);
    // Makes the popup's listener hide it while the outside press is being reported. That press is
    // then used up: neither it nor its release reaches the dialog underneath.
    ListenerOf(popup).hideWhenPressedOutside = popup;
    MoveTo(300, 280);
    Take();

    Click(300, 280);
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_EQ(Take(), (std::vector<std::string>{"popup: pressed-outside"}));

    // Closed, it hears of no more presses; the next press reaches the dialog.
    Click(300, 280);
    EXPECT_EQ(Take(), (std::vector<std::string>{"dialog: down 200,180 button A0",
                                                "dialog: up 200,180 button A0"}));
    EXPECT_TRUE(dialog->IsActive());
}

TEST_F(StackingTest, APressInsideAPopupOrOneItIgnoresGoesOnAsUsual)
{
    Open("dialog", {100, 100, 400, 300}, WindowKind::Dialog);
    ManagedWindow* popup = Open("popup", {150, 150, 250, 250}, WindowKind::Popup);
    MoveTo(200, 200);
    Take();
    Click(200, 200);
    EXPECT_EQ(Take(), (std::vector<std::string>{"popup: down 50,50 button A0",
                                                "popup: up 50,50 button A0"}));
    // No move precedes this click, so the pointer changes windows on the press: the popup is told
    // of the outside press, then leave and enter follow, then down. (300, 280) is 150,130 from the
    // popup's corner and 200,180 from the dialog's.
    Click(300, 280);
    EXPECT_TRUE(popup->IsVisible());
    EXPECT_EQ(Take(), (std::vector<std::string>{
                          "popup: pressed-outside", "popup: leave 150,130", "dialog: enter 200,180",
                          "dialog: down 200,180 button A0", "dialog: up 200,180 button A0"}));
}

TEST_F(StackingTest, HidingOrDestroyingTheActiveWindowActivatesTheNextOne)
{
    ManagedWindow* bottom = Open("bottom", {10, 30, 110, 130});
    ManagedWindow* middle = Open("middle", {20, 40, 120, 140});
    ManagedWindow* top = Open("top", {30, 50, 130, 150});
    top->Hide();
    EXPECT_TRUE(middle->IsActive());
    // Destroying picks the next window just as hiding does. The middle pointer must not be used
    // after this.
    manager.DestroyWindow(middle);
    EXPECT_TRUE(bottom->IsActive());
    bottom->Hide();
    EXPECT_EQ(manager.ActiveWindow(), nullptr);
}

TEST_F(StackingTest, HiddenWindowsAreNotHitAndGetNoKeys)
{
    ManagedWindow* window = Open("window", {10, 30, 110, 130});
    window->Hide();
    Run();
    Take();
    Click(50, 50);
    Send(ScreenEvent::Type::KeyDown, 0, 0);
    EXPECT_TRUE(Take().empty());
}

TEST_F(StackingTest, KeysGoToTheActiveWindowOnly)
{
    Open("one", {10, 30, 110, 130});
    Open("two", {200, 30, 300, 130});
    Take();
    ScreenEvent key;
    key.type = ScreenEvent::Type::KeyDown;
    key.keyCode = KeyCode::LetterA;
    key.character = 'a';
    key.modifiers = Modifier::Shift | Modifier::CapsLock;
    screen.Inject(key);
    // The same event object is altered and injected again before Run, so three separate events
    // must be queued with the values held at each call. The repeat flag turns a key down into
    // key-repeat.
    key.repeat = true;
    screen.Inject(key);
    key.type = ScreenEvent::Type::KeyUp;
    key.repeat = false;
    screen.Inject(key);
    Run();
    EXPECT_EQ(Take(), (std::vector<std::string>{"two: key-down 41", "two: key-repeat 41",
                                                "two: key-up 41"}));
}

TEST_F(StackingTest, InjectedKeysAreTypedAsOnAUsKeyboard)
{
    ManagedWindow* window = Open("window", {10, 30, 110, 130});
    screen.InjectKey('A', true);
    screen.InjectKey('A', false);
    // Shift is not passed, but typing ? needs it on a US keyboard, so the event arrives with
    // Control and Shift. The capital A above gains Shift in the same way.
    screen.InjectKey('?', true, Modifier::Control);
    screen.InjectKey(0xFFE1 /* left Shift */, true);
    Run();
    auto& keys = ListenerOf(window).keys;
    // Stops the test if a key is missing, since the checks below index the list.
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0].keyCode, KeyCode::LetterA);
    EXPECT_EQ(keys[0].character, 'A');
    EXPECT_EQ(keys[0].modifiers, Modifier::Shift);
    EXPECT_EQ(keys[1].type, WindowKeyEvent::Type::Up);
    EXPECT_EQ(keys[2].keyCode, 0); // the slash key has no code on input
    EXPECT_EQ(keys[2].character, '?');
    EXPECT_EQ(keys[2].modifiers, Modifier::Control | Modifier::Shift);
    EXPECT_EQ(keys[3].keyCode, KeyCode::Shift);
    EXPECT_EQ(keys[3].modifiers, Modifier::Shift);
    // Left Shift was pressed and not released, so the screen still counts it as held.
    EXPECT_EQ(screen.CurrentModifiers(), Modifier::Shift);
}

} // namespace
} // namespace displaytest
