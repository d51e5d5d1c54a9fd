#include "tests/support/GroupCopies.h"
#include "tests/support/JsonText.h"
#include "tests/support/WindowClicks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A key that presses a dialog's button is answered once the button's flash has ended and its
// command has run, so the very next request already sees what the command did.

namespace {

bool Visible(ProgramUnderTest& copy, const std::string& title)
{
    std::string window = ObjectWithTitle(copy.Request("windows"), title);
    return window.find("\"visible\":true") != std::string::npos;
}

// The eraser's cell of the tools strip, the window of 48 x 224, in frame coordinates.
std::string EraserCell(ProgramUnderTest& copy)
{
    std::string windows = copy.Request("windows");
    size_t at = windows.find("\"w\":48,\"h\":224");
    size_t start = windows.rfind('{', at);
    std::string strip = windows.substr(start, at - start);
    int x = NumberField(strip, "x").value_or(0), y = NumberField(strip, "y").value_or(0);
    return std::to_string(x + 36) + " " + std::to_string(y + 8);
}

} // namespace

TEST(KeyboardAnswer, ReturnOnTheEraseConfirmationHasErasedWhenItIsAnswered)
{
    auto copy = StartCopy(1);
    ASSERT_EQ(copy->Request("drag @Quillboard 40 40 200 200 8"), "ok");
    std::string drawn = copy->Request("canvas-hash");
    ASSERT_EQ(copy->Request("dclick " + EraserCell(*copy)), "ok");
    ASSERT_TRUE(Visible(*copy, "Confirm Erase"));

    ASSERT_EQ(copy->Request("key Return"), "ok");
    EXPECT_FALSE(Visible(*copy, "Confirm Erase"));
    EXPECT_NE(copy->Request("canvas-hash"), drawn);
}

TEST(KeyboardAnswer, EscapeOnTheOptionsHasClosedThemWhenItIsAnswered)
{
    auto copy = StartCopy(1);
    ASSERT_EQ(copy->Request("click @\"Quillboard Status\" 75 17"), "ok");
    ASSERT_TRUE(Visible(*copy, "Options"));

    ASSERT_EQ(copy->Request("key Escape"), "ok");
    EXPECT_FALSE(Visible(*copy, "Options"));
}

// The font menu of the text options, opened, takes the keys instead of its dialog.
TEST(KeyboardAnswer, KeysChooseInTheOpenFontMenuAndLeaveItsDialogOpen)
{
    auto copy = StartCopy(1);
    FramePoint tools = WindowOrigin(*copy, 48, 224);
    FramePoint textTool = ToolCell(8);
    ASSERT_EQ(copy->Request("dclick " + std::to_string(tools.x + textTool.x) + " " +
                            std::to_string(tools.y + textTool.y)),
              "ok");
    ASSERT_TRUE(Visible(*copy, "Text Tool Options"));
    auto fontMenu = [&copy] {
        std::string state = copy->Request("state");
        size_t at = state.find("\"class\":\"CButtonPopupView\"");
        return at == std::string::npos ? "" : state.substr(at, state.find('}', at) - at);
    };
    ASSERT_NE(fontMenu().find("\"selected\":[1]"), std::string::npos) << fontMenu();
    const std::string menuButton = "@\"Text Tool Options\" 135 31";

    ASSERT_EQ(copy->Request("click " + menuButton), "ok");
    ASSERT_EQ(copy->Request("key Down"), "ok");
    ASSERT_EQ(copy->Request("key Down"), "ok");
    ASSERT_EQ(copy->Request("key Return"), "ok");
    EXPECT_NE(fontMenu().find("\"open\":false"), std::string::npos) << fontMenu();
    EXPECT_NE(fontMenu().find("\"selected\":[3]"), std::string::npos) << fontMenu();
    EXPECT_TRUE(Visible(*copy, "Text Tool Options"));

    ASSERT_EQ(copy->Request("click " + menuButton), "ok");
    ASSERT_EQ(copy->Request("key Up"), "ok");
    ASSERT_EQ(copy->Request("key Escape"), "ok");
    EXPECT_NE(fontMenu().find("\"open\":false"), std::string::npos) << fontMenu();
    EXPECT_NE(fontMenu().find("\"selected\":[3]"), std::string::npos) << fontMenu();
    EXPECT_TRUE(Visible(*copy, "Text Tool Options"));
}

// An alert runs a loop of its own; its answer still comes after the button's hit.
TEST(KeyboardAnswer, ReturnOnAnAlertHasClosedItWhenItIsAnswered)
{
    auto host = StartCopy(1);
    ProgramUnderTest blocked(std::vector<std::string>{"--listen-address", CopyAddress(1)});
    ASSERT_NE(blocked.Request("state").find("\"dialogs\":[{\"title\":\"No Incoming Connections\""),
              std::string::npos);

    ASSERT_EQ(blocked.Request("key Return"), "ok");
    EXPECT_NE(blocked.Request("state").find("\"dialogs\":[]"), std::string::npos);
}
