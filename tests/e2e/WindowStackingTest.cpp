#include "tests/support/JsonText.h"
#include "tests/support/ProgramUnderTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// Which window is in front and which one takes the keys, seen on a running copy: a press on any
// window raises and activates it, keys go to the active window, and a modal dialog leaves the
// other windows working.

namespace {

const std::string toolBar = "@\"Quillboard Status\" ";

// The titles of the visible windows, front to back, from the `windows` answer.
std::vector<std::string> VisibleTitles(ProgramUnderTest& copy)
{
    std::string windows = copy.Request("windows");
    std::vector<std::string> titles;
    for (size_t at = windows.find("{\"title\":\""); at != std::string::npos;
         at = windows.find("{\"title\":\"", at + 1)) {
        size_t start = at + 10;
        std::string title = windows.substr(start, windows.find('"', start) - start);
        size_t end = windows.find('}', at);
        if (windows.substr(at, end - at).find("\"visible\":true") != std::string::npos)
            titles.push_back(title);
    }
    return titles;
}

std::string Front(ProgramUnderTest& copy)
{
    std::vector<std::string> titles = VisibleTitles(copy);
    return titles.empty() ? "" : titles.front();
}

std::string ChatEntry(ProgramUnderTest& copy)
{
    std::string state = copy.Request("state");
    size_t at = state.find("\"chatEntry\":\"");
    if (at == std::string::npos)
        return "(none)";
    at += 13;
    return state.substr(at, state.find('"', at) - at);
}

// A digit key on the whiteboard chooses its pen, so the pen index shows where keys went.
int PenIndex(ProgramUnderTest& copy)
{
    return NumberField(copy.Request("state"), "penIndex").value_or(-1);
}

// The chat window (300 x 150 at 200, 150) overlaps the whiteboard (400 x 400 at 70, 50); its
// entry field runs along y 107 to 120. Content x 100 lies over the whiteboard, x 285 beside it.
class WindowStacking : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(copy.Request("click " + toolBar + "46 17"), "ok");
        ASSERT_EQ(Front(copy), "Chat");
    }

    ProgramUnderTest copy;
};

TEST_F(WindowStacking, APressRaisesAndActivatesItsWindowAndTheKeysFollowTheActiveWindow)
{
    ASSERT_EQ(copy.Request("click @Chat 100 110"), "ok");
    ASSERT_EQ(copy.Request("type ab"), "ok");
    EXPECT_EQ(ChatEntry(copy), "ab");

    // The whiteboard, behind the chat, comes forward and takes the keys.
    ASSERT_EQ(copy.Request("click @Quillboard 20 20"), "ok");
    std::vector<std::string> titles = VisibleTitles(copy);
    ASSERT_GE(titles.size(), 2u);
    EXPECT_EQ(titles[0], "Quillboard");
    EXPECT_EQ(titles[1], "Chat");
    ASSERT_EQ(copy.Request("key 3"), "ok");
    EXPECT_EQ(PenIndex(copy), 2);
    EXPECT_EQ(ChatEntry(copy), "ab");

    // Where the two overlap the press now lands on the whiteboard and the chat stays behind.
    ASSERT_EQ(copy.Request("click @Chat 100 110"), "ok");
    EXPECT_EQ(Front(copy), "Quillboard");

    // Beside the whiteboard it reaches the chat, which comes forward and takes the keys again.
    ASSERT_EQ(copy.Request("click @Chat 285 110"), "ok");
    EXPECT_EQ(Front(copy), "Chat");
    ASSERT_EQ(copy.Request("key 4"), "ok");
    EXPECT_EQ(ChatEntry(copy), "ab4");
    EXPECT_EQ(PenIndex(copy), 2);
}

TEST_F(WindowStacking, HidingTheActiveWindowGivesTheKeysToTheWindowBelowIt)
{
    ASSERT_EQ(copy.Request("click @Quillboard 20 20"), "ok");
    ASSERT_EQ(copy.Request("click @Chat 285 110"), "ok");
    ASSERT_EQ(Front(copy), "Chat");
    // The chat's close box (the last 16 pixels of its caption, above the content) hides it; the
    // whiteboard, next in the stack, becomes active.
    std::string chat = ObjectWithTitle(copy.Request("windows"), "Chat");
    int right = NumberField(chat, "x").value_or(0) + NumberField(chat, "w").value_or(0);
    int top = NumberField(chat, "y").value_or(0);
    ASSERT_EQ(copy.Request("click " + std::to_string(right - 8) + " " + std::to_string(top - 12)),
              "ok");
    EXPECT_EQ(Front(copy), "Quillboard");
    ASSERT_EQ(copy.Request("key 5"), "ok");
    EXPECT_EQ(PenIndex(copy), 4);
}

TEST_F(WindowStacking, WhileTheAboutBoxWaitsTheOtherWindowsTakeClicksAndKeys)
{
    ASSERT_EQ(copy.Request("click " + toolBar + "104 17"), "ok");
    ASSERT_EQ(Front(copy), "About Quillboard");

    ASSERT_EQ(copy.Request("click @Quillboard 20 20"), "ok");
    std::vector<std::string> titles = VisibleTitles(copy);
    ASSERT_GE(titles.size(), 2u);
    EXPECT_EQ(titles[0], "Quillboard");
    EXPECT_EQ(titles[1], "About Quillboard") << "the about box still waits, just behind";
    ASSERT_EQ(copy.Request("key 3"), "ok");
    EXPECT_EQ(PenIndex(copy), 2);

    // Its button still answers it, wherever it lies in the stack.
    std::string state = copy.Request("state");
    std::string ok = ObjectWithTitle(state.substr(state.find("\"dialogs\":")), "OK");
    int x = NumberField(ok, "x").value_or(0) + NumberField(ok, "w").value_or(0) / 2;
    int y = NumberField(ok, "y").value_or(0) + NumberField(ok, "h").value_or(0) / 2;
    ASSERT_EQ(
        copy.Request("click @\"About Quillboard\" " + std::to_string(x) + " " + std::to_string(y)),
        "ok");
    titles = VisibleTitles(copy);
    EXPECT_EQ(std::find(titles.begin(), titles.end(), "About Quillboard"), titles.end());
    ASSERT_EQ(copy.Request("key 6"), "ok");
    EXPECT_EQ(PenIndex(copy), 5);
}

} // namespace
