#include "tests/support/HeadlessDesktop.h"

#include "framework/data/SError.h"
#include "framework/dialogs/ErrorBox.h"
#include "platform/display/KeyTranslation.h"

namespace {

class ErrorBoxTest : public HeadlessDesktop
{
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
