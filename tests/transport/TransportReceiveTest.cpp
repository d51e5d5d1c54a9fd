/*
 * Checks how received bytes are announced, handed out and observed, mostly on a connected pair.
 * One end sends, the loop runs until the other end's data message is counted, and the bytes are
 * then copied out, taken as a block, or peeked at and consumed. A read or consume that leaves
 * bytes behind brings another data message, while an emptied transport stays quiet. A close by the
 * peer is held back until the remaining bytes are taken.
 */
#include "tests/transport/TransportFixture.h"

namespace {

struct ObservedTraffic
{
    Transport* transport;
    std::string data;
    int direction;
};
// The observer callback has no context argument, so its records go into this global. It outlives a
// single test and must be cleared before use.
std::vector<ObservedTraffic> observed;

void RecordTraffic(Transport* transport, const void* data, uint32_t length, int direction)
{
    // The bytes are copied with their explicit length, so the record does not depend on the buffer
    // after the call and keeps any zero bytes.
    observed.push_back({transport, std::string(static_cast<const char*>(data), length), direction});
}

void FailingObserver(Transport*, const void*, uint32_t, int)
{
    ThrowOutOfMemory();
}

class TransportReceiveTest : public TransportTest
{
protected:
    void SetUp() override
    {
        TransportTest::SetUp();
        // A failed assertion inside Connect makes SetUp fail fatally, and GoogleTest then skips
        // the test body, so no test runs with a null server.
        ASSERT_NO_FATAL_FAILURE(Connect(client, server));
    }

    Transport* client = nullptr;
    Transport* server = nullptr;
};

TEST_F(TransportReceiveTest, DataMessageIsRearmedByEveryReadWhileDataRemains)
{
    std::string sent(100, 'r');
    // A distinct last byte makes a lost or misplaced end visible among otherwise equal bytes.
    sent[99] = 'z';
    UTransport::Send(server, sent.data(), uint32_t(sent.size()));
    ASSERT_TRUE(RunUntil([&] { return inbox.Count(client, msg_TransportData) == 1; }));
    // The extra time would let a second message show up while the 100 bytes lie unread.
    RunFor(50);
    EXPECT_EQ(inbox.Count(client, msg_TransportData), 1u) << "one data message at a time";
    EXPECT_EQ(UTransport::BytesAvailable(client), 100u);

    char first[10];
    // Taking 10 of 100 bytes leaves 90, and that remainder brings the second data message.
    ASSERT_EQ(UTransport::Receive(client, first, sizeof first), 10u);
    ASSERT_TRUE(RunUntil([&] { return inbox.Count(client, msg_TransportData) == 2; }));

    uint32_t length = 0;
    void* rest = UTransport::ReceiveAvailable(client, &length);
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(std::string(first, 10) + std::string(static_cast<char*>(rest), length), sent);
    UTransport::FreeReceivedData(rest);
    RunFor(50);
    EXPECT_EQ(inbox.Count(client, msg_TransportData), 2u) << "everything has been read";
    // With nothing to read the result is null, and length is reset to 0 although it held 90 from
    // the call before.
    EXPECT_EQ(UTransport::ReceiveAvailable(client, &length), nullptr);
    EXPECT_EQ(length, 0u);
}

TEST_F(TransportReceiveTest, TrafficObserverSeesBothDirectionsAndCannotFailTheCall)
{
    observed.clear();
    UTransport::SetTrafficObserver(client, RecordTraffic);
    UTransport::Send(client, "ping", 4);
    UTransport::Send(server, "pong", 4);
    ASSERT_TRUE(RunUntil([&] { return inbox.Count(client, msg_TransportData); }));
    char buffer[8];
    ASSERT_EQ(UTransport::Receive(client, buffer, sizeof buffer), 4u);
    // Two records, not three or four: the observer is set on client alone, so the server's own
    // send of "pong" adds none.
    ASSERT_EQ(observed.size(), 2u);
    EXPECT_EQ(observed[0].data, "ping");
    EXPECT_EQ(observed[0].direction, traffic_Sent);
    EXPECT_EQ(observed[1].data, "pong");
    EXPECT_EQ(observed[1].direction, traffic_Received);
    EXPECT_EQ(observed[1].transport, client);

    UTransport::SetTrafficObserver(client, FailingObserver);
    // The observer throws during this send, and the error must not reach the sender.
    EXPECT_NO_THROW(UTransport::Send(client, "x", 1));
}

TEST_F(TransportTest, DatagramTransportsExchangeDatagrams)
{
    UTransport::SetListenAddressOverride("127.0.0.1");
    Transport* receiver = Own(UTransport::NewTransport(transport_Datagram));
    uint16_t port = UnusedLoopbackPort();
    TransportAddress local = NumericAddress(0, 0, 0, 0, port);
    UTransport::Listen(receiver, &local, numericAddressSize);

    Transport* sender = Own(UTransport::NewTransport(transport_Datagram));
    TransportAddress remote = NumericAddress(127, 0, 0, 1, port);
    UTransport::Connect(sender, &remote, numericAddressSize);
    // A datagram transport reports connected too, though nothing is accepted on the receiving
    // side.
    ASSERT_TRUE(RunUntil([&] { return inbox.Count(sender, msg_TransportConnected); }));
    UTransport::Send(sender, "hello", 5);
    UTransport::Send(sender, "again", 5);
    ASSERT_TRUE(RunUntil([&] { return inbox.Count(receiver, msg_TransportData); }));
    uint32_t length = 0;
    void* datagram = UTransport::ReceiveAvailable(receiver, &length);
    ASSERT_NE(datagram, nullptr);
    // Two datagrams were sent, yet one call returns "hello" and not "helloagain": datagram
    // boundaries are kept.
    EXPECT_EQ(std::string(static_cast<char*>(datagram), length), "hello");
    UTransport::FreeReceivedData(datagram);
}

} // namespace

namespace {

TEST_F(TransportReceiveTest, PeekedBytesStayInPlaceUntilConsumedAndTheRestIsNoticed)
{
    UTransport::Send(server, "abcdef", 6);
    ASSERT_TRUE(RunUntil([&] { return inbox.Count(client, msg_TransportData) == 1; }));
    const uint8_t* data = nullptr;
    ASSERT_EQ(UTransport::PeekReceived(client, &data), 6u);
    EXPECT_EQ(std::string(data, data + 6), "abcdef");
    // Consuming 2 of the 6 bytes leaves "cdef" and brings a new message. The pointer is fetched
    // again by a new peek after a consume rather than advanced by hand.
    UTransport::ConsumeReceived(client, 2);
    ASSERT_TRUE(RunUntil([&] { return inbox.Count(client, msg_TransportData) == 2; }));
    ASSERT_EQ(UTransport::PeekReceived(client, &data), 4u);
    EXPECT_EQ(std::string(data, data + 4), "cdef");
    // A peek that takes nothing is told of the same bytes again.
    UTransport::ConsumeReceived(client, 0);
    ASSERT_TRUE(RunUntil([&] { return inbox.Count(client, msg_TransportData) == 3; }));
    // This takes the last 4 bytes, so the count of data messages stays at 3.
    UTransport::ConsumeReceived(client, 4);
    RunFor(50);
    EXPECT_EQ(inbox.Count(client, msg_TransportData), 3u);
    EXPECT_EQ(UTransport::PeekReceived(client, &data), 0u);
}

TEST_F(TransportReceiveTest, ClosingPeerIsToldOnlyAfterTheBytesReadAheadAreTaken)
{
    UTransport::Send(server, "last words", 10);
    ASSERT_TRUE(RunUntil([&] { return inbox.Count(client, msg_TransportData) == 1; }));
    const uint8_t* data = nullptr;
    ASSERT_EQ(UTransport::PeekReceived(client, &data), 10u);
    UTransport::ConsumeReceived(client, 4);
    // From here on server points to a disposed transport and must not be used. Six of the ten
    // bytes are still unread on the client.
    Dispose(server);
    // The pause gives the close time to arrive; until the six bytes are taken the client must
    // still count as connected.
    RunFor(100);
    EXPECT_EQ(inbox.Count(client, msg_TransportClosed), 0u);
    EXPECT_TRUE(UTransport::IsConnected(client));
    ASSERT_EQ(UTransport::PeekReceived(client, &data), 6u);
    EXPECT_EQ(std::string(data, data + 6), " words");
    // Taking the last byte releases the close that was held back.
    UTransport::ConsumeReceived(client, 6);
    ASSERT_TRUE(RunUntil([&] { return inbox.Count(client, msg_TransportClosed) == 1; }));
    EXPECT_FALSE(UTransport::IsConnected(client));
}

} // namespace
