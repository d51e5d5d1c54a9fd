#include "tests/collab/CollabFixture.h"

namespace {

TEST_F(GuestTest, JoiningErasesTheBoardAndSendsTheName)
{
    JoinTestHost();
    EXPECT_EQ(events.erasures, 1);
    EXPECT_EQ(manager->Connections().OwnPrivileges(), 63u);
    WirePeer::Message message;
    ASSERT_TRUE(RunUntil([&] {
        host.Pump();
        return host.TakeMessage(message);
    }));
    EXPECT_EQ(message.userId, 1u);
    EXPECT_EQ(message.type, 25);
    EXPECT_EQ(message.payload, (std::vector<uint8_t>{0, 0, 'H', 'o', 's', 't'}));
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

} // namespace
