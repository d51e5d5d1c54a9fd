/*
 * Checks what a host does with its guests' messages: it tests the sender's privileges, applies the
 * message itself and passes it on under the sender's identifier to the other guests allowed to
 * receive it. Guests get identifiers 2, 3 and so on as they join. Types are plain numbers: 0 is a
 * drawing, 24 chat, 25 a name, 26 a departure and 30 privileges. Several tests set privileges
 * straight on the link records, so the host enforces them without the guests having been told. The
 * last tests cover the receive budget and the gathering of output into single writes.
 */
#include "tests/collab/CollabFixture.h"

namespace {

std::vector<uint8_t> Pencil()
{
    return std::vector<uint8_t>(8 + 4 * 2, 1);
}

using RelayTest = HostTest;

TEST_F(RelayTest, NewcomerIsAnnouncedWithNameAndPrivilegesToTheOthers)
{
    WirePeer a, b;
    Join(a, "Ann");
    Join(b, "Bob");
    WirePeer::Message message;
    ASSERT_TRUE(ReceiveOfType(a, 25, message));
    // Ann's own roster came first; then Bob's arrival.
    while (message.payload != std::vector<uint8_t>{0, 0, 'B', 'o', 'b'})
        ASSERT_TRUE(ReceiveOfType(a, 25, message));
    EXPECT_EQ(message.userId, 3u);
    ASSERT_TRUE(ReceiveOfType(a, 30, message));
    // Two 32-bit numbers, high byte first: identifier 3 and privileges 31.
    EXPECT_EQ(message.payload, (std::vector<uint8_t>{0, 0, 0, 3, 0, 0, 0, 31}));
    // The host's list holds everyone with the privileges it granted.
    ASSERT_NE(manager->Connections().Find(3), nullptr);
    EXPECT_EQ(manager->Connections().Find(3)->privileges, 31u);
    EXPECT_EQ(manager->Connections().Find(3)->name, "Bob");
}

TEST_F(RelayTest, DrawingIsAppliedAndRelayedWithTheSendersIdentifierButNotEchoed)
{
    WirePeer a, b;
    Join(a, "Ann");
    Join(b, "Bob");
    a.SendMessage(1, 0, Pencil());
    WirePeer::Message message;
    ASSERT_TRUE(ReceiveOfType(b, 0, message));
    EXPECT_EQ(message.userId, 2u);
    EXPECT_EQ(message.payload, Pencil());
    ASSERT_EQ(events.drawings.size(), 1u);
    EXPECT_EQ(events.drawings[0].sender, 2u);
    // Bob has his copy by now, so an echo to Ann would show up within this short wait.
    EXPECT_FALSE(RunUntil([&] { return ReceiveOfType(a, 0, message); }, 100));
}

TEST_F(RelayTest, PrivilegesDecideWhatIsAppliedAndWhoReceivesIt)
{
    WirePeer drawer, viewer, blind;
    Join(drawer, "Drawer");
    Join(viewer, "Viewer");
    Join(blind, "Blind");
    LinkNamed("Blind")->privileges = Privilege::Draw;            // cannot view the whiteboard
    LinkNamed("Viewer")->privileges = Privilege::ViewWhiteboard; // cannot draw
    viewer.SendMessage(1, 0, Pencil());
    drawer.SendMessage(1, 0, Pencil());
    WirePeer::Message message;
    ASSERT_TRUE(ReceiveOfType(viewer, 0, message));
    EXPECT_EQ(message.userId, 2u);
    EXPECT_FALSE(ReceiveOfType(blind, 0, message));
    ASSERT_EQ(events.drawings.size(), 1u) << "the viewer's drawing must be dropped silently";
    EXPECT_EQ(events.drawings[0].sender, 2u);
    // A missing privilege costs the message but not the link, unlike the malformed drawing in the
    // next test.
    EXPECT_EQ(manager->Links().size(), 3u);
}

TEST_F(RelayTest, MalformedDrawingDropsOnlyItsSender)
{
    WirePeer bad, good;
    Join(bad, "Bad");
    Join(good, "Good");
    // Three bytes are too short for a drawing. The sender loses its link, but no error is raised
    // and the other guest goes on drawing.
    bad.SendMessage(1, 0, {1, 2, 3});
    ASSERT_TRUE(RunUntil([&] {
        bad.Pump();
        return bad.Closed();
    }));
    EXPECT_EQ(manager->Links().size(), 1u);
    good.SendMessage(1, 0, Pencil());
    ASSERT_TRUE(RunUntil([&] { return events.drawings.size() == 1; }));
    EXPECT_TRUE(errors.empty());
}

TEST_F(RelayTest, ChatNeedsItsPrivilegeAndEmptyTextIsNotRelayed)
{
    WirePeer a, b;
    Join(a, "Ann");
    Join(b, "Bob");
    a.SendMessage(1, 24, {0, 0});
    LinkNamed("Ann")->privileges &= ~Privilege::Chat;
    a.SendMessage(1, 24, {0, 0, 'n', 'o'});
    LinkNamed("Bob")->privileges |= Privilege::ViewChat;
    b.SendMessage(1, 24, {0, 0, 'h', 'i'});
    WirePeer::Message message;
    ASSERT_TRUE(ReceiveOfType(a, 24, message));
    std::string line(message.payload.begin() + 2, message.payload.end());
    // The host puts the name before the text; seven spaces and Bob make ten characters.
    EXPECT_EQ(line, "\r       Bob:  hi");
    EXPECT_EQ(message.userId, 3u);
    // The exact match also shows that neither of Ann's lines was applied: one was empty, the other
    // came without the privilege.
    EXPECT_EQ(events.chat, "\r       Bob:  hi");
    EXPECT_FALSE(ReceiveOfType(b, 24, message));
}

TEST_F(RelayTest, DepartureIsAnnouncedOnlyForUsersWhoMayDraw)
{
    WirePeer a, b, c;
    Join(a, "Ann");
    Join(b, "Bob");
    Join(c, "Cy");
    LinkNamed("Cy")->privileges = Privilege::ViewWhiteboard;
    // Bob has identifier 3 and may still draw, so his departure goes out as 26. Cy, with 4, may
    // only view, so nothing is announced, yet both leave the connection list.
    manager->DropLink(LinkNamed("Bob"));
    manager->DropLink(LinkNamed("Cy"));
    WirePeer::Message message;
    ASSERT_TRUE(ReceiveOfType(a, 26, message));
    EXPECT_EQ(message.userId, 3u);
    EXPECT_FALSE(ReceiveOfType(a, 26, message));
    EXPECT_EQ(manager->Connections().Find(3), nullptr);
    EXPECT_EQ(manager->Connections().Find(4), nullptr);
}

TEST_F(RelayTest, LastGuestLeavingReturnsToNoConnection)
{
    WirePeer a;
    Join(a, "Ann");
    EXPECT_EQ(events.status, 702);
    // Disconnect drops the link before it returns and takes the status from 702 to 700, while the
    // host's own privileges stay at 63.
    manager->Disconnect();
    EXPECT_TRUE(manager->Links().empty());
    EXPECT_EQ(events.status, 700);
    EXPECT_EQ(manager->Connections().OwnPrivileges(), 63u);
}

// A guest's "user left" would take it off every list while its strokes still went round.
TEST_F(RelayTest, GuestSayingItLeftIsDroppedAndItsDepartureRelayed)
{
    WirePeer leaver, stayer;
    Join(leaver, "Leaver");
    Join(stayer, "Stayer");
    // The host relays the departure under identifier 2 and closes the link itself, so the list
    // entry and the link go together.
    leaver.SendMessage(1, 26, {0, 0, 0, 0});
    WirePeer::Message message;
    ASSERT_TRUE(ReceiveOfType(stayer, 26, message));
    EXPECT_EQ(message.userId, 2u);
    ASSERT_TRUE(RunUntil([&] {
        leaver.Pump();
        return leaver.Closed();
    }));
    EXPECT_EQ(manager->Links().size(), 1u);
    EXPECT_EQ(manager->Connections().Find(2), nullptr);
}

TEST_F(RelayTest, RoundTripOfEachGuestLinkIsMeasured)
{
    WirePeer guest;
    Join(guest, "Guest");
    EXPECT_EQ(manager->Connections().Find(2)->roundTripMs, -1);
    manager->MeasureRoundTrips();
    // The result is there as soon as MeasureRoundTrips returns, and 0 is valid because loopback
    // may answer within a millisecond. Identifier 0, the host itself, has no link to measure and
    // stays at -1.
    EXPECT_GE(manager->Connections().Find(2)->roundTripMs, 0);
    EXPECT_EQ(manager->Connections().Find(0)->roundTripMs, -1);
}

} // namespace

namespace {

std::vector<uint8_t> Numbered(uint32_t number)
{
    std::vector<uint8_t> payload = Pencil();
    // The low 16 bits go into bytes 8 and 9, high byte first: 300 becomes 1 and 44. Drawings can
    // thus be told apart up to 65536 of them.
    payload[8] = uint8_t(number >> 8);
    payload[9] = uint8_t(number);
    return payload;
}

TEST_F(RelayTest, FloodingGuestIsHeldToItsBudgetWithoutLosingAnythingWhileOthersAreServed)
{
    WirePeer flooder, chatter;
    Join(flooder, "Flood");
    Join(chatter, "Chat");
    // One second's allowance plus 1000, so a full budget cannot cover the flood at once.
    constexpr uint32_t flood = ReceiveBudget::defaultMessagesPerSecond + 1000;
    std::vector<uint8_t> bytes;
    for (uint32_t i = 0; i < flood; ++i) {
        std::vector<uint8_t> payload = Numbered(i);
        wire::AppendMessage(bytes, 1, 0, payload.data(), uint16_t(payload.size()));
    }
    flooder.SendBytes(bytes);
    // Waits until the flood is being worked through, so that the chat line really competes with
    // it.
    ASSERT_TRUE(RunUntil([&] { return events.drawings.size() >= 100; }));
    chatter.SendMessage(1, 24, {0, 0, 'h', 'i'});
    ASSERT_TRUE(RunUntil([&] { return !events.chat.empty(); }));
    EXPECT_LT(events.drawings.size(), flood) << "the chat line waited for the whole flood";
    // The rest is read only as the budget refills, so this wait has a limit of its own.
    ASSERT_TRUE(RunUntil([&] { return events.drawings.size() == flood; }, 5000));
    for (uint32_t i = 0; i < flood; ++i)
        ASSERT_EQ(events.drawings[i].payload, Numbered(i)) << "drawing " << i;
    EXPECT_EQ(manager->Links().size(), 2u);
}

// RecordWrite is a plain function without state, so it collects here, and the test has to clear
// this before each part.
std::vector<std::vector<uint8_t>> writes;

void RecordWrite(Transport*, const void* data, uint32_t length, int direction)
{
    if (direction == traffic_Sent)
        writes.emplace_back(static_cast<const uint8_t*>(data),
                            static_cast<const uint8_t*>(data) + length);
}

TEST_F(RelayTest, WhatOneNoticeSendsToALinkGoesOutInOneWrite)
{
    WirePeer a, b;
    Join(a, "Ann");
    // Connect is used instead of Join so that the observer is in place before the greeting is
    // answered.
    ASSERT_TRUE(b.Connect(address, 2007));
    ASSERT_TRUE(RunUntil([&] { return manager->Links().size() == 2; }));
    writes.clear();
    UTransport::SetTrafficObserver(manager->Links()[1]->transport, RecordWrite);
    b.SendGreeting();
    ASSERT_TRUE(RunUntil([&] { return !writes.empty(); }));
    // A condition that stays false keeps things running for 50 ms, long enough for a second write
    // to be noticed.
    RunUntil([] { return false; }, 50);
    ASSERT_EQ(writes.size(), 1u) << "greeting, privileges and roster in one write";
    // 83 bytes: 8 of greeting, 16 for the newcomer's own privileges, then a name and privileges
    // for the host and for Ann. A name message is an 8-byte header, two bytes and the name, so
    // Ann's takes 8 + 5.
    EXPECT_EQ(writes[0].size(), 8u + 16 + (8 + 6) + 16 + (8 + 5) + 16);

    b.SendName("Bob");
    ASSERT_TRUE(RunUntil([&] { return LinkNamed("Bob") != nullptr; }));
    writes.clear();
    std::vector<uint8_t> two;
    wire::AppendMessage(two, 1, 0, Pencil().data(), uint16_t(Pencil().size()));
    wire::AppendMessage(two, 1, 0, Pencil().data(), uint16_t(Pencil().size()));
    // Both drawings leave in one send so that one notice can read them together. Relayed at the
    // same size they make 2 x 24 = 48 bytes.
    a.SendBytes(two);
    ASSERT_TRUE(RunUntil([&] { return events.drawings.size() == 2; }));
    RunUntil([] { return false; }, 50);
    ASSERT_EQ(writes.size(), 1u) << "both relayed drawings in one write";
    EXPECT_EQ(writes[0].size(), two.size());
}

} // namespace
