#include "tests/files/TemporaryFolder.h"
#include "tests/support/GroupCopies.h"
#include "tests/support/WirePeer.h"

#include "collab/ConnectionsList.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

const std::string quitButton = "click @\"Quillboard Status\" 133 17";

std::unique_ptr<ProgramUnderTest> StartCopyIn(const TemporaryFolder& home, int copy)
{
    return std::make_unique<ProgramUnderTest>(
        ProgramUnderTest::ConfigurationHome{home.Path()},
        std::vector<std::string>{"--listen-address", CopyAddress(copy)});
}

bool Holds(const std::string& state, const std::string& text)
{
    return state.find(text) != std::string::npos;
}

// The quit button saves the preferences and ends this copy's part in its group: a guest's
// host drops it from the list, a host's guests lose their link and are on their own again.
TEST(QuitButton, SavesAndEndsTheGroupAsAGuestAndAsAHost)
{
    TemporaryFolder hostHome, guestHome;
    auto host = StartCopyIn(hostHome, 1);
    auto guest = StartCopyIn(guestHome, 2);
    auto other = StartCopy(3);
    ASSERT_EQ(guest->Request("connect " + CopyAddress(1)), "ok");
    ASSERT_EQ(other->Request("connect " + CopyAddress(1)), "ok");
    ASSERT_TRUE(EntriesAre(*host, 3));

    // The program ends before it can answer the click.
    guest->Request(quitButton);
    EXPECT_EQ(guest->WaitForExit(), 0);
    EXPECT_TRUE(std::filesystem::exists(guestHome / "quillboard/Quillboard Prefs"));
    EXPECT_TRUE(EntriesAre(*host, 2));
    EXPECT_TRUE(EntriesAre(*other, 2));

    host->Request(quitButton);
    EXPECT_EQ(host->WaitForExit(), 0);
    EXPECT_TRUE(std::filesystem::exists(hostHome / "quillboard/Quillboard Prefs"));
    EXPECT_TRUE(WaitForState(*other, [](const std::string& state) {
        return Holds(state, "\"alerts\":[155]") && Holds(state, "\"role\":\"standalone\"") &&
               Holds(state, "\"status\":700") && Holds(state, "\"ownPrivileges\":63");
    })) << other->Request("state");
    EXPECT_TRUE(EntriesAre(*other, 1));
}

// A host that names far more users than any group holds fills the guest's list to its bound
// and no further; the guest goes on answering and its rows follow the list.
TEST(ConnectionsListOfAGuest, AHostNamingEndlessUsersFillsItOnlyToItsBound)
{
    WirePeer host;
    auto copy = StartCopy(1);
    ASSERT_TRUE(JoinWireHost(*copy, host));
    const uint32_t named = 3 * ConnectionsList::mostEntries;
    for (uint32_t userId = 2; userId < 2 + named; ++userId)
        host.SendMessage(userId, 25, {0, 0, 'u'});
    // Renaming a listed user after all the others tells when they have been handled.
    host.SendMessage(2, 25, {0, 0, 'l', 'a', 's', 't'});
    ASSERT_TRUE(WaitForState(
        *copy, [](const std::string& state) { return Holds(state, "\"name\":\"last\""); }, 20000));
    std::string state = copy->Request("state");
    EXPECT_EQ(Count(Section(state, "entries"), "\"userId\":"), int(ConnectionsList::mostEntries));
    EXPECT_TRUE(Holds(state, "\"itemCount\":" + std::to_string(ConnectionsList::mostEntries)));
}

} // namespace
