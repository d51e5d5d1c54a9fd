#include "tests/support/ProgramUnderTest.h"
#include "tests/support/WirePeer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

// Addresses 127.a.b.2, .3, ... of this test process's own, so groups of copies do not meet.
std::string CopyAddress(int copy)
{
    return UniqueLoopbackAddress(copy + 1);
}

std::unique_ptr<ProgramUnderTest> StartCopy(int copy)
{
    return std::make_unique<ProgramUnderTest>(
        std::vector<std::string>{"--listen-address", CopyAddress(copy)});
}

// The text of one JSON array member of the state, e.g. "entries": [...]
std::string Section(const std::string& state, const std::string& key)
{
    size_t start = state.find("\"" + key + "\":[");
    if (start == std::string::npos)
        return "";
    size_t end = state.find(']', start);
    return state.substr(start, end - start + 1);
}

int Count(const std::string& text, const std::string& what)
{
    int count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

bool WaitFor(ProgramUnderTest& program, const std::function<bool(const std::string&)>& condition,
             int milliseconds = 5000)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        if (condition(program.Request("state")))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

bool EntriesAre(ProgramUnderTest& program, int count)
{
    return WaitFor(program, [count](const std::string& state) {
        return Count(Section(state, "entries"), "\"userId\"") == count;
    });
}

TEST(Group, HostAndTwoGuestsJoinAndOneLeaves)
{
    auto host = StartCopy(1);
    auto first = StartCopy(2);
    auto second = StartCopy(3);
    EXPECT_NE(host->Request("state").find("\"address\":\"" + CopyAddress(1) + "\""),
              std::string::npos);
    ASSERT_EQ(first->Request("connect " + CopyAddress(1)), "ok");
    ASSERT_TRUE(EntriesAre(*first, 2));
    ASSERT_EQ(second->Request("connect " + CopyAddress(1)), "ok");
    for (auto* copy : {host.get(), first.get(), second.get()})
        ASSERT_TRUE(EntriesAre(*copy, 3)) << copy->Request("state");

    std::string guestState = second->Request("state");
    EXPECT_NE(guestState.find("\"role\":\"guest\""), std::string::npos);
    EXPECT_NE(guestState.find("\"status\":702"), std::string::npos);
    EXPECT_NE(guestState.find("\"ownPrivileges\":31"), std::string::npos) << guestState;
    std::string entries = Section(guestState, "entries");
    EXPECT_NE(entries.find("{\"userId\":1,\"name\":\"(unnamed)\",\"privileges\":63"),
              std::string::npos)
        << entries;
    EXPECT_NE(entries.find("{\"userId\":2,\"name\":\"(unnamed)\",\"privileges\":31"),
              std::string::npos)
        << entries;
    std::string hostState = host->Request("state");
    EXPECT_NE(hostState.find("\"role\":\"host\""), std::string::npos);
    EXPECT_EQ(Count(Section(hostState, "links"), "\"state\":9"), 2) << hostState;

    ASSERT_EQ(first->Request("disconnect"), "ok");
    ASSERT_TRUE(EntriesAre(*host, 2));
    ASSERT_TRUE(EntriesAre(*second, 2));
    ASSERT_TRUE(EntriesAre(*first, 1));
    EXPECT_NE(first->Request("state").find("\"ownPrivileges\":63"), std::string::npos);
}

TEST(Group, CopyThatCannotListenSaysSoAndCanStillConnectOut)
{
    auto host = StartCopy(1);
    auto blocked = std::make_unique<ProgramUnderTest>(
        std::vector<std::string>{"--listen-address", CopyAddress(1)});
    std::string state = blocked->Request("state");
    EXPECT_NE(state.find("\"alerts\":[151]"), std::string::npos) << state;
    EXPECT_NE(state.find("\"address\":\"(not available)\""), std::string::npos);
    ASSERT_EQ(blocked->Request("connect " + CopyAddress(1)), "ok");
    EXPECT_TRUE(EntriesAre(*blocked, 2));
    EXPECT_TRUE(EntriesAre(*host, 2));
}

TEST(Group, FifthConnectionToAFullHostIsClosedAtOnce)
{
    auto host = StartCopy(1);
    WirePeer peers[5];
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(peers[i].Connect(CopyAddress(1), 2007));
        peers[i].SendGreeting();
        peers[i].SendName("guest" + std::to_string(i));
    }
    ASSERT_TRUE(EntriesAre(*host, 5));
    ASSERT_TRUE(peers[4].Connect(CopyAddress(1), 2007));
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!peers[4].Closed() && std::chrono::steady_clock::now() < end) {
        peers[4].Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(peers[4].Closed());
    EXPECT_TRUE(peers[4].Received().empty());
}

TEST(Group, HostGreetsGrantsAndSendsItsRoster)
{
    auto host = StartCopy(1);
    auto guest = StartCopy(2);
    ASSERT_EQ(guest->Request("connect " + CopyAddress(1)), "ok");
    ASSERT_TRUE(EntriesAre(*host, 2));
    WirePeer peer;
    ASSERT_TRUE(peer.Connect(CopyAddress(1), 2007));
    peer.SendGreeting();
    std::vector<uint8_t> greeting;
    WirePeer::Message privileges, hostName, hostPrivileges, guestName, guestPrivileges;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (peer.Received().size() < 8 + 16 + 8 + 11 + 16 + 8 + 11 + 16 &&
           std::chrono::steady_clock::now() < end) {
        peer.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(peer.TakeGreeting(greeting));
    EXPECT_EQ(greeting, WirePeer::MainGreeting());
    ASSERT_TRUE(peer.TakeMessage(privileges));
    EXPECT_EQ(privileges.type, 31);
    EXPECT_EQ(privileges.userId, 3u);
    EXPECT_EQ(privileges.payload, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 31}));
    ASSERT_TRUE(peer.TakeMessage(hostName));
    ASSERT_TRUE(peer.TakeMessage(hostPrivileges));
    ASSERT_TRUE(peer.TakeMessage(guestName));
    ASSERT_TRUE(peer.TakeMessage(guestPrivileges));
    EXPECT_EQ(hostName.type, 25);
    EXPECT_EQ(hostName.userId, 1u);
    EXPECT_EQ(std::string(hostName.payload.begin() + 2, hostName.payload.end()), "(unnamed)");
    EXPECT_EQ(hostPrivileges.payload, (std::vector<uint8_t>{0, 0, 0, 1, 0, 0, 0, 63}));
    EXPECT_EQ(guestName.userId, 2u);
    EXPECT_EQ(guestPrivileges.type, 30);
    EXPECT_EQ(guestPrivileges.payload, (std::vector<uint8_t>{0, 0, 0, 2, 0, 0, 0, 31}));
}

} // namespace
