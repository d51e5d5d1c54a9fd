#include "tests/support/GroupCopies.h"
#include "tests/support/JsonText.h"
#include "tests/support/WirePeer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

const std::string toolBar = "@\"Quillboard Status\" ";
const std::string userInfo = "@\"Info for (unnamed)\" ";

// Clicks the palette swatch (rows of nine, 15 pixels apart, the window's content at 480, 50)
// and returns the drawing colour it chose.
std::string ChooseSwatch(ProgramUnderTest& copy, int index)
{
    int x = 480 + 3 + (index % 9) * 15 + 7, y = 50 + 3 + (index / 9) * 15 + 7;
    EXPECT_EQ(copy.Request("click " + std::to_string(x) + " " + std::to_string(y)), "ok");
    std::string state = copy.Request("state");
    size_t at = state.find("\"colour\":\"", state.find("\"tool\":"));
    return state.substr(at + 10, 6);
}

void Say(ProgramUnderTest& copy, const std::string& text)
{
    ASSERT_EQ(copy.Request("type " + text), "ok");
    ASSERT_EQ(copy.Request("key Return"), "ok");
}

// The entry of that user as the state writes it, from its identifier to its round-trip time.
std::string Entry(const std::string& state, int userId)
{
    std::string entries = Section(state, "entries");
    size_t at = entries.find("{\"userId\":" + std::to_string(userId) + ",");
    return at == std::string::npos ? "" : entries.substr(at, entries.find('}', at) - at);
}

void ChangeInDialog(ProgramUnderTest& host, int row, std::initializer_list<int> boxes)
{
    ASSERT_EQ(host.Request("dclick " + toolBar + "40 " + std::to_string(36 + 19 * (row - 1) + 9)),
              "ok");
    ASSERT_TRUE(WaitForState(host, [&](const std::string&) {
        return host.Request("windows").find(
                   "\"title\":\"Info for (unnamed)\",\"kind\":\"document\","
                   "\"visible\":true") != std::string::npos;
    }));
    for (int box : boxes) {
        int x = box == 1 ? 50 : 30; // Can Draw is indented
        ASSERT_EQ(host.Request("click " + userInfo + std::to_string(x) + " " +
                               std::to_string(78 + 22 * box + 9)),
                  "ok");
    }
    ASSERT_EQ(host.Request("click " + userInfo + "150 274"), "ok"); // Set
}

// Three users who drew in their own colours and hold different privileges, and a conversation:
// the host's frame as its user sees it, written for review by `make sheets`.
TEST(ToolBarSheet, ThreeUsersWithTheirColoursAndPrivilegesAndAConversation)
{
    auto host = StartCopy(1);
    auto guest = StartCopy(2);
    ASSERT_EQ(guest->Request("connect " + CopyAddress(1)), "ok");
    ASSERT_TRUE(WaitForState(*host, [](const std::string& state) {
        return Section(state, "entries").find("\"userId\":2") != std::string::npos;
    }));
    WirePeer peer;
    ASSERT_TRUE(peer.Connect(CopyAddress(1), 2007));
    peer.SendGreeting();
    peer.SendName("(unnamed)");
    ASSERT_TRUE(WaitForState(*host, [](const std::string& state) {
        return Section(state, "entries").find("\"userId\":3") != std::string::npos;
    }));

    std::string hostColour = ChooseSwatch(*host, 28);
    ASSERT_EQ(host->Request("drag @Quillboard 40 40 360 60"), "ok");
    std::string guestColour = ChooseSwatch(*guest, 50);
    ASSERT_EQ(guest->Request("drag @Quillboard 40 100 360 120"), "ok");
    peer.SendMessage(1, 0, {3, 0, 0, 0xFF, 0, 0, 0, 0, 0, 40, 0, 200, 1, 104, 0, 180});

    for (auto* copy : {host.get(), guest.get()})
        ASSERT_EQ(copy->Request("click " + toolBar + "46 17"), "ok"); // the chat button
    Say(*guest, "hello from the guest");
    peer.SendMessage(1, 24, {0, 0, 'h', 'i', ' ', 'a', 'l', 'l'});
    ASSERT_TRUE(WaitForState(
        *host, [](const std::string& state) { return state.find("hi all") != std::string::npos; }));
    Say(*host, "welcome, both of you");

    // The guest may change others but no longer chat; the peer may no longer draw.
    ChangeInDialog(*host, 2, {3, 5});
    ChangeInDialog(*host, 3, {1});
    std::string state;
    ASSERT_TRUE(WaitForState(*host, [&](const std::string& s) {
        state = s;
        return Entry(s, 3).find("\"privileges\":26,") != std::string::npos;
    })) << state;
    EXPECT_NE(Entry(state, 0).find("\"privileges\":63,\"colour\":\"" + hostColour + "\""),
              std::string::npos)
        << state;
    EXPECT_NE(Entry(state, 2).find("\"privileges\":39,\"colour\":\"" + guestColour + "\""),
              std::string::npos)
        << state;
    EXPECT_NE(Entry(state, 3).find("\"colour\":\"0000FF\""), std::string::npos) << state;
    EXPECT_NE(state.find("\"chat\":\"\\u000d (unnamed):  hello from the guest\\u000d "
                         "(unnamed):  hi all\\u000d (unnamed):  welcome, both of you\""),
              std::string::npos)
        << state;
    if (const char* folder = std::getenv("QB_SHEET_DIR")) {
        // Round-trip times are measured once a second.
        EXPECT_EQ(host->Request("sleep 1100"), "ok");
        EXPECT_EQ(host->Request(std::string("snapshot ") + folder + "/frame-group.png"), "ok");
    }
}

} // namespace
