#include "tests/window/HeadlessDesktop.h"

#include "framework/data/SError.h"
#include "framework/dialogs/ErrorBox.h"
#include "framework/views/CButtonView.h"
#include "framework/views/CContainerView.h"
#include "framework/views/CIconView.h"
#include "framework/views/CWindow.h"
#include "framework/window/UWindowRecord.h"
#include "platform/display/KeyTranslation.h"
#include "platform/display/ManagedWindow.h"

#include <algorithm>
#include <vector>

namespace {

class ErrorBoxTest : public HeadlessDesktop
{
protected:
    // The views of the front window, by kind, with their bounds in its content.
    struct Shown
    {
        std::vector<Rect> icons;
        std::vector<Rect> buttons;
    };

    static void Collect(CViewContainer& container, Shown& shown)
    {
        CView* view = nullptr;
        for (uint32_t cursor = 0; container.NextView(view, cursor);) {
            if (dynamic_cast<CIconView*>(view))
                shown.icons.push_back(view->Bounds());
            else if (dynamic_cast<CButtonView*>(view))
                shown.buttons.push_back(view->Bounds());
            else if (auto* inner = dynamic_cast<CContainerView*>(view))
                Collect(*inner, shown);
        }
    }

    static Shown FrontWindowViews()
    {
        Shown shown;
        auto windows = UWindow::TheWindowManager().WindowsFrontToBack();
        auto* record =
            windows.empty() ? nullptr : dynamic_cast<UWindowRecord*>(windows.front()->Listener());
        if (record && record->owner)
            Collect(*static_cast<CWindow*>(record->owner), shown);
        return shown;
    }
};

TEST_F(ErrorBoxTest, TheBoxIsAModalDialogTitledErrorThatOKCloses)
{
    std::string title;
    bool answered = false;
    // Looks at the box once it is up, then answers it as a user would.
    platform::EventWait::The().PostNative([&] {
        platform::EventWait::The().PostNative([&] {
            auto windows = UWindow::TheWindowManager().WindowsFrontToBack();
            if (!windows.empty())
                title = windows.front()->Title();
            uint32_t keysym = platform::KeyTranslation::KeysymForName("Return");
            Screen().InjectKey(keysym, true);
            Screen().InjectKey(keysym, false);
            answered = true;
        });
    });
    size_t shown = ShownErrorBoxTexts().size();
    SError error;
    error.errorClass = 8;
    error.id = 104;
    ShowErrorBox(error);
    EXPECT_TRUE(answered);
    EXPECT_EQ(title, "ERROR");
    ASSERT_EQ(ShownErrorBoxTexts().size(), shown + 1);
    EXPECT_NE(ShownErrorBoxTexts().back().find("\r\rID 8/104"), std::string::npos);
    RunUntilIdle();
    EXPECT_TRUE(UWindow::TheWindowManager().WindowsFrontToBack().empty());
}

// With the icon at the top left the message moves right, and the one button stands at the
// message's right edge rather than centred under it.
TEST_F(ErrorBoxTest, TheBoxShowsTheExclamationIconAndItsOKButtonAtTheMessagesRight)
{
    Shown shown;
    platform::EventWait::The().PostNative([&] {
        platform::EventWait::The().PostNative([&] {
            shown = FrontWindowViews();
            uint32_t keysym = platform::KeyTranslation::KeysymForName("Return");
            Screen().InjectKey(keysym, true);
            Screen().InjectKey(keysym, false);
        });
    });
    SError error;
    error.errorClass = 8;
    error.id = 104;
    ShowErrorBox(error);
    ASSERT_EQ(shown.icons.size(), 1u);
    EXPECT_EQ(shown.icons[0], (Rect{10, 10, 42, 42}));
    ASSERT_EQ(shown.buttons.size(), 1u);
    EXPECT_EQ(shown.buttons[0].right, 60 + 275);
    EXPECT_EQ(shown.buttons[0].left, 60 + 275 - 90);
}

TEST_F(ErrorBoxTest, ErrorsRaisedWhileABoxIsUpAreCountedAndNotShown)
{
    SError error;
    error.errorClass = 8;
    error.id = 100;
    size_t mostBoxesUp = 0;
    bool raisedInside = false;
    // Answers every box that comes up, noting how many were up at once; the first time, it
    // raises two more errors from inside the box's modal loop, as a failing handler would.
    platform::EventWait::TimerId answerer = platform::EventWait::The().StartTimer(5, [&] {
        size_t up = 0;
        for (platform::ManagedWindow* window : UWindow::TheWindowManager().WindowsFrontToBack())
            up += window->Title() == "ERROR";
        mostBoxesUp = std::max(mostBoxesUp, up);
        if (up && !raisedInside) {
            raisedInside = true;
            ShowErrorBox(error);
            ShowErrorBox(error);
        }
        uint32_t keysym = platform::KeyTranslation::KeysymForName("Return");
        Screen().InjectKey(keysym, true);
        Screen().InjectKey(keysym, false);
    });
    size_t shown = ShownErrorBoxTexts().size();
    uint32_t unshown = UnshownErrorCount();
    ShowErrorBox(error);
    EXPECT_TRUE(raisedInside);
    EXPECT_EQ(mostBoxesUp, 1u);
    EXPECT_EQ(ShownErrorBoxTexts().size(), shown + 1);
    EXPECT_EQ(UnshownErrorCount(), unshown + 2);
    // With the box answered, the next error shows a box again.
    ShowErrorBox(error);
    EXPECT_EQ(ShownErrorBoxTexts().size(), shown + 2);
    platform::EventWait::The().StopTimer(answerer);
}

TEST_F(ErrorBoxTest, SilentErrorsShowNothing)
{
    size_t shown = ShownErrorBoxTexts().size();
    SError error;
    error.errorClass = 1;
    error.id = 2;
    error.flags = errorFlag_Silent;
    ShowErrorBox(error);
    EXPECT_EQ(ShownErrorBoxTexts().size(), shown);
}

} // namespace
