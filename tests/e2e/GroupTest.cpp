/*
 * Runs real copies of the program and checks how a group forms, fills up, turns a connection away
 * and shares drawings. Each copy is driven by text requests, and its state comes back as JSON that
 * the tests search for fragments. News between copies travels over the network, so the checks poll
 * through EntriesAre or WaitForState before they read details. Where exact bytes matter, a
 * WirePeer plays the guest by hand: it connects, sends a greeting and usually a name, and is
 * pumped before its received bytes or closed state are looked at.
 */
#include "tests/support/GroupCopies.h"
#include "tests/support/WirePeer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

TEST(Group, HostAndTwoGuestsJoinAndOneLeaves)
{
    auto host = StartCopy(1);
    auto first = StartCopy(2);
    auto second = StartCopy(3);
    EXPECT_NE(host->Request("state").find("\"address\":\"" + CopyAddress(1) + "\""),
              std::string::npos);
    ASSERT_EQ(first->Request("connect " + CopyAddress(1)), "ok");
    // Waiting here fixes the order of joining: first becomes user 2 before second connects, and
    // the entry checks below rely on that.
    ASSERT_TRUE(EntriesAre(*first, 2));
    ASSERT_EQ(second->Request("connect " + CopyAddress(1)), "ok");
    for (auto* copy : {host.get(), first.get(), second.get()})
        ASSERT_TRUE(EntriesAre(*copy, 3)) << copy->Request("state");

    std::string guestState = second->Request("state");
    EXPECT_NE(guestState.find("\"role\":\"guest\""), std::string::npos);
    EXPECT_NE(guestState.find("\"status\":702"), std::string::npos);
    // A guest holds 31 where the host holds 63, so the two values tell the roles apart in the
    // entries too.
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
    // Only the links section is searched, so a state number elsewhere can't be counted. Two guests
    // make two links.
    EXPECT_EQ(Count(Section(hostState, "links"), "\"state\":9"), 2) << hostState;

    ASSERT_EQ(first->Request("disconnect"), "ok");
    ASSERT_TRUE(EntriesAre(*host, 2));
    ASSERT_TRUE(EntriesAre(*second, 2));
    ASSERT_TRUE(EntriesAre(*first, 1));
    // Once alone again, the former guest holds the same 63 that the host had in the group.
    EXPECT_NE(first->Request("state").find("\"ownPrivileges\":63"), std::string::npos);
}

TEST(Group, CopyThatCannotListenSaysSoAndCanStillConnectOut)
{
    auto host = StartCopy(1);
    // The host already listens on this address, so it has to be started first and stay alive;
    // otherwise this copy could listen and would raise no alert.
    auto blocked = std::make_unique<ProgramUnderTest>(
        std::vector<std::string>{"--listen-address", CopyAddress(1)});
    std::string state = blocked->Request("state");
    EXPECT_NE(state.find("\"alerts\":[151]"), std::string::npos) << state;
    EXPECT_NE(state.find("\"dialogs\":[{\"title\":\"No Incoming Connections\""), std::string::npos)
        << state;
    EXPECT_NE(state.find("\"address\":\"(not available)\""), std::string::npos);
    // The alert waits for its answer; Return presses its only button.
    ASSERT_EQ(blocked->Request("key Return"), "ok");
    ASSERT_TRUE(WaitForState(*blocked, [](const std::string& s) {
        return s.find("\"dialogs\":[]") != std::string::npos;
    }));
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
    // Five entries are the host and its four guests. Without this wait the fifth peer could take a
    // place before all four had theirs.
    ASSERT_TRUE(EntriesAre(*host, 5));
    ASSERT_TRUE(peers[4].Connect(CopyAddress(1), 2007));
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The deadline turns a connection that stays open into a failed check instead of a test that
    // hangs.
    while (!peers[4].Closed() && std::chrono::steady_clock::now() < end) {
        peers[4].Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(peers[4].Closed());
    // Nothing received means the host closed without sending even its greeting.
    EXPECT_TRUE(peers[4].Received().empty());
}

TEST(Group, HostGreetsGrantsAndSendsItsRoster)
{
    auto host = StartCopy(1);
    // This guest joins before the peer, so it is user 2, the peer becomes user 3, and the roster
    // has two members to send.
    auto guest = StartCopy(2);
    ASSERT_EQ(guest->Request("connect " + CopyAddress(1)), "ok");
    ASSERT_TRUE(EntriesAre(*host, 2));
    WirePeer peer;
    ASSERT_TRUE(peer.Connect(CopyAddress(1), 2007));
    peer.SendGreeting();
    std::vector<uint8_t> greeting;
    WirePeer::Message privileges, hostName, hostPrivileges, guestName, guestPrivileges;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The sum follows the order of arrival: a greeting of 8, privileges of 16, then a name of 8 +
    // 11 and privileges of 16 for the host and again for the guest, 94 bytes in all. A message is
    // 8 bytes of header and its payload; the name payload is 2 bytes and the 9 letters of
    // "(unnamed)".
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
    // The peer's own grant names it in the header and leaves the first four payload bytes zero.
    // The roster's privileges below put the member's id there instead, high byte first.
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

namespace {

// Coordinates go high byte first, so x = 300 is written as 1, 44.
void AppendPoint(std::vector<uint8_t>& payload, int x, int y)
{
    payload.insert(payload.end(), {uint8_t(x >> 8), uint8_t(x), uint8_t(y >> 8), uint8_t(y)});
}

// A pencil stroke of pen width 3 in red through the given points.
std::vector<uint8_t> PencilPayload(const std::vector<std::pair<int, int>>& points)
{
    // Eight bytes come before the points and each point adds four, so three points make a payload
    // of 20 bytes.
    std::vector<uint8_t> payload = {3, 0xFF, 0, 0, 0, 0, 0, 0};
    for (auto [x, y] : points)
        AppendPoint(payload, x, y);
    return payload;
}

// The text really is as long as it claims: 300 gives the length bytes 1, 44 and 300 letters. The
// payload is consistent in itself, so only the length can be objected to.
std::vector<uint8_t> TextPayloadClaiming(int textLength)
{
    std::vector<uint8_t> payload = {0, 0, 0, 0, 0, 10, 0, 10, 0, 100, 0, 40, 12, 0, 0, 0, 0, 0, 0};
    payload.push_back(uint8_t(textLength >> 8));
    payload.push_back(uint8_t(textLength));
    payload.insert(payload.end(), size_t(textLength), 'a');
    return payload;
}

// A failed ASSERT leaves only this helper, not the test that called it; the caller's wait for the
// entry count then catches a join that failed.
void JoinPeer(WirePeer& peer, const std::string& address, const std::string& name)
{
    ASSERT_TRUE(peer.Connect(address, 2007));
    peer.SendGreeting();
    peer.SendName(name);
}

bool WaitForClose(WirePeer& peer)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!peer.Closed() && std::chrono::steady_clock::now() < end) {
        peer.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Asking once more, rather than returning false after the loop, counts a close that the last
    // pump brought in.
    return peer.Closed();
}

} // namespace

TEST(Group, PeersDrawingReachesEveryCopyAndBadDrawingsDropOnlyTheirSender)
{
    auto host = StartCopy(1);
    auto guest = StartCopy(2);
    std::string blank = host->Request("canvas-hash");
    ASSERT_EQ(guest->Request("connect " + CopyAddress(1)), "ok");
    WirePeer artist;
    JoinPeer(artist, CopyAddress(1), "artist");
    ASSERT_TRUE(EntriesAre(*host, 3));
    ASSERT_TRUE(EntriesAre(*guest, 3));

    artist.SendMessage(1, 0, PencilPayload({{10, 10}, {50, 50}, {90, 10}}));
    // The artist is connected to the host alone, so its stroke reaches the guest by way of the
    // host. The condition ignores the state it is given and asks for a fresh hash each time.
    ASSERT_TRUE(WaitForState(
        *guest, [&](const std::string&) { return guest->Request("canvas-hash") != blank; }));
    EXPECT_EQ(host->Request("canvas-hash"), guest->Request("canvas-hash"));
    // The point 30, 30 lies on the segment from 10, 10 to 50, 50, while 30, 60 is below the whole
    // stroke.
    EXPECT_EQ(host->Request("pixel 30 30"), "ok FF0000");
    EXPECT_EQ(guest->Request("pixel 30 30"), "ok FF0000");
    EXPECT_EQ(host->Request("pixel 30 60"), "ok FFFFFF");
    // The artist's entry takes the colour of its latest drawing.
    EXPECT_NE(Section(guest->Request("state"), "entries")
                  .find("\"name\":\"artist\",\"privileges\":31,\"colour\":\"FF0000\""),
              std::string::npos);

    std::vector<std::pair<int, int>> tooMany(51, {5, 5});
    const std::vector<std::vector<uint8_t>> badPayloads = {
        {3, 0xFF, 0, 0},          // too short for a pencil
        PencilPayload(tooMany),   // more points than a message may carry
        TextPayloadClaiming(300), // a text longer than any text block
    };
    // Each type belongs to the payload at the same index, so both lists must grow together.
    const uint16_t types[] = {0, 0, 8};
    for (size_t i = 0; i < badPayloads.size(); ++i) {
        WirePeer vandal;
        JoinPeer(vandal, CopyAddress(1), "vandal");
        // The vandal must be a member before it sends, and the wait for three entries afterwards
        // makes sure it is gone before the next one joins.
        ASSERT_TRUE(EntriesAre(*host, 4));
        vandal.SendMessage(1, types[i], badPayloads[i]);
        EXPECT_TRUE(WaitForClose(vandal)) << "payload " << i;
        ASSERT_TRUE(EntriesAre(*host, 3)) << "payload " << i;
    }
    EXPECT_TRUE(EntriesAre(*guest, 3));
    EXPECT_EQ(host->Request("canvas-hash"), guest->Request("canvas-hash"));
    // Pumping first lets a close by the host show, so the check doesn't rest on old knowledge.
    artist.Pump();
    EXPECT_FALSE(artist.Closed());
}
