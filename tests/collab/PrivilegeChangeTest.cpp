/*
 * Checks how a host handles privilege changes, both its own through ChangePrivileges and those a
 * guest asks for with type_SetPrivileges. The host has identifier 1, guests get 2, 3 and so on as
 * they join, and 0 stands for oneself. The affected guest is told with type_YourPrivileges and the
 * others with type_SetPrivileges; the target gets that announcement too when the host made the
 * change, but not when a guest did. Reading uses messages up in order, so checks follow the order
 * of sending, and a chat line serves as end mark where something must not have been sent.
 */
#include "tests/collab/CollabFixture.h"

#include "collab/PrivilegeRefusals.h"

namespace {

constexpr uint16_t type_SetPrivileges = 30;
constexpr uint16_t type_YourPrivileges = 31;
constexpr uint16_t type_Chat = 24;

std::vector<uint8_t> Pencil()
{
    return std::vector<uint8_t>(8 + 4 * 2, 1);
}

class PrivilegeChangeTest : public HostTest
{
protected:
    // Skips what came before (the joining privileges and rosters) up to that message.
    bool ReceiveExactly(WirePeer& peer, uint16_t type, const std::vector<uint8_t>& payload,
                        WirePeer::Message& message)
    {
        // Messages of this type with another payload are used up on the way, so a later search
        // cannot find them again.
        while (ReceiveOfType(peer, type, message)) {
            if (message.payload == payload)
                return true;
        }
        return false;
    }
};

TEST_F(PrivilegeChangeTest, HostOrOwnPrivilegesAreRefusedLocallyAndNeverSent)
{
    WirePeer guest;
    Join(guest, "Ann");
    // Identifiers 1 and 0 both mean the host here, yet each has a refusal of its own, expected in
    // the order of the calls.
    manager->ChangePrivileges(1, 0);
    manager->ChangePrivileges(0, 0);
    EXPECT_EQ(events.refusals, (std::vector<std::string>{PrivilegeRefusal::HostsPrivileges,
                                                         PrivilegeRefusal::OwnPrivileges}));
    // 63 has the six lowest bits set, so the refused changes to 0 took nothing away.
    EXPECT_EQ(manager->Connections().OwnPrivileges(), 63u);
    // A chat line from the host marks the end of what it sent.
    ASSERT_TRUE(manager->SendChatText("x", 1));
    for (auto& message : MessagesBefore(guest, type_Chat)) {
        EXPECT_NE(message.payload, PairPayload(1, 0));
        EXPECT_NE(message.payload, PairPayload(0, 0));
    }
}

// The host takes away Can View WhiteBoard (and with it Can Draw and Can Paste, as the dialog
// does): the guest is told, everyone hears of it, and no drawing reaches that guest from then on.
TEST_F(PrivilegeChangeTest, HostChangeIsGrantedAnnouncedAndEnforced)
{
    WirePeer ann, bob;
    Join(ann, "Ann");
    Join(bob, "Bob");
    const uint32_t chatOnly = Privilege::Chat | Privilege::ViewChat;
    manager->ChangePrivileges(2, chatOnly);

    WirePeer::Message message;
    // Joining already brought Ann a message of this type, so the payload must match to find the
    // new one. The search also passes over the announcement of Bob's arrival, which is why the
    // next type_SetPrivileges read from Ann is about her own change.
    ASSERT_TRUE(ReceiveExactly(ann, type_YourPrivileges, PairPayload(0, chatOnly), message));
    EXPECT_EQ(message.userId, 2u);
    // The target hears of its change like everyone else.
    ASSERT_TRUE(ReceiveOfType(ann, type_SetPrivileges, message));
    EXPECT_EQ(message.userId, 1u);
    EXPECT_EQ(message.payload, PairPayload(2, chatOnly));
    ASSERT_TRUE(ReceiveExactly(bob, type_SetPrivileges, PairPayload(2, chatOnly), message));
    EXPECT_EQ(message.userId, 1u);
    // Privileges are held on the link and in the connection list, and both must show the change.
    EXPECT_EQ(LinkNamed("Ann")->privileges, chatOnly);
    EXPECT_EQ(manager->Connections().Find(2)->privileges, chatOnly);

    bob.SendMessage(1, 0, Pencil());
    ann.SendMessage(1, 0, Pencil());
    ASSERT_TRUE(RunUntil([&] { return events.drawings.size() == 1; }));
    EXPECT_EQ(events.drawings[0].sender, 3u) << "Ann may no longer draw";
    // Bob's line reaches Ann, who still views chat, after anything Bob's stroke made the host send.
    bob.SendMessage(1, type_Chat, TextPayload("done"));
    for (auto& received : MessagesBefore(ann, type_Chat))
        EXPECT_NE(received.type, 0) << "Ann may no longer view the whiteboard";
}

TEST_F(PrivilegeChangeTest, GuestHoldingChangeOthersChangesAnotherGuest)
{
    WirePeer admin, target, other;
    Join(admin, "Admin");
    Join(target, "Target");
    Join(other, "Other");
    // Guests do not get ChangeOthers on joining, so it is set straight on the host's link record,
    // where the host looks it up.
    LinkNamed("Admin")->privileges |= Privilege::ChangeOthers;
    admin.SendMessage(1, type_SetPrivileges, PairPayload(3, Privilege::ViewWhiteboard));

    WirePeer::Message message;
    ASSERT_TRUE(ReceiveExactly(target, type_YourPrivileges,
                               PairPayload(0, Privilege::ViewWhiteboard), message));
    for (WirePeer* peer : {&admin, &other}) {
        ASSERT_TRUE(ReceiveExactly(*peer, type_SetPrivileges,
                                   PairPayload(3, Privilege::ViewWhiteboard), message));
        EXPECT_EQ(message.userId, 2u) << "the requester's identifier";
    }
    EXPECT_EQ(LinkNamed("Target")->privileges, Privilege::ViewWhiteboard);
    EXPECT_EQ(manager->Connections().Find(3)->privileges, Privilege::ViewWhiteboard);
    // The target hears only its own privileges, not the announcement.
    ASSERT_TRUE(manager->SendChatText("x", 1));
    for (auto& received : MessagesBefore(target, type_Chat))
        EXPECT_NE(received.payload, PairPayload(3, Privilege::ViewWhiteboard));
}

TEST_F(PrivilegeChangeTest, RequestsWithoutTheRightOrAboutTheHostChangeNothing)
{
    WirePeer asker, target;
    Join(asker, "Asker");
    Join(target, "Target");
    asker.SendMessage(1, type_SetPrivileges, PairPayload(3, 0));
    asker.SendMessage(1, type_Chat, TextPayload("one"));
    // Messages of one peer are handled in order, so once this line shows, the request before it
    // has been dealt with. The wait is needed because the right is added next, and the first
    // request must be judged without it.
    ASSERT_TRUE(RunUntil([&] { return !events.chat.empty(); }));
    LinkNamed("Asker")->privileges |= Privilege::ChangeOthers;
    asker.SendMessage(1, type_SetPrivileges, PairPayload(1, 0));
    asker.SendMessage(1, type_SetPrivileges, PairPayload(0, 0));
    asker.SendMessage(1, type_Chat, TextPayload("two"));
    // events.chat still holds the first line, so checking that it is not empty would pass too
    // early.
    ASSERT_TRUE(RunUntil([&] { return events.chat.find("two") != std::string::npos; }));
    EXPECT_EQ(LinkNamed("Target")->privileges, Privilege::DefaultForGuests);
    EXPECT_EQ(manager->Connections().OwnPrivileges(), 63u);
    EXPECT_EQ(manager->Connections().Find(3)->privileges, Privilege::DefaultForGuests);
    // Two chat lines were sent, and each pass covers what reached Target before one of them.
    // PairPayload(0, 0) is what type_YourPrivileges would carry if the first request had gone
    // through.
    for (int line = 0; line < 2; ++line) {
        for (auto& received : MessagesBefore(target, type_Chat))
            EXPECT_NE(received.payload, PairPayload(0, 0));
    }
}

TEST_F(PrivilegeChangeTest, ShortRequestDropsItsSender)
{
    WirePeer asker;
    Join(asker, "Asker");
    LinkNamed("Asker")->privileges |= Privilege::ChangeOthers;
    // Four bytes hold the identifier 3 but not the privileges that complete the eight-byte pair.
    // The right is given beforehand so that the length is the reason for the drop: a request
    // without the right leaves the link open, as the test above shows.
    asker.SendMessage(1, type_SetPrivileges, {0, 0, 0, 3});
    ASSERT_TRUE(RunUntil([&] { return manager->Links().empty(); }));
}

} // namespace
