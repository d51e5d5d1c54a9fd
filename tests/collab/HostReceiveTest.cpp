/*
 * Connects peers to a listening manager and checks how the host admits, refuses and serves them. A
 * link has to deliver the eight greeting bytes and then an acceptable first message before it
 * belongs to a guest. WirePeer plays the remote end and is pumped inside the waits so that
 * arriving bytes and a close are noticed. The capacity tests lower maxGuests before opening the
 * listener and count the manager's links to see who was kept.
 */
#include "tests/collab/CollabFixture.h"

namespace {

TEST_F(CollabTest, GreetingSentOneByteAtATimeIsAcceptedAfterTheEighth)
{
    manager->OpenListener();
    WirePeer peer;
    ASSERT_TRUE(peer.Connect(address, 2007));
    auto greeting = WirePeer::MainGreeting();
    for (size_t i = 0; i < greeting.size(); ++i) {
        peer.SendBytes({greeting[i]});
        // The condition is never true, so the loop runs out its time and the byte is handled
        // before the next one is sent.
        RunUntil([] { return false; }, 20);
        ASSERT_EQ(manager->Links().size(), 1u);
        EXPECT_EQ(manager->Links()[0]->state,
                  i < 7 ? LinkRecord::HostAwaitingGreeting : LinkRecord::GuestAwaitingFirstHeader);
    }
    // The host greets back, grants the default privileges and sends its roster.
    WirePeer::Message message;
    // The sum is the greeting of 8, the type 31 message of 8 + 8, the name of 8 + 6 and the type
    // 30 message of 8 + 8: 54 bytes.
    ASSERT_TRUE(RunUntil([&] {
        peer.Pump();
        return peer.Received().size() >= 8 + 16 + 8 + 6 + 16;
    }));
    std::vector<uint8_t> hostGreeting;
    ASSERT_TRUE(peer.TakeGreeting(hostGreeting));
    EXPECT_EQ(hostGreeting, WirePeer::MainGreeting());
    ASSERT_TRUE(peer.TakeMessage(message));
    EXPECT_EQ(message.type, 31);
    EXPECT_EQ(message.userId, 2u);
    // The receiver is addressed as number 0 and given 31; the type 30 message below gives number
    // 1, the host, 63.
    EXPECT_EQ(message.payload, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 31}));
    ASSERT_TRUE(peer.TakeMessage(message));
    EXPECT_EQ(message.type, 25);
    EXPECT_EQ(message.userId, 1u);
    EXPECT_EQ(message.payload, (std::vector<uint8_t>{0, 0, 'H', 'o', 's', 't'}));
    ASSERT_TRUE(peer.TakeMessage(message));
    EXPECT_EQ(message.type, 30);
    EXPECT_EQ(message.payload, (std::vector<uint8_t>{0, 0, 0, 1, 0, 0, 0, 63}));
    EXPECT_EQ(events.status, 702);
}

TEST_F(CollabTest, WrongGreetingOrFirstMessageEndsTheLink)
{
    manager->OpenListener();
    // The first case differs from the right greeting in its last byte; the second greets correctly
    // but then opens with a chat message.
    struct Case
    {
        std::vector<uint8_t> bytes;
    } cases[] = {
        {{'Q', 'B', 'R', 'D', 0, 0, 0, 1}},
        {{'Q', 'B', 'R', 'D', 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 3, 0, 0, 'x'}},
    };
    for (auto& c : cases) {
        WirePeer peer;
        ASSERT_TRUE(peer.Connect(address, 2007));
        peer.SendBytes(c.bytes);
        EXPECT_TRUE(RunUntil([&] {
            peer.Pump();
            return peer.Closed();
        }));
        EXPECT_TRUE(manager->Links().empty());
    }
    EXPECT_EQ(events.status, 700);
}

TEST_F(CollabTest, LargestPayloadGrowsTheBufferOnceAndTwoMessagesInOneReadAreBothHandled)
{
    manager->OpenListener();
    WirePeer peer;
    Join(peer, "Ann");
    // An unknown type is ignored, but its payload is read whole.
    peer.SendMessage(1, 99, std::vector<uint8_t>(65535, 7));
    // 65535 is the largest length the 16-bit field can announce.
    ASSERT_TRUE(RunUntil([&] { return manager->Links()[0]->frames.BufferCapacity() == 65535; }));
    std::vector<uint8_t> two;
    for (const char* text : {"one", "two"}) {
        auto payload = TextPayload(text);
        // The high byte of the length is fixed at 0, which holds for payloads under 256 bytes.
        two.insert(two.end(), {0, 0, 0, 1, 0, 24, 0, uint8_t(payload.size())});
        two.insert(two.end(), payload.begin(), payload.end());
    }
    peer.SendBytes(two);
    ASSERT_TRUE(RunUntil([&] { return events.chat.find("two") != std::string::npos; }));
    EXPECT_EQ(events.chat, "\r       Ann:  one\r       Ann:  two");
    EXPECT_EQ(manager->Links()[0]->frames.BufferCapacity(), 65535u);
}

TEST_F(CollabTest, FullGroupClosesTheNewcomerAtOnce)
{
    manager->maxGuests = 2;
    manager->OpenListener();
    WirePeer first, second, third;
    Join(first, "A");
    Join(second, "B");
    ASSERT_TRUE(third.Connect(address, 2007));
    EXPECT_TRUE(RunUntil([&] {
        third.Pump();
        return third.Closed();
    }));
    EXPECT_TRUE(third.Received().empty());
    EXPECT_EQ(manager->Links().size(), 2u);
}

TEST_F(CollabTest, UngreetedLinksDoNotFillTheGroupButAGreetingBeyondItIsRefused)
{
    manager->maxGuests = 2;
    manager->OpenListener();
    WirePeer first, late, second;
    Join(first, "A");
    ASSERT_TRUE(late.Connect(address, 2007));
    // One guest and one silent link make two links, yet one of the two places is still free.
    ASSERT_TRUE(RunUntil([&] { return manager->Links().size() == 2; }));
    // The silent link does not count: another guest still joins.
    Join(second, "B");
    // A and B now fill both places, so the late peer is turned away at its greeting.
    late.SendGreeting();
    EXPECT_TRUE(RunUntil([&] {
        late.Pump();
        return late.Closed();
    }));
    EXPECT_TRUE(late.Received().empty());
    EXPECT_EQ(manager->Links().size(), 2u);
}

} // namespace
