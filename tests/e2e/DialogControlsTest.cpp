// The dialogs' controls as the state lists them: each command identifier names the one control
// that gives it, and the keyboard answers a dialog from its fields.
#include "tests/support/GroupCopies.h"
#include "tests/support/JsonText.h"
#include "tests/support/ShownControls.h"

#include <gtest/gtest.h>

namespace {

const std::string toolBar = "@\"Quillboard Status\" ";

bool Visible(ProgramUnderTest& copy, const std::string& title)
{
    std::string window = ObjectWithTitle(copy.Request("windows"), title);
    return window.find("\"visible\":true") != std::string::npos;
}

struct Command
{
    int identifier;
    const char* className;
    const char* title; // none for a control without one
};

// Each identifier is carried by exactly one shown control of the window, of that class and
// title.
void ExpectOneControlEach(ProgramUnderTest& copy, const std::string& window,
                          std::initializer_list<Command> commands)
{
    std::string state = copy.Request("state");
    for (const Command& command : commands) {
        std::vector<std::string> found = ControlsWithIdentifier(state, window, command.identifier);
        ASSERT_EQ(found.size(), 1u) << window << " " << command.identifier << ": " << state;
        EXPECT_NE(found[0].find("\"class\":\"" + std::string(command.className) + "\""),
                  std::string::npos)
            << found[0];
        if (command.title) {
            EXPECT_NE(found[0].find("\"title\":\"" + std::string(command.title) + "\""),
                      std::string::npos)
                << found[0];
        }
    }
}

TEST(DialogControls, ConnectDialogNamesItsCommandsOnceAndReturnInTheAddressConnects)
{
    auto host = StartCopy(1);
    auto copy = StartCopy(2);
    ASSERT_EQ(copy->Request("click " + toolBar + "17 17"), "ok");
    ASSERT_TRUE(Visible(*copy, "Connect"));
    ExpectOneControlEach(*copy, "Connect",
                         {{240, "CButtonView", "Connect"},
                          {241, "CButtonView", "Cancel"},
                          {242, "CButtonPopupView", nullptr}});
    // Cancelled with a click and opened again, the dialog gives the keys to the address.
    std::vector<std::string> cancel =
        ControlsWithIdentifier(copy->Request("state"), "Connect", 241);
    ASSERT_EQ(cancel.size(), 1u);
    ASSERT_EQ(copy->Request("click " + CentreOf("Connect", cancel[0])), "ok");
    ASSERT_FALSE(Visible(*copy, "Connect"));
    ASSERT_EQ(copy->Request("click " + toolBar + "17 17"), "ok");
    ASSERT_EQ(copy->Request("type " + CopyAddress(1)), "ok");
    ASSERT_EQ(copy->Request("key Return"), "ok");
    EXPECT_TRUE(EntriesAre(*host, 2));
    EXPECT_FALSE(Visible(*copy, "Connect"));
}

TEST(DialogControls, OptionsNameOkAndCancelOnceOnEveryTabAndReturnInTheNameAppliesIt)
{
    ProgramUnderTest copy;
    ASSERT_EQ(copy.Request("click " + toolBar + "75 17"), "ok");
    ASSERT_TRUE(Visible(copy, "Options"));
    for (const char* tab : {"110 20", "190 20"}) {
        ASSERT_EQ(copy.Request("click @Options " + std::string(tab)), "ok");
        ExpectOneControlEach(copy, "Options",
                             {{260, "CButtonView", "OK"}, {261, "CButtonView", "Cancel"}});
    }
    // Opened again, the dialog shows the first tab with the name's whole text selected, and the
    // keys go to it.
    std::vector<std::string> cancel = ControlsWithIdentifier(copy.Request("state"), "Options", 261);
    ASSERT_EQ(cancel.size(), 1u);
    ASSERT_EQ(copy.Request("click " + CentreOf("Options", cancel[0])), "ok");
    ASSERT_FALSE(Visible(copy, "Options"));
    ASSERT_EQ(copy.Request("click " + toolBar + "75 17"), "ok");
    ASSERT_EQ(copy.Request("type Zed"), "ok");
    ASSERT_EQ(copy.Request("key Return"), "ok");
    EXPECT_TRUE(WaitForState(copy, [](const std::string& state) {
        return state.find("\"userName\":\"Zed\"") != std::string::npos;
    }));
    EXPECT_FALSE(Visible(copy, "Options"));
}

// The tool strip's spray cell, in the frame: the tools window's content lies at its top-left.
std::string SprayCell(ProgramUnderTest& copy)
{
    std::string windows = copy.Request("windows");
    size_t at = windows.find("\"w\":48,\"h\":224");
    std::string tools = windows.substr(windows.rfind('{', at), at);
    int x = NumberField(tools, "x").value_or(0), y = NumberField(tools, "y").value_or(0);
    return std::to_string(x + 12) + " " + std::to_string(y + 56);
}

TEST(DialogControls, SprayCancelAndEscapeHideTheDialogAndApplyNothing)
{
    ProgramUnderTest copy;
    ASSERT_EQ(copy.Request("dclick " + SprayCell(copy)), "ok");
    ASSERT_TRUE(Visible(copy, "Spray Tool"));
    ExpectOneControlEach(copy, "Spray Tool",
                         {{265, "CButtonView", "OK"}, {266, "CButtonView", "Cancel"}});
    ASSERT_EQ(copy.Request("type 30"), "ok");
    std::vector<std::string> cancel =
        ControlsWithIdentifier(copy.Request("state"), "Spray Tool", 266);
    ASSERT_EQ(cancel.size(), 1u);
    ASSERT_EQ(copy.Request("click " + CentreOf("Spray Tool", cancel[0])), "ok");
    EXPECT_FALSE(Visible(copy, "Spray Tool"));
    std::string state = copy.Request("state");
    EXPECT_EQ(NumberField(state, "sprayRadius"), 10) << state;
    EXPECT_EQ(NumberField(state, "beeps"), 0) << state;

    ASSERT_EQ(copy.Request("dclick " + SprayCell(copy)), "ok");
    ASSERT_TRUE(Visible(copy, "Spray Tool"));
    ASSERT_EQ(copy.Request("type 40"), "ok");
    ASSERT_EQ(copy.Request("key Escape"), "ok");
    EXPECT_TRUE(
        WaitForState(copy, [&copy](const std::string&) { return !Visible(copy, "Spray Tool"); }));
    EXPECT_EQ(NumberField(copy.Request("state"), "sprayRadius"), 10);
}

// The user-info dialog is a document window; the state lists it with the dialogs all the same.
TEST(DialogControls, UserInfoIsListedWithTheDialogsAndAnsweredByItsButtons)
{
    auto host = StartCopy(1);
    auto guest = StartCopy(2);
    ASSERT_EQ(guest->Request("connect " + CopyAddress(1)), "ok");
    ASSERT_TRUE(EntriesAre(*host, 2));
    // The second row of the list: rows of 19 from 36 down.
    ASSERT_EQ(host->Request("dclick @Quillboard Status 60 64"), "ok");
    const std::string title = "Info for (unnamed)";
    std::string state = host->Request("state");
    size_t start = state.find("\"dialogs\":[");
    ASSERT_NE(start, std::string::npos) << state;
    std::string dialogs = state.substr(start, state.find("\"controls\":") - start);
    std::string dialog = ObjectWithTitle(dialogs, title);
    ASSERT_FALSE(dialog.empty()) << dialogs;
    EXPECT_FALSE(ObjectWithTitle(dialog, "Set").empty()) << dialog;
    std::string cancel = ObjectWithTitle(dialog, "Cancel");
    ASSERT_FALSE(cancel.empty()) << dialog;
    int x = NumberField(cancel, "x").value_or(0) + NumberField(cancel, "w").value_or(0) / 2;
    int y = NumberField(cancel, "y").value_or(0) + NumberField(cancel, "h").value_or(0) / 2;
    ASSERT_EQ(host->Request("click @" + title + " " + std::to_string(x) + " " + std::to_string(y)),
              "ok");
    EXPECT_TRUE(ObjectWithTitle(host->Request("windows"), title).empty());
}

} // namespace
