/*
 * Runs the manager as a guest against a scripted host peer and checks what the host's messages do
 * to the group table, the chat and the guest role. The tests join or connect first, then spin
 * RunUntil until an effect shows, since messages are handled while the loop runs. Messages on one
 * link are handled in order, so the effect of a later one shows that those before it are done. In
 * the table, number 0 is the local user.
 */
#include "tests/collab/CollabFixture.h"

namespace {

TEST_F(GuestTest, JoiningErasesTheBoardAndSendsTheName)
{
    JoinTestHost();
    EXPECT_EQ(events.erasures, 1);
    // Until the host says otherwise the guest's own privileges stand at 63.
    EXPECT_EQ(manager->Connections().OwnPrivileges(), 63u);
    WirePeer::Message message;
    ASSERT_TRUE(RunUntil([&] {
        host.Pump();
        return host.TakeMessage(message);
    }));
    EXPECT_EQ(message.userId, 1u);
    EXPECT_EQ(message.type, 25);
    EXPECT_EQ(message.payload, (std::vector<uint8_t>{0, 0, 'H', 'o', 's', 't'}));
    // The payload is two big-endian words, a user number and a privilege mask: here number 0, the
    // receiver, and 31.
    host.SendMessage(3, 31, {0, 0, 0, 0, 0, 0, 0, 31});
    host.SendMessage(1, 25, {0, 0, 'B', 'o', 's', 's'});
    ASSERT_TRUE(RunUntil([&] { return manager->Connections().OwnPrivileges() == 31; }));
    ASSERT_TRUE(RunUntil([&] { return manager->Connections().Find(1) != nullptr; }));
    EXPECT_EQ(manager->Connections().Find(1)->name, "Boss");
}

TEST_F(GuestTest, EmptyPayloadIsIgnoredAndShortChatLineLeavesTheGroup)
{
    JoinTestHost();
    host.SendMessage(1, 26, {});
    host.SendMessage(1, 24, std::vector<uint8_t>(16, ' '));
    ASSERT_TRUE(RunUntil([&] { return manager->NotGuest(); }));
    EXPECT_EQ(events.status, 700);
    EXPECT_TRUE(events.alerts.empty());
    // Outside the group the table is back to the own entry, with privileges 63.
    ASSERT_EQ(manager->Connections().Entries().size(), 1u);
    EXPECT_EQ(manager->Connections().Entries()[0].userId, 0u);
    EXPECT_EQ(manager->Connections().OwnPrivileges(), 63u);
}

TEST_F(GuestTest, HostClosingAfterTheGreetingShowsTheLostAlert)
{
    JoinTestHost();
    host.Close();
    ASSERT_TRUE(RunUntil([&] { return manager->NotGuest(); }));
    EXPECT_EQ(events.alerts, std::vector<int>{155});
}

TEST_F(GuestTest, HostClosingBeforeTheGreetingShowsTheOtherAlert)
{
    // With false the greeting is held back, so the loss comes before it and gives alert 156 in
    // place of 155.
    JoinTestHost(false);
    host.Close();
    ASSERT_TRUE(RunUntil([&] { return manager->NotGuest(); }));
    EXPECT_EQ(events.alerts, std::vector<int>{156});
}

TEST_F(GuestTest, RefusedConnectionRaisesAndEndsTheGuestRole)
{
    manager->ConnectToHost(address.c_str(), uint32_t(address.size()));
    ASSERT_TRUE(RunUntil([&] { return manager->NotGuest(); }));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].errorClass, 8);
    EXPECT_EQ(errors[0].id, 104);
    EXPECT_EQ(events.status, 700);
}

TEST_F(GuestTest, GuestAsksItsHostToChangePrivilegesAndSendsItsRawChatText)
{
    JoinTestHost();
    host.SendMessage(2, 31, PairPayload(0, 63));
    host.SendMessage(1, 25, TextPayload("Boss"));
    host.SendMessage(3, 25, TextPayload("Cy"));
    // Cy's name is sent last, so once entry 3 exists the privileges and Boss are in place too.
    ASSERT_TRUE(RunUntil([&] { return manager->Connections().Find(3) != nullptr; }));
    manager->ChangePrivileges(3, Privilege::ViewChat);
    ASSERT_TRUE(manager->SendChatText("hi", 2));
    // The local chat shows the line with the name right-aligned to ten characters, while the host
    // is sent the bare text.
    EXPECT_EQ(events.chat, "\r      Host:  hi");
    WirePeer::Message message;
    std::vector<WirePeer::Message> sent;
    ASSERT_TRUE(RunUntil([&] {
        host.Pump();
        while (host.TakeMessage(message)) {
            // The name and feature messages from joining may still be queued; they are left out so
            // that sent begins with the two requests.
            if (message.type != 25 && message.type != MessageType::Features)
                sent.push_back(message);
        }
        return sent.size() >= 2;
    }));
    EXPECT_EQ(sent[0].type, 30);
    EXPECT_EQ(sent[0].userId, 1u);
    EXPECT_EQ(sent[0].payload, PairPayload(3, Privilege::ViewChat));
    EXPECT_EQ(sent[1].type, 24);
    EXPECT_EQ(sent[1].payload, TextPayload("hi"));
    // Nothing changes here until the host says so.
    EXPECT_EQ(manager->Connections().Find(3)->privileges, 0u);
    host.SendMessage(2, 30, PairPayload(3, Privilege::ViewChat));
    ASSERT_TRUE(RunUntil(
        [&] { return manager->Connections().Find(3)->privileges == Privilege::ViewChat; }));
}

TEST_F(GuestTest, PrivilegeMessagesSetTheirEntriesButNeverTheOwnOneByIdentifierZero)
{
    JoinTestHost();
    // Type 30 sets the entry of another user and passes over number 0; type 31 is the one that
    // sets the own entry.
    host.SendMessage(1, 30, PairPayload(0, 0));
    host.SendMessage(1, 30, PairPayload(9, 0)); // nobody of that number
    host.SendMessage(1, 31, PairPayload(0, Privilege::ViewWhiteboard));
    ASSERT_TRUE(RunUntil(
        [&] { return manager->Connections().OwnPrivileges() == Privilege::ViewWhiteboard; }));
    EXPECT_EQ(manager->Connections().Find(0)->privileges, Privilege::ViewWhiteboard);
    EXPECT_EQ(manager->Connections().Entries().size(), 1u);
    EXPECT_FALSE(manager->SendChatText("hi", 2));
    EXPECT_EQ(events.refusals, std::vector<std::string>{"participate in chat"});
}

TEST_F(GuestTest, NameOrDepartureOfIdentifierZeroLeavesTheOwnEntryAlone)
{
    JoinTestHost();
    // Type 26 is a departure and type 25 a name; applied to number 0 they would remove or rename
    // the local user.
    host.SendMessage(0, 26, {0, 0, 0, 0});
    host.SendMessage(0, 25, {0, 0, 'E', 'v', 'i', 'l'});
    host.SendMessage(1, 31, PairPayload(0, Privilege::ViewWhiteboard));
    ASSERT_TRUE(RunUntil(
        [&] { return manager->Connections().OwnPrivileges() == Privilege::ViewWhiteboard; }));
    ASSERT_EQ(manager->Connections().Entries().size(), 1u);
    EXPECT_EQ(manager->Connections().Entries()[0].userId, 0u);
    EXPECT_EQ(manager->Connections().Entries()[0].name, "Host");
    EXPECT_EQ(manager->Connections().Entries()[0].privileges, Privilege::ViewWhiteboard);
}

// A line longer than a host can format is shown cut; the host link stays.
TEST_F(GuestTest, OverlongChatLineIsShownCutTo269Characters)
{
    JoinTestHost();
    std::string line = "\r      Boss:  " + std::string(300, 'z');
    host.SendMessage(1, 24, TextPayload(line));
    ASSERT_TRUE(RunUntil([&] { return !events.chat.empty(); }));
    // The prefix takes 14 characters, so 255 of the 300 letters are left in the 269 shown.
    EXPECT_EQ(events.chat, line.substr(0, 269));
    EXPECT_FALSE(manager->NotGuest());
}

} // namespace
