#include "tests/support/GroupCopies.h"
#include "tests/support/JsonText.h"
#include "tests/support/WirePeer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

const std::string toolBar = "@\"Quillboard Status\" ";
const std::string userInfo = "@\"Info for (unnamed)\" ";

// A chat line of a user named "(unnamed)" as the state's JSON writes it.
std::string ChatLine(const std::string& text)
{
    return "\\u000d (unnamed):  " + text;
}

bool ChatIs(ProgramUnderTest& copy, const std::string& lines)
{
    return WaitForState(copy, [&](const std::string& state) {
        return state.find("\"chat\":\"" + lines + "\"") != std::string::npos;
    });
}

// The middle of row n of the connections list, which lies in a framed scroller at (5, 34).
std::string ListRow(int row)
{
    return toolBar + "40 " + std::to_string(36 + 19 * (row - 1) + 9);
}

// The privilege refusal alert is up with that action, and Return answers it.
void ExpectRefusal(ProgramUnderTest& copy, const std::string& action)
{
    std::string alert;
    ASSERT_TRUE(WaitForState(copy, [&](const std::string& state) {
        alert = ObjectWithTitle(state, "Not Allowed");
        return !alert.empty();
    }));
    EXPECT_NE(alert.find("You do not have permission to " + action + "."), std::string::npos)
        << alert;
    ASSERT_EQ(copy.Request("key Return"), "ok");
    ASSERT_TRUE(WaitForState(copy, [](const std::string& state) {
        return ObjectWithTitle(state, "Not Allowed").empty();
    }));
}

// Double-clicks the row and waits for the user's info dialog to show.
void OpenUserInfo(ProgramUnderTest& host, int row)
{
    ASSERT_EQ(host.Request("dclick " + ListRow(row)), "ok");
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (host.Request("windows").find("\"title\":\"Info for (unnamed)\",\"kind\":\"document\","
                                        "\"visible\":true") == std::string::npos) {
        ASSERT_LT(std::chrono::steady_clock::now(), end) << host.Request("windows");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::string LinkPrivileges(ProgramUnderTest& host, int userId)
{
    std::string links = Section(host.Request("state"), "links");
    size_t at = links.find("{\"userId\":" + std::to_string(userId) + ",");
    if (at == std::string::npos)
        return "";
    return std::to_string(NumberField(links.substr(at), "privileges").value_or(-1));
}

TEST(ChatAndPrivileges, LinesTypedOnAnyCopyAppearFormattedOnAllThree)
{
    auto host = StartCopy(1);
    auto first = StartCopy(2);
    auto second = StartCopy(3);
    ASSERT_EQ(first->Request("connect " + CopyAddress(1)), "ok");
    ASSERT_TRUE(EntriesAre(*first, 2));
    ASSERT_EQ(second->Request("connect " + CopyAddress(1)), "ok");
    for (auto* copy : {host.get(), first.get(), second.get()}) {
        ASSERT_TRUE(EntriesAre(*copy, 3));
        ASSERT_EQ(copy->Request("click " + toolBar + "46 17"), "ok"); // the chat button
    }

    ASSERT_EQ(first->Request("type hello"), "ok");
    ASSERT_EQ(first->Request("key Return"), "ok");
    std::string lines = ChatLine("hello");
    for (auto* copy : {host.get(), first.get(), second.get()})
        EXPECT_TRUE(ChatIs(*copy, lines)) << copy->Request("state");
    EXPECT_NE(first->Request("state").find("\"chatEntry\":\"\""), std::string::npos);

    // Return in an empty field sends nothing; the host's own line reaches both guests.
    ASSERT_EQ(second->Request("key Return"), "ok");
    ASSERT_EQ(second->Request("type hi there"), "ok");
    ASSERT_EQ(second->Request("key Return"), "ok");
    lines += ChatLine("hi there");
    for (auto* copy : {host.get(), first.get(), second.get()})
        EXPECT_TRUE(ChatIs(*copy, lines)) << copy->Request("state");
    ASSERT_EQ(host->Request("type from the host"), "ok");
    ASSERT_EQ(host->Request("key Return"), "ok");
    lines += ChatLine("from the host");
    for (auto* copy : {host.get(), first.get(), second.get()})
        EXPECT_TRUE(ChatIs(*copy, lines)) << copy->Request("state");
}

// The host takes Can View WhiteBoard from a guest in its info dialog, by clicks: the guest
// can no longer draw (its stroke is refused at once) nor see the board; and a test peer whose
// Can Draw is taken forces a stroke onto the wire, which the host drops.
TEST(ChatAndPrivileges, HostChangesGuestsPrivilegesThroughTheInfoDialog)
{
    auto host = StartCopy(1);
    auto guest = StartCopy(2);
    ASSERT_EQ(guest->Request("connect " + CopyAddress(1)), "ok");
    ASSERT_TRUE(EntriesAre(*host, 2));
    WirePeer peer;
    ASSERT_TRUE(peer.Connect(CopyAddress(1), 2007));
    peer.SendGreeting();
    peer.SendName("(unnamed)");
    ASSERT_TRUE(EntriesAre(*host, 3));
    ASSERT_TRUE(EntriesAre(*guest, 3));
    std::string blank = guest->Request("canvas-hash");

    // A new guest holds 31, without the right to administer others.
    ASSERT_EQ(guest->Request("dclick " + ListRow(2)), "ok");
    ExpectRefusal(*guest, "administer other users");

    OpenUserInfo(*host, 2);
    ASSERT_EQ(host->Request("click " + userInfo + "30 87"), "ok");   // Can View WhiteBoard
    ASSERT_EQ(host->Request("click " + userInfo + "150 274"), "ok"); // Set
    const int chatOnly = 31 & ~(0x02 | 0x01 | 0x04);
    ASSERT_TRUE(WaitForState(*guest, [&](const std::string& state) {
        return NumberField(state, "ownPrivileges") == chatOnly;
    })) << guest->Request("state");
    EXPECT_EQ(LinkPrivileges(*host, 2), std::to_string(chatOnly));
    EXPECT_EQ(host->Request("windows").find("Info for"), std::string::npos);

    ASSERT_EQ(guest->Request("drag @Quillboard 50 50 150 150"), "ok");
    ExpectRefusal(*guest, "draw");
    EXPECT_EQ(guest->Request("canvas-hash"), blank);

    // The peer keeps Can View WhiteBoard but loses Can Draw, and with it Can Paste.
    OpenUserInfo(*host, 3);
    ASSERT_EQ(host->Request("click " + userInfo + "50 109"), "ok"); // Can Draw
    ASSERT_EQ(host->Request("click " + userInfo + "150 274"), "ok");
    ASSERT_TRUE(WaitForState(*host, [&](const std::string&) {
        return LinkPrivileges(*host, 3) == std::to_string(31 & ~(0x01 | 0x04));
    }));

    ASSERT_EQ(host->Request("drag @Quillboard 50 50 150 150"), "ok");
    std::string drawnByHost = host->Request("canvas-hash");
    EXPECT_NE(drawnByHost, blank);
    std::vector<uint8_t> stroke = {3, 0xFF, 0, 0, 0, 0, 0, 0, 0, 10, 0, 10, 0, 90, 0, 90};
    peer.SendMessage(1, 0, stroke);
    peer.SendMessage(1, 24, {0, 0, 'd', 'o', 'n', 'e'});
    // The peer's line reaches the guest, which still views chat, after anything sent before it.
    ASSERT_TRUE(WaitForState(
        *guest, [](const std::string& state) { return state.find("done") != std::string::npos; }));
    EXPECT_EQ(host->Request("canvas-hash"), drawnByHost);
    EXPECT_EQ(guest->Request("canvas-hash"), blank);
    peer.Pump();
    EXPECT_FALSE(peer.Closed());
}

} // namespace

// Return presses Set, the dialog's default button; Escape cancels.
TEST(ChatAndPrivileges, ReturnSetsThePrivilegesInTheInfoDialogAndEscapeCancels)
{
    auto host = StartCopy(1);
    auto guest = StartCopy(2);
    ASSERT_EQ(guest->Request("connect " + CopyAddress(1)), "ok");
    ASSERT_TRUE(EntriesAre(*host, 2));

    OpenUserInfo(*host, 2);
    ASSERT_EQ(host->Request("click " + userInfo + "30 87"), "ok"); // Can View WhiteBoard
    ASSERT_EQ(host->Request("key Escape"), "ok");
    EXPECT_EQ(host->Request("windows").find("Info for"), std::string::npos);
    EXPECT_EQ(LinkPrivileges(*host, 2), "31");

    OpenUserInfo(*host, 2);
    ASSERT_EQ(host->Request("click " + userInfo + "30 87"), "ok");
    ASSERT_EQ(host->Request("key Return"), "ok");
    const int chatOnly = 31 & ~(0x02 | 0x01 | 0x04);
    EXPECT_TRUE(WaitForState(*guest, [&](const std::string& state) {
        return NumberField(state, "ownPrivileges") == chatOnly;
    })) << guest->Request("state");
    EXPECT_EQ(host->Request("windows").find("Info for"), std::string::npos);
}
