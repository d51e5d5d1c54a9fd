/*
 * Checks how a copy that connects to a guest is passed on to the host, first with three running
 * copies whose dialogs are clicked, then with a hand-built message that tests the dialog's text
 * limit. The copies change state at their own pace, so the helpers ask repeatedly under a time
 * limit.
 */
#include "tests/support/GroupCopies.h"
#include "tests/support/WirePeer.h"

#include <gtest/gtest.h>

namespace {

// Looks at the first window with exactly this title: the closing quote keeps "Confirm Redirect"
// from matching "Confirm Redirect Incoming". The text is cut at the next brace so that the visible
// flag of another window cannot count.
bool HasWindow(ProgramUnderTest& copy, const std::string& title)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
        std::string windows = copy.Request("windows");
        size_t at = windows.find("\"title\":\"" + title + "\"");
        if (at != std::string::npos &&
            windows.substr(at, windows.find('}', at) - at).find("\"visible\":true") !=
                std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Succeeds once all hashes agree within one round. The list must not be empty, as the first copy
// sets the hash the others are compared with; after a mismatch the rest of that round is not
// asked.
bool SameBoards(const std::vector<ProgramUnderTest*>& copies)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
        std::string first = copies[0]->Request("canvas-hash");
        bool same = true;
        for (ProgramUnderTest* copy : copies)
            same = same && copy->Request("canvas-hash") == first;
        if (same)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

} // namespace

// A newcomer that connects to a guest is asked on, asks its own user, and joins the host.
TEST(Redirect, NewcomerAtAGuestEndsInTheHostsGroup)
{
    auto host = StartCopy(1);
    auto guest = StartCopy(2);
    auto newcomer = StartCopy(3);
    ASSERT_EQ(guest->Request("connect " + CopyAddress(1)), "ok");
    // Both ends must know of the link before the newcomer calls, or the guest might not yet have a
    // host to pass it on to.
    ASSERT_TRUE(EntriesAre(*host, 2));
    ASSERT_TRUE(EntriesAre(*guest, 2));

    ASSERT_EQ(newcomer->Request("connect " + CopyAddress(2)), "ok");
    ASSERT_TRUE(HasWindow(*guest, "Confirm Redirect Incoming")) << guest->Request("windows");
    ASSERT_TRUE(WaitForState(*newcomer, [](const std::string& state) {
        return state.find("\"status\":703") != std::string::npos;
    }));
    ASSERT_EQ(guest->Request("click @\"Confirm Redirect Incoming\" 170 125"), "ok");

    ASSERT_TRUE(HasWindow(*newcomer, "Confirm Redirect"));
    std::string asked = newcomer->Request("state");
    EXPECT_NE(asked.find("You cannot connect to (unnamed) because (unnamed) is already connected "
                         "to " +
                         CopyAddress(1) + "."),
              std::string::npos)
        << asked;
    EXPECT_NE(asked.find("\"role\":\"standalone\""), std::string::npos) << asked;
    ASSERT_EQ(newcomer->Request("click @\"Confirm Redirect\" 272 149"), "ok");

    for (auto* copy : {host.get(), guest.get(), newcomer.get()})
        ASSERT_TRUE(EntriesAre(*copy, 3)) << copy->Request("state");
    EXPECT_NE(newcomer->Request("state").find("\"role\":\"guest\""), std::string::npos);
    EXPECT_TRUE(WaitForState(*guest, [](const std::string& state) {
        return Section(state, "links") == "\"links\":[]";
    })) << guest->Request("state");

    // Three untouched boards would already agree, so the host's board must first be seen to change
    // from this hash before the comparison means anything.
    std::string blank = host->Request("canvas-hash");
    ASSERT_EQ(newcomer->Request("drag @Quillboard 40 40 300 200 12"), "ok");
    ASSERT_TRUE(WaitForState(
        *host, [&](const std::string&) { return host->Request("canvas-hash") != blank; }));
    EXPECT_TRUE(SameBoards({host.get(), guest.get(), newcomer.get()}));
}

// The redirect dialog's two texts are cut at 256 characters each, however long the names.
TEST(Redirect, DialogTextsAreCutAt256Characters)
{
    WirePeer redirecting;
    auto newcomer = StartCopy(1);
    ASSERT_TRUE(JoinWireHost(*newcomer, redirecting));
    const std::string name(200, 'N');
    const std::string address = "127.0.0.9";
    std::vector<uint8_t> payload(4, 0);
    for (const std::string& text : {name, std::string(), address}) {
        payload.push_back(uint8_t(text.size()));
        payload.insert(payload.end(), text.begin(), text.end());
    }
    redirecting.SendMessage(2, 40, payload);

    ASSERT_TRUE(HasWindow(*newcomer, "Confirm Redirect"));
    std::string reason = "You cannot connect to " + name + " because " + name +
                         " is already connected to " + address + ".";
    std::string state = newcomer->Request("state");
    std::string shown = "\"";
    // The 256 characters end 25 into the second name: 22 for the opening words, 200 for the first
    // name, 9 for " because ". The quote right after them fails the match if more is shown.
    shown.append(reason, 0, 256).push_back('"');
    EXPECT_NE(state.find(shown), std::string::npos) << Section(state, "dialogs");
    EXPECT_NE(state.find("\"Would you like to connect to " + address + "?\""), std::string::npos)
        << Section(state, "dialogs");
}
