/*
 * Opens real pop-up windows on a headless desktop and checks where they appear, what closes them
 * and which hits reach the dialog. Clicks and most keys are injected at the screen and take effect
 * as the event queue is run, so they pass through the window manager as a user's would; a few
 * tests call the button directly. A choice leaves the menu as a hit, climbs through the button and
 * the root and ends in the window's list. Several tests depend on the pop-up restoring its earlier
 * selection when it closes without a choice.
 */
#include "tests/window/HeadlessDesktop.h"

#include "tests/text/Canvas.h"

#include "framework/graphics/UControlLookPopups.h"
#include "framework/views/CButtonPopupView.h"
#include "framework/views/CButtonView.h"
#include "framework/views/CContainerView.h"
#include "framework/views/CMenuListView.h"
#include "framework/views/CWindow.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class RecordingWindow : public CWindow
{
public:
    using CWindow::CWindow;
    // The end of the hit's way up: it is copied here and goes no further, so the list holds what
    // the dialog would have had to act on.
    void WindowHit(const HitRecord& hit) override { hits.push_back(hit); }
    std::vector<HitRecord> hits;
};

// A dialog at (100, 100) whose root holds a pop-up button with three fonts at (20, 30).
class PopupViewTest : public HeadlessDesktop
{
protected:
    // In the dialog's content coordinates; the expected pop-up positions add the dialog's 100 to
    // them.
    static constexpr Rect buttonBounds{20, 30, 140, 50};

    PopupViewTest()
    {
        window = std::make_unique<RecordingWindow>(Rect{100, 100, 400, 300}, windowKind_Dialog);
        root = new CContainerView(window.get(), {0, 0, 300, 200});
        root->SetVisible(true);
        // NewButtonPopup also sets menu, so nothing may use that pointer before this call.
        button = NewButtonPopup(root, buttonBounds, menu);
        // Two different identifiers show whose hit arrives, the button's or the menu's.
        button->identifier = 1234;
        menu->identifier = 5678;
        for (const char* title : {"Arial", "Courier", "Times"})
            menu->AppendItem(title, uint32_t(std::string(title).size()));
        button->SetVisible(true);
        UWindow::SetVisibility(window->NativeWindow(), windowVisibility_ShowOnTop);
        RunUntilIdle();
    }
    ~PopupViewTest() override
    {
        // Destroyed here and not with the members, so that the queue can be run once more while
        // the desktop still exists.
        window.reset();
        RunUntilIdle();
    }

    // A point of the dialog's content, in frame coordinates.
    void ClickInDialog(int32_t x, int32_t y)
    {
        // Changes x and y in place, so the click below uses frame coordinates.
        ContentToFrame(window->NativeWindow(), x, y);
        Click(x, y);
    }
    // The middle of a menu row, in frame coordinates.
    void ClickRow(uint32_t row)
    {
        // The pop-up has to be open. Its bounds are read on each call because its place depends on
        // the button and the frame; row 2 is then clicked 18 + 9 = 27 below its top.
        Rect popup = UWindow::GetBounds(button->PopupWindow());
        Click(popup.left + 30, popup.top + int32_t(row - 1) * 18 + 9);
    }

    std::unique_ptr<RecordingWindow> window;
    CContainerView* root;
    CButtonPopupView* button;
    CMenuListView* menu;
};

TEST_F(PopupViewTest, APressOpensTheMenuJustUnderTheButtonSizedToItsTitles)
{
    ClickInDialog(60, 40);
    ASSERT_TRUE(button->IsOpen());
    ASSERT_TRUE(button->IsPopupShown());
    Rect popup = UWindow::GetBounds(button->PopupWindow());
    // 2 in from the button's left edge gives 122; the top is 100 + 50 - 1 + 3 = 152.
    EXPECT_EQ(popup.left, 100 + buttonBounds.left + 2);
    EXPECT_EQ(popup.top, 100 + buttonBounds.bottom - 1 + 3);
    int32_t width, height;
    menu->GetFullSize(width, height);
    EXPECT_EQ(popup.right - popup.left, width);
    EXPECT_EQ(popup.bottom - popup.top, 3 * 18);
    // The menu fills its pop-up, and its bounds start at zero because they are relative to that
    // window.
    EXPECT_EQ(menu->Bounds(), (Rect{0, 0, width, 54}));
    EXPECT_EQ(menu->State(), viewState_Focused);
    // Above every other window, without taking the dialog's activation.
    EXPECT_EQ(UWindow::TheWindowManager().WindowsFrontToBack().front()->Kind(),
              platform::WindowKind::Popup);
    EXPECT_TRUE(UWindow::TheWindowManager().ActiveWindow() != nullptr);
    EXPECT_NE(UWindow::TheWindowManager().ActiveWindow()->Kind(), platform::WindowKind::Popup);
}

TEST_F(PopupViewTest, ChoosingARowClosesTheMenuAndReportsTheMenusHitUpTheDialog)
{
    ClickInDialog(60, 40);
    ClickRow(2);
    EXPECT_FALSE(button->IsOpen());
    EXPECT_FALSE(button->IsPopupShown());
    EXPECT_EQ(menu->State(), viewState_Hidden);
    ASSERT_EQ(window->hits.size(), 1u);
    const HitRecord& hit = window->hits[0];
    // The hit still names the menu as its source after passing through the views above it.
    EXPECT_EQ(hit.view, menu);
    EXPECT_EQ(hit.identifier, 5678u);
    EXPECT_EQ(hit.type, hit_Activated);
    EXPECT_EQ(hit.part, 2u);
    EXPECT_EQ(menu->GetFirstSelected(), 2u);
}

TEST_F(PopupViewTest, AReleaseOnASeparatorRowChoosesNothing)
{
    // Moves Times from row 3 to row 4.
    menu->InsertItem(3, "-", 1);
    ClickInDialog(60, 40);
    ClickRow(3);
    EXPECT_TRUE(window->hits.empty());
    // The release on the separator has left the pop-up open, which this second click needs.
    ClickRow(4);
    ASSERT_EQ(window->hits.size(), 1u);
    EXPECT_EQ(window->hits[0].part, 4u);
}

TEST_F(PopupViewTest, ASecondPressOnTheButtonClosesTheMenuWithoutAHit)
{
    ClickInDialog(60, 40);
    // The press that closes the pop-up must not reach the button as well, or its toggle would open
    // the menu again at once.
    ClickInDialog(60, 40);
    EXPECT_FALSE(button->IsOpen());
    EXPECT_FALSE(button->IsPopupShown());
    EXPECT_TRUE(window->hits.empty());

    // The view's own toggle does the same when the press reaches it.
    MouseEvent press{};
    press.h = 60;
    press.v = 40;
    press.button = button_Left;
    // Called directly, so the pop-up has no chance to take the press first and the button's own
    // toggle is what is tested.
    button->MouseDown(press);
    EXPECT_TRUE(button->IsOpen());
    button->MouseDown(press);
    EXPECT_FALSE(button->IsPopupShown());
    RunUntilIdle();
    EXPECT_TRUE(window->hits.empty());
}

TEST_F(PopupViewTest, AMenuClosedWithoutAChoiceKeepsTheChoiceItOpenedWith)
{
    menu->SetItemSelected(1, true);
    ClickInDialog(60, 40);
    Rect popup = UWindow::GetBounds(button->PopupWindow());
    // The middle of row 3, two rows of 18 and a half one down. Only the pointer moves, so this is
    // a hover and not a choice.
    Screen().InjectPointerMove(popup.left + 30, popup.top + 2 * 18 + 9);
    RunUntilIdle();
    EXPECT_EQ(menu->GetFirstSelected(), 3u) << "hovering selects";
    // An empty part of the dialog: the pop-up closes, the hovered row 3 is given up and row 1
    // comes back.
    ClickInDialog(250, 150);
    EXPECT_FALSE(button->IsPopupShown());
    EXPECT_EQ(menu->GetFirstSelected(), 1u);
    EXPECT_EQ(menu->GetLastSelected(), 1u);

    ClickInDialog(60, 40);
    ClickRow(3);
    EXPECT_EQ(menu->GetFirstSelected(), 3u);
    // One hit in all, from the choice of row 3; the earlier dismissal added none.
    ASSERT_EQ(window->hits.size(), 1u);
    EXPECT_EQ(window->hits[0].part, 3u);
}

TEST_F(PopupViewTest, APressElsewhereClosesTheMenuAndReachesNothingElse)
{
    auto* other = new CButtonPopupView(root, {200, 150, 280, 170});
    other->SetVisible(true);
    ClickInDialog(60, 40);
    // This point is inside the other button, so that button would open if the press got through.
    // The same click works once no pop-up is there to take it.
    ClickInDialog(240, 160);
    EXPECT_FALSE(button->IsPopupShown());
    EXPECT_FALSE(other->IsOpen()) << "the closing press is taken by the pop-up";
    ClickInDialog(240, 160);
    EXPECT_TRUE(other->IsOpen());
    EXPECT_TRUE(window->hits.empty());
}

TEST_F(PopupViewTest, DisablingOrHidingTheDialogClosesTheMenu)
{
    ClickInDialog(60, 40);
    // SetEnabled returns whether anything changed, so the second call with false returns false.
    EXPECT_TRUE(button->SetEnabled(false));
    EXPECT_FALSE(button->IsPopupShown());
    EXPECT_TRUE(button->IsInactiveLook());
    EXPECT_FALSE(button->SetEnabled(false));
    // A press on the disabled button must not open the menu.
    ClickInDialog(60, 40);
    EXPECT_FALSE(button->IsOpen());

    button->SetEnabled(true);
    ClickInDialog(60, 40);
    ASSERT_TRUE(button->IsPopupShown());
    UWindow::SetVisibility(window->NativeWindow(), windowVisibility_Hidden);
    RunUntilIdle();
    // Showing the dialog again must not bring back the menu that closed with it.
    UWindow::SetVisibility(window->NativeWindow(), windowVisibility_ShowOnTop);
    RunUntilIdle();
    EXPECT_FALSE(button->IsPopupShown());
}

TEST_F(PopupViewTest, APopupWithoutContentOpensAHundredSquare)
{
    // Its corner goes 2 right of the view's left edge and 3 below its bottom, at (252, 183).
    // Opening to the right puts it 1 past the right edge and 1 below the top, at (301, 161).
    auto* bare = new CPopupView(root, {150, 60, 200, 80});
    bare->OpenPopup();
    Rect popup = UWindow::GetBounds(bare->PopupWindow());
    EXPECT_EQ(popup.right - popup.left, 100);
    EXPECT_EQ(popup.bottom - popup.top, 100);
    EXPECT_EQ(popup.left, 100 + 150 + 2);
    EXPECT_EQ(popup.top, 100 + 80 + 3);
    bare->ClosePopup();
    bare->SetOpensToTheRight(true);
    bare->OpenPopup();
    popup = UWindow::GetBounds(bare->PopupWindow());
    EXPECT_EQ(popup.left, 100 + 200 + 1);
    EXPECT_EQ(popup.top, 100 + 60 + 1);
}

TEST_F(PopupViewTest, APopupNearTheFrameEdgeIsMovedBackIntoTheFrame)
{
    Rect frame = UWindow::GetFrameClientArea();
    // The button's lower edge is now 10 above the frame's bottom, so the menu would start 8 above
    // it and stick out by 46. It has to move up by that much and keep its height of 54.
    UWindow::SetBounds(window->NativeWindow(), {100, frame.bottom - 60, 400, frame.bottom + 140});
    RunUntilIdle();
    button->OpenPopup();
    Rect popup = UWindow::GetBounds(button->PopupWindow());
    EXPECT_EQ(popup.bottom, frame.bottom);
    EXPECT_EQ(popup.bottom - popup.top, 54);
}

TEST_F(PopupViewTest, TheFaceShowsTheChosenTitleOnlyWhenARowIsSelected)
{
    Canvas empty(160, 60), chosen(160, 60), inactive(160, 60);
    button->Draw(empty.context, buttonBounds, 8);
    menu->SetItemSelected(3, true);
    button->Draw(chosen.context, buttonBounds, 8);
    PopupTitleArea title = UGraphics::PopupTitleRect(buttonBounds);
    // Outside the title area both faces are the same; inside it, the chosen one has ink.
    bool differsInTitle = false, differsElsewhere = false;
    for (int32_t y = 0; y < 60; ++y) {
        for (int32_t x = 0; x < 160; ++x) {
            bool inTitle = UGraphics::PointInRect(title.rect, {x, y});
            // The conditional picks which of the two flags to set, so one pass tells changes
            // inside the title area from changes outside it.
            if (empty.At(x, y) != chosen.At(x, y))
                (inTitle ? differsInTitle : differsElsewhere) = true;
        }
    }
    EXPECT_TRUE(differsInTitle);
    EXPECT_FALSE(differsElsewhere);

    button->SetEnabled(false);
    // Row 3 is still selected, so the difference from the chosen face comes from disabling alone.
    button->Draw(inactive.context, buttonBounds, 8);
    EXPECT_FALSE(inactive == chosen);
}

} // namespace

namespace {

// X11 key symbols, as injected at the screen; the tests that call a view directly use KeyCode
// values instead.
constexpr uint32_t keyUp = 0xFF52, keyDown = 0xFF54, keyReturn = 0xFF0D, keyEscape = 0xFF1B;

} // namespace

// The open menu takes the keys, not the dialog: Return chooses in the menu even where the
// dialog has a default button, and Escape closes it as a press elsewhere does.
TEST_F(PopupViewTest, KeysMoveThroughTheOpenMenuAndChooseOrCloseIt)
{
    auto* dialogDefault = new CButtonView(root, {200, 150, 280, 170});
    dialogDefault->SetVisible(true);
    // The default button would flash if Return reached the dialog, which the loop checks against.
    root->defaultButton = dialogDefault;
    struct Case
    {
        // Every case starts on row 1: down, down, up ends on 2, while down, down, Escape goes back
        // to 1 with no hit.
        std::vector<uint32_t> keys;
        bool chooses;
        uint32_t selectedAfter;
    } cases[] = {
        {{keyDown, keyDown, keyReturn}, true, 3},
        {{keyDown, keyDown, keyUp, keyReturn}, true, 2},
        {{keyDown, keyDown, keyEscape}, false, 1},
        {{keyReturn}, true, 1},
    };
    for (const Case& test : cases) {
        window->hits.clear();
        // The case before may have left another row chosen, so the selection is reset before the
        // menu opens and remembers it.
        menu->SetRangeSelected(1, 3, false);
        menu->SetItemSelected(1, true);
        ClickInDialog(60, 40);
        ASSERT_TRUE(button->IsOpen());
        for (uint32_t key : test.keys) {
            Screen().InjectKey(key, true);
            Screen().InjectKey(key, false);
            RunUntilIdle();
        }
        RunFor(2 * CButtonView::flashMilliseconds);
        EXPECT_FALSE(button->IsPopupShown());
        EXPECT_EQ(menu->GetFirstSelected(), test.selectedAfter);
        EXPECT_EQ(menu->GetLastSelected(), test.selectedAfter);
        EXPECT_FALSE(dialogDefault->IsFlashing());
        ASSERT_EQ(window->hits.size(), test.chooses ? 1u : 0u);
        if (test.chooses) {
            EXPECT_EQ(window->hits[0].view, menu);
            EXPECT_EQ(window->hits[0].part, test.selectedAfter);
        }
    }
}

TEST_F(PopupViewTest, ReturnInAMenuWithoutASelectionClosesItWithoutAHit)
{
    ClickInDialog(60, 40);
    // Nothing is selected in a freshly built menu, so Return has no row to report and only closes
    // it.
    Screen().InjectKey(keyReturn, true);
    RunUntilIdle();
    EXPECT_FALSE(button->IsPopupShown());
    EXPECT_TRUE(window->hits.empty());
}

// A held arrow key goes on moving through the menu.
TEST_F(PopupViewTest, AHeldArrowKeyRepeatsInTheOpenMenu)
{
    menu->SetItemSelected(1, true);
    ClickInDialog(60, 40);
    KeyEvent held{};
    held.keyCode = KeyCode::Down;
    // The repeats are handed to the button as pop-up messages, without timing a held key. Two of
    // them move from row 1 to row 3.
    for (int repeat = 0; repeat < 2; ++repeat)
        button->HandlePopupMessage(msg_KeyRepeat, &held, sizeof held);
    EXPECT_EQ(menu->GetFirstSelected(), 3u);
    EXPECT_TRUE(button->IsPopupShown());
}
