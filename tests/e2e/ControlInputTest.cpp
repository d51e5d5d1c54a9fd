// The controls of real dialogs under injected input: Tab walks the focus, a button acts only
// when released over itself, disabled boxes take no clicks and a radio group keeps one box on.
#include "tests/support/GroupCopies.h"
#include "tests/support/JsonText.h"
#include "tests/support/ShownControls.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string toolBar = "@\"Quillboard Status\" ";

bool Visible(ProgramUnderTest& copy, const std::string& title)
{
    std::string window = ObjectWithTitle(copy.Request("windows"), title);
    return window.find("\"visible\":true") != std::string::npos;
}

std::string Control(ProgramUnderTest& copy, const std::string& window, const std::string& title)
{
    std::string state = copy.Request("state");
    size_t start = state.find("\"window\":\"" + window + "\"");
    return start == std::string::npos ? "" : ObjectWithTitle(state.substr(start), title);
}

bool Has(const std::string& control, const std::string& member)
{
    return control.find(member) != std::string::npos;
}

// The Connect dialog, opened afresh: the address field has the keys and holds "start".
class ConnectDialogInput : public ::testing::Test
{
protected:
    void Reopen()
    {
        if (Visible(copy, "Connect")) {
            ASSERT_EQ(copy.Request("key Escape"), "ok");
        }
        ASSERT_EQ(copy.Request("click " + toolBar + "17 17"), "ok");
        ASSERT_TRUE(Visible(copy, "Connect"));
        ASSERT_EQ(copy.Request("type start"), "ok");
    }

    // Whether a character typed now lands in the address field.
    bool FieldHasTheKeys()
    {
        std::string before = AddressText();
        EXPECT_EQ(copy.Request("type x"), "ok");
        return AddressText() == before + "x";
    }

    std::string AddressText()
    {
        std::vector<std::string> fields;
        for (const std::string& view : ControlsOf(copy.Request("state"), "Connect"))
            if (Has(view, "\"class\":\"CTextView\""))
                fields.push_back(view);
        EXPECT_EQ(fields.size(), 1u);
        if (fields.empty())
            return "";
        size_t at = fields[0].find("\"text\":\"") + 8;
        return fields[0].substr(at, fields[0].find('"', at) - at);
    }

    void Tabs(int count, bool backwards = false)
    {
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(copy.Request(backwards ? "key Tab shift" : "key Tab"), "ok");
    }

    ProgramUnderTest copy;
};

// However many controls take the focus, Tab leaves the field, comes back to it after visiting
// each once, and Shift-Tab walks the same round the other way.
TEST_F(ConnectDialogInput, TabAndShiftTabWalkOneRoundInOppositeOrders)
{
    Reopen();
    ASSERT_TRUE(FieldHasTheKeys());
    int round = 0;
    for (int tabs = 1; tabs <= 8 && round == 0; ++tabs) {
        Reopen();
        Tabs(tabs);
        if (FieldHasTheKeys())
            round = tabs;
    }
    ASSERT_GE(round, 2) << "Tab never came back to the field, or never left it";
    for (int back = 1; back <= round; ++back) {
        Reopen();
        Tabs(back, true);
        EXPECT_EQ(FieldHasTheKeys(), back == round) << back << " Shift-Tabs";
        // Shift-Tab undoes Tab: as many Tabs again bring the keys back to the field.
        Reopen();
        Tabs(back);
        Tabs(back, true);
        EXPECT_TRUE(FieldHasTheKeys()) << back << " Tabs and back";
    }
}

// Pressed and released outside, Cancel does nothing; pressed, dragged out and back in, it
// closes the dialog on release.
TEST_F(ConnectDialogInput, AButtonActsOnlyWhenReleasedOverItself)
{
    Reopen();
    std::vector<std::string> cancel = ControlsWithIdentifier(copy.Request("state"), "Connect", 241);
    ASSERT_EQ(cancel.size(), 1u);
    const std::string on = CentreOf("Connect", cancel[0]);
    const std::string off = "@\"Connect\" 20 130";
    ASSERT_EQ(copy.Request("down " + on), "ok");
    ASSERT_EQ(copy.Request("move " + off), "ok");
    ASSERT_EQ(copy.Request("up " + off), "ok");
    EXPECT_TRUE(Visible(copy, "Connect"));

    ASSERT_EQ(copy.Request("down " + on), "ok");
    ASSERT_EQ(copy.Request("move " + off), "ok");
    ASSERT_EQ(copy.Request("move " + on), "ok");
    ASSERT_EQ(copy.Request("up " + on), "ok");
    EXPECT_FALSE(Visible(copy, "Connect"));
}

class IncomingOptionsInput : public ::testing::Test
{
protected:
    IncomingOptionsInput()
    {
        EXPECT_EQ(copy.Request("click " + toolBar + "75 17"), "ok");
        EXPECT_EQ(copy.Request("click @Options 110 20"), "ok"); // the "Incoming" tab
    }

    void ClickBox(const std::string& title)
    {
        std::string box = Control(copy, "Options", title);
        ASSERT_FALSE(box.empty()) << title;
        ASSERT_EQ(copy.Request("click " + CentreOf("Options", box)), "ok");
    }

    bool Checked(const std::string& title)
    {
        return Has(Control(copy, "Options", title), "\"checked\":true");
    }

    ProgramUnderTest copy;
};

TEST_F(IncomingOptionsInput, ADisabledBoxTakesNoClicks)
{
    ClickBox("Can View WhiteBoard");
    ASSERT_TRUE(Has(Control(copy, "Options", "Can Draw"), "\"enabled\":false"));
    ClickBox("Can Draw");
    EXPECT_FALSE(Checked("Can Draw"));
    EXPECT_TRUE(Has(Control(copy, "Options", "Can Paste"), "\"enabled\":false"))
        << "no hit of Can Draw enabled what depends on it";

    ClickBox("Can View WhiteBoard");
    ASSERT_TRUE(Has(Control(copy, "Options", "Can Draw"), "\"enabled\":true"));
    ClickBox("Can Draw");
    EXPECT_TRUE(Checked("Can Draw"));
}

TEST_F(IncomingOptionsInput, TheRedirectChoicesKeepExactlyTheOneClickedOn)
{
    const char* const choices[] = {"Ask Before Allowing Redirect", "Always Allow Redirect",
                                   "Always Deny Redirect"};
    for (const char* clicked :
         {choices[1], choices[1], choices[2], choices[0], choices[0], choices[2]}) {
        ClickBox(clicked);
        for (const char* choice : choices)
            EXPECT_EQ(Checked(choice), std::string(choice) == clicked)
                << choice << " after a click on " << clicked;
    }
}

} // namespace
