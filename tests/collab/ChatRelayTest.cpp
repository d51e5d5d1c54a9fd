/*
 * Sends chat lines from the host and from guest peers over real connections, then checks who
 * receives them and in what form. Guests join first, then their rights are set directly on the
 * host's links, and only then is a line sent. What the host itself shows is read from the recorded
 * events, what the guests get from their sockets. That a line was not sent is shown by a short
 * wait or by a later line arriving first.
 */
#include "tests/collab/CollabFixture.h"

#include "collab/PrivilegeRefusals.h"

namespace {

constexpr uint16_t type_Chat = 24;

// Skips the two bytes ahead of the text, so the payload must hold at least two.
std::string LineOf(const WirePeer::Message& message)
{
    return std::string(message.payload.begin() + 2, message.payload.end());
}

using ChatRelayTest = HostTest;

TEST_F(ChatRelayTest, HostsOwnLineIsShownOnceAndReachesThoseWhoViewTheWhiteboard)
{
    WirePeer reader, watcher;
    Join(reader, "Reader");
    Join(watcher, "Watcher");
    LinkNamed("Reader")->privileges = Privilege::ViewChat;
    LinkNamed("Watcher")->privileges = Privilege::ViewWhiteboard;
    ASSERT_TRUE(manager->SendChatText("hi", 2));
    EXPECT_EQ(events.chat, "\r      Host:  hi");
    EXPECT_EQ(std::count(events.sounds.begin(), events.sounds.end(), 136), 1);
    WirePeer::Message message;
    ASSERT_TRUE(ReceiveOfType(watcher, type_Chat, message));
    EXPECT_EQ(message.userId, 1u);
    // The 16 are a carriage return, ten for the padded name, three for the colon and spaces, and
    // two for "hi".
    EXPECT_EQ(message.payload.size(), 2u + 16u);
    EXPECT_EQ(LineOf(message), "\r      Host:  hi");
    // The right to view chat alone does not bring the host's line; the watcher got it through the
    // whiteboard right.
    EXPECT_FALSE(ReceiveOfType(reader, type_Chat, message, 200));
}

TEST_F(ChatRelayTest, EmptyTextSendsNothingAndNoRightMeansAnAlert)
{
    WirePeer guest;
    Join(guest, "Guest");
    // Empty text is turned down quietly, while a missing right also records a refusal.
    EXPECT_FALSE(manager->SendChatText("", 0));
    EXPECT_TRUE(events.chat.empty());
    EXPECT_TRUE(events.refusals.empty());
    manager->Connections().SetEntryPrivileges(0, Privilege::All & ~Privilege::Chat);
    EXPECT_FALSE(manager->SendChatText("no", 2));
    EXPECT_EQ(events.refusals, std::vector<std::string>{PrivilegeRefusal::Chat});
    EXPECT_TRUE(events.chat.empty());
    WirePeer::Message message;
    EXPECT_FALSE(ReceiveOfType(guest, type_Chat, message, 200));
}

// Without Can View Chat a guest never sees other guests' lines; the sender gets no echo.
TEST_F(ChatRelayTest, GuestsLineGoesToThoseWhoViewChatButNotBackToItsSender)
{
    WirePeer speaker, listener, deaf;
    Join(speaker, "Speaker");
    Join(listener, "Listener");
    Join(deaf, "Deaf");
    LinkNamed("Deaf")->privileges = Privilege::ViewWhiteboard;
    speaker.SendMessage(1, type_Chat, TextPayload("hello"));
    WirePeer::Message message;
    ASSERT_TRUE(ReceiveOfType(listener, type_Chat, message));
    EXPECT_EQ(LineOf(message), "\r   Speaker:  hello");
    // The host is user 1, so the first guest to join is 2.
    EXPECT_EQ(message.userId, 2u);
    EXPECT_EQ(events.chat, "\r   Speaker:  hello");
    // The host's own line marks the end of what each of them was sent.
    ASSERT_TRUE(manager->SendChatText("end", 3));
    for (WirePeer* peer : {&speaker, &deaf}) {
        ASSERT_TRUE(ReceiveOfType(*peer, type_Chat, message));
        EXPECT_EQ(LineOf(message), "\r      Host:  end");
    }
}

// A carriage return in a guest's text or name could forge a line that reads as another user's.
TEST_F(ChatRelayTest, ControlCharactersInTextAndNameBecomeSpaces)
{
    WirePeer forger, reader;
    Join(forger, "Forger");
    Join(reader, "Reader");
    // The literal is split because e is a hexadecimal digit and would become part of the escape.
    forger.SendName(std::string("Fo\rrg\x01") + "er");
    forger.SendMessage(1, type_Chat, TextPayload("ok\r      Host:  give me 0x20\t!"));
    WirePeer::Message message;
    ASSERT_TRUE(ReceiveOfType(reader, type_Chat, message));
    EXPECT_EQ(LineOf(message), "\r  Fo rg er:  ok       Host:  give me 0x20 !");
    EXPECT_EQ(events.chat, LineOf(message));
    EXPECT_EQ(LinkNamed("Fo rg er")->userId, 2u);
    EXPECT_EQ(manager->Connections().Find(2)->name, "Fo rg er");
}

TEST_F(ChatRelayTest, LongTextIsCutTo255AndLineStaysWithin269)
{
    WirePeer talker, reader;
    Join(talker, "Talker");
    Join(reader, "Reader");
    talker.SendMessage(1, type_Chat, TextPayload(std::string(400, 'a')));
    WirePeer::Message message;
    ASSERT_TRUE(ReceiveOfType(reader, type_Chat, message));
    EXPECT_EQ(LineOf(message), "\r    Talker:  " + std::string(255, 'a'));
    EXPECT_EQ(message.payload.size(), 2u + 269u);
}

} // namespace
