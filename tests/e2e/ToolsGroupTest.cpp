#include "tests/support/GroupCopies.h"
#include "tests/support/JsonText.h"
#include "tests/support/WindowClicks.h"

#include <gtest/gtest.h>

namespace {

// The drawing guest works the tools as a user would, by clicks and keys; every copy of the
// group must end with the same board.
class ToolsGroupTest : public ::testing::Test
{
protected:
    ToolsGroupTest() : group(3), drawer(group.Copy(1)) {}

    void Request(const std::string& line) { ASSERT_EQ(drawer.Request(line), "ok") << line; }
    void ChooseTool(int tool)
    {
        FramePoint cell = ToolCell(tool);
        ASSERT_EQ(ClickIn(drawer, WindowOrigin(drawer, 48, 224), cell.x, cell.y), "ok");
        Request("idle");
    }

    CopyGroup group;
    ProgramUnderTest& drawer;
};

// The part of the state that follows key, as far as the end of the text.
std::string After(const std::string& state, const std::string& key)
{
    return state.substr(std::min(state.find("\"" + key + "\":"), state.size()));
}

TEST_F(ToolsGroupTest, SprayFillTextAndAMovedSelectionGiveTheSameBoardEverywhere)
{
    ASSERT_TRUE(group.Formed());
    // A closed outline to fill, then a spray stroke long enough to travel in several messages.
    Request("key o");
    Request("drag @Quillboard 40 40 160 140");
    ChooseTool(6);
    Request("drag @Quillboard 60 250 340 300 40");
    Request("key k");
    Request("click @Quillboard 100 90");
    Request("idle");
    EXPECT_NE(drawer.Request("pixel 100 90"), "ok FFFFFF");
    EXPECT_EQ(drawer.Request("pixel 20 20"), "ok FFFFFF");

    // The oval marked and dragged 150 to the right, then finished by a click beside it.
    Request("key m");
    Request("drag @Quillboard 30 30 170 150");
    Request("drag @Quillboard 100 90 250 90");
    Request("idle");
    std::string state = drawer.Request("state");
    std::string selection = After(state, "selection");
    EXPECT_EQ(NumberField(selection, "state"), 2) << state;
    EXPECT_NE(selection.find("\"destination\":[180,30,321,151]"), std::string::npos) << state;
    Request("click @Quillboard 380 10");
    Request("idle");
    EXPECT_EQ(drawer.Request("pixel 100 90"), "ok FFFFFF");
    EXPECT_NE(drawer.Request("pixel 250 90"), "ok FFFFFF");

    // A text box typed into and committed by a press outside it.
    Request("key t");
    Request("drag @Quillboard 200 320 390 390");
    Request("type Hello, group");
    Request("idle");
    state = drawer.Request("state");
    EXPECT_EQ(NumberField(After(state, "textTool"), "state"), 2) << state;
    EXPECT_NE(After(state, "textTool").find("\"text\":\"Hello, group\""), std::string::npos)
        << state;
    Request("click @Quillboard 20 390");
    Request("idle");
    EXPECT_EQ(NumberField(After(drawer.Request("state"), "textTool"), "state"), 0)
        << "the click outside commits, and marks no new box";

    EXPECT_TRUE(group.BoardsAgree());
    bool inked = false;
    for (int x = 205; x < 300 && !inked; ++x)
        inked = group.Copy(2).Request("pixel " + std::to_string(x) + " 330") != "ok FFFFFF";
    EXPECT_TRUE(inked) << "the text reached the other guest";
    EXPECT_NE(group.Copy(2).Request("pixel 250 90"), "ok FFFFFF");
    EXPECT_NE(group.Host().Request("pixel 250 90"), "ok FFFFFF");
}

} // namespace
