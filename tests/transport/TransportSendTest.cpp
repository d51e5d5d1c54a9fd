/*
 * Checks the order, limits and notices of the send queue by controlling when the peer reads. A
 * test sends more than the network takes at once, so the rest waits in the client's queue, and
 * then reads on the server directly or from the inbox callback to drain it. The queue counts as
 * short with at most one buffer waiting. What the server reads collects in received, to be
 * compared with what was sent.
 */
#include "tests/transport/TransportFixture.h"

namespace {

std::vector<uint8_t> Pattern(size_t size, uint8_t seed)
{
    std::vector<uint8_t> bytes(size);
    // The term i / 251 keeps the pattern from repeating every 256 bytes, so a shifted or repeated
    // piece is noticed. With seed 1, index 0 gives 1 and index 256 gives 2.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = uint8_t(i * 7 + seed + i / 251);
    return bytes;
}

class TransportSendTest : public TransportTest
{
protected:
    void SetUp() override
    {
        TransportTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(Connect(client, server));
    }

    // The server reads at most chunk bytes per data message.
    void ReadSlowly(size_t chunk)
    {
        inbox.onMessage = [this, chunk](Transport* transport, uint32_t type) {
            // Both ends report to the same inbox, so the client's messages have to be filtered
            // out. A read that leaves bytes behind brings the next data message, which keeps the
            // reading going until nothing is left.
            if (transport != server || type != msg_TransportData)
                return;
            ReadDirectly(chunk);
        };
    }
    void ReadDirectly(size_t most)
    {
        std::vector<uint8_t> buffer(most);
        // Receive may return fewer bytes than asked for, and only those are appended; the rest of
        // the buffer is still zeros.
        uint32_t got = UTransport::Receive(server, buffer.data(), uint32_t(most));
        received.insert(received.end(), buffer.begin(), buffer.begin() + got);
    }

    Transport* client = nullptr;
    Transport* server = nullptr;
    std::vector<uint8_t> received;
};

TEST_F(TransportSendTest, LargeSendReachesASlowReaderWholeAndInOrder)
{
    // With the peer not reading, one MiB is more than the network accepts at once, so part of it
    // stays queued.
    std::vector<uint8_t> first = Pattern(1 << 20, 1);
    std::vector<uint8_t> second = Pattern(1000, 99);
    UTransport::Send(client, first.data(), uint32_t(first.size()));
    // Make room in the network without letting the transport see it: what is sent now must
    // still wait behind the queued rest of the first block.
    ReadDirectly(256 * 1024);
    UTransport::Send(client, second.data(), uint32_t(second.size()));
    EXPECT_FALSE(UTransport::IsSendQueueShort(client)) << "two buffers queued";

    ReadSlowly(4096);
    size_t total = first.size() + second.size();
    // The longer watchdog allows for many small reads: of 1,049,576 bytes at most 262,144 are read
    // already, which leaves at least 193 messages of up to 4096 bytes.
    ASSERT_TRUE(RunUntil([&] { return received.size() >= total; }, 20000));
    std::vector<uint8_t> expected = first;
    expected.insert(expected.end(), second.begin(), second.end());
    ASSERT_EQ(received.size(), total);
    EXPECT_TRUE(received == expected);
    EXPECT_TRUE(UTransport::IsSendQueueShort(client));
    EXPECT_EQ(inbox.Count(client, msg_TransportClosed), 0u);
}

TEST_F(TransportSendTest, OwnedBuffersQueueInOrderWithCopiedOnes)
{
    std::vector<uint8_t> first = Pattern(1 << 20, 3);
    std::vector<uint8_t> second = Pattern(5000, 4);
    std::vector<uint8_t> third = Pattern(70000, 5);
    // SendOwned is given a temporary copy, so first stays intact for building the expected bytes.
    UTransport::SendOwned(client, std::vector<uint8_t>(first));
    UTransport::Send(client, second.data(), uint32_t(second.size()));
    UTransport::SendOwned(client, std::vector<uint8_t>(third));
    ReadSlowly(4096);
    std::vector<uint8_t> expected;
    for (const std::vector<uint8_t>* part : {&first, &second, &third})
        expected.insert(expected.end(), part->begin(), part->end());
    ASSERT_TRUE(RunUntil([&] { return received.size() >= expected.size(); }, 20000));
    EXPECT_TRUE(received == expected);
}

TEST_F(TransportSendTest, SendNoticeIsPostedAtOnceWhileTheQueueIsShort)
{
    UTransport::RequestSendNotice(client);
    // Dispatching a single message by hand, with no native events handled, shows that the request
    // itself posted the notice.
    EXPECT_TRUE(UApplication::DispatchNextMessage());
    EXPECT_EQ(inbox.Count(client, msg_TransportSendReady), 1u);

    std::vector<uint8_t> block = Pattern(1 << 20, 3);
    UTransport::Send(client, block.data(), uint32_t(block.size()));
    // The unsent rest of one block is a single buffer, which still counts as short, so the second
    // request is answered at once as well.
    ASSERT_TRUE(UTransport::IsSendQueueShort(client));
    UTransport::RequestSendNotice(client);
    EXPECT_TRUE(UApplication::DispatchNextMessage());
    EXPECT_EQ(inbox.Count(client, msg_TransportSendReady), 2u);
}

TEST_F(TransportSendTest, SendNoticeWaitsUntilTheQueueDrainsToOneBuffer)
{
    std::vector<uint8_t> block = Pattern(1 << 20, 5);
    UTransport::Send(client, block.data(), uint32_t(block.size()));
    // Two small sends behind the big block make three buffers, so the first one leaving the queue
    // is not enough for the notice.
    UTransport::Send(client, block.data(), 1024);
    UTransport::Send(client, block.data(), 1024);
    ASSERT_FALSE(UTransport::IsSendQueueShort(client));
    UTransport::RequestSendNotice(client);
    RunFor(50);
    EXPECT_EQ(inbox.Count(client, msg_TransportSendReady), 0u) << "the peer has read nothing";

    bool shortWhenNoticed = false;
    inbox.onMessage = [&](Transport* transport, uint32_t type) {
        // The data message that arrived during the wait had no handler, so this one acts on later
        // messages only.
        if (transport == server && type == msg_TransportData)
            ReadDirectly(1 << 20);
        if (transport == client && type == msg_TransportSendReady)
            shortWhenNoticed = UTransport::IsSendQueueShort(client);
    };
    // No further data message comes until the server reads. Without this call both sides would
    // wait for each other.
    ReadDirectly(1 << 20); // answers the data message that went unanswered meanwhile
    ASSERT_TRUE(RunUntil([&] { return inbox.Count(client, msg_TransportSendReady) == 1; }));
    EXPECT_TRUE(shortWhenNoticed);
    // 1,048,576 + 2048 bytes, the block and both small sends. Waiting for them gives a wrong
    // second notice time to appear.
    ASSERT_TRUE(RunUntil([&] { return received.size() == block.size() + 2048; }));
    EXPECT_EQ(inbox.Count(client, msg_TransportSendReady), 1u) << "one notice per request";
}

TEST_F(TransportSendTest, PeerThatStopsReadingIsCutOffAtTheQueueLimit)
{
    UTransport::SetSendQueueLimit(client, 256 * 1024);
    std::vector<uint8_t> block = Pattern(64 * 1024, 7);
    // The loop offers 4 MiB against a limit of 256 KiB and reads nothing, so the limit is passed
    // on the way. The sends after that must return quietly.
    for (int i = 0; i < 64; ++i)
        UTransport::Send(client, block.data(), uint32_t(block.size()));
    EXPECT_EQ(inbox.Count(client, msg_TransportClosed), 0u) << "reported later, as any close";
    EXPECT_TRUE(UTransport::IsSendQueueShort(client)) << "the queue was dropped";

    // The server's data message is awaited too, as it must have come in before the direct read
    // further down can set the reading going again.
    ASSERT_TRUE(RunUntil([&] {
        return inbox.Count(client, msg_TransportClosed) && inbox.Count(server, msg_TransportData);
    }));
    EXPECT_FALSE(UTransport::IsConnected(client));
    EXPECT_EQ(inbox.Count(client, msg_TransportClosed), 1u);
    UTransport::Send(client, block.data(), uint32_t(block.size()));
    EXPECT_TRUE(UTransport::IsSendQueueShort(client)) << "a broken link queues nothing more";

    // The peer reads what reached it and then learns the link is gone.
    inbox.onMessage = [&](Transport* transport, uint32_t type) {
        if (transport == server && type == msg_TransportData)
            ReadDirectly(1 << 20);
    };
    // Reads what is already there, since its message came before the callback was set; the
    // callback takes whatever follows.
    ReadDirectly(1 << 20);
    ASSERT_TRUE(RunUntil([&] { return inbox.Count(server, msg_TransportClosed) == 1; }));
}

TEST_F(TransportSendTest, DefaultQueueLimitIsSixteenMebibytes)
{
    std::vector<uint8_t> block = Pattern(8 << 20, 9);
    UTransport::Send(client, block.data(), uint32_t(block.size()));
    RunFor(50);
    EXPECT_TRUE(UTransport::IsConnected(client)) << "8 MiB queued is within the limit";
    UTransport::Send(client, block.data(), uint32_t(block.size()));
    // Two blocks of 8 MiB only reach the limit, less what the network has already taken. This
    // extra MiB pushes the queue over it.
    UTransport::Send(client, block.data(), 1 << 20);
    ASSERT_TRUE(RunUntil([&] { return inbox.Count(client, msg_TransportClosed) == 1; }));
}

} // namespace
