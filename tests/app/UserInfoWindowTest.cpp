#include "tests/app/ApplicationDesktop.h"

#include "app/toolbar/CMyUserInfoWindow.h"
#include "framework/window/UWindowRecord.h"
#include "platform/display/ManagedWindow.h"
#include "shared/SharedNumbers.h"

namespace {

// Places of the boxes in the dialog's content.
constexpr int32_t boxViewWhiteboard = 87, boxDraw = 109, boxPaste = 131;

class UserInfoWindowTest : public ApplicationDesktop
{
protected:
    void Open(uint32_t privileges)
    {
        dialog =
            std::make_unique<CMyUserInfoWindow>(ConnectionsList::Entry{2, privileges, {}, "Ann"});
        UWindow::SetVisibility(dialog->NativeWindow(), windowVisibility_ShowOnTop);
        RunUntilIdle();
    }
    // A click on a box, answered as the program answers the hits of the boxes others depend on.
    void ClickBox(int32_t y)
    {
        ClickAt(*dialog, 30 + (y - boxViewWhiteboard) / 22 * 20, y);
        for (uint32_t identifier : TakeHits()) {
            if (identifier == CMyUserInfoWindow::viewWhiteboardIdentifier ||
                identifier == CMyUserInfoWindow::drawIdentifier)
                dialog->KeepDependencies();
        }
    }
    std::unique_ptr<CMyUserInfoWindow> dialog;
};

TEST_F(UserInfoWindowTest, UncheckingViewWhiteboardTakesDrawAndPasteAlong)
{
    Open(Privilege::DefaultForGuests);
    EXPECT_EQ(dialog->Privileges(), Privilege::DefaultForGuests);
    ClickBox(boxViewWhiteboard);
    EXPECT_EQ(dialog->Privileges(), Privilege::Chat | Privilege::ViewChat);
    // Both are disabled now: clicks on them change nothing.
    ClickBox(boxDraw);
    ClickBox(boxPaste);
    EXPECT_EQ(dialog->Privileges(), Privilege::Chat | Privilege::ViewChat);
    // Each comes back only once its own condition holds again.
    ClickBox(boxViewWhiteboard);
    ClickBox(boxPaste);
    EXPECT_EQ(dialog->Privileges(),
              Privilege::ViewWhiteboard | Privilege::Chat | Privilege::ViewChat);
    ClickBox(boxDraw);
    ClickBox(boxPaste);
    EXPECT_EQ(dialog->Privileges(), Privilege::DefaultForGuests);
    EXPECT_EQ(dialog->UserId(), 2u);
}

TEST_F(UserInfoWindowTest, BoxesWhoseConditionIsOffOpenUnchecked)
{
    Open(Privilege::Draw | Privilege::Paste | Privilege::Chat | Privilege::ChangeOthers);
    EXPECT_EQ(dialog->Privileges(), Privilege::ChangeOthers);
}

TEST_F(UserInfoWindowTest, TitleNamesTheUser)
{
    Open(Privilege::All);
    EXPECT_EQ(dialog->NativeWindow()->native->Title(), "Info for Ann");
}

} // namespace
