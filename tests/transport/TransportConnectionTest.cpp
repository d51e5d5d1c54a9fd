/*
 * Tests whole transports over loopback: connecting, listening, accepting, lookups, misuse and
 * disposal. Calls on UTransport start the work, and the results come back later as messages that
 * the fixture's inbox collects, so most tests start something, run the loop until the expected
 * message is there and then ask for the transport's state. A failed connection is asked for
 * differently: GetConnectStatus throws the stored error instead of returning a status. Tests that
 * need a fake name server install it before Connect, since that is when the lookup starts.
 */
#include "platform/net/HostAddress.h"
#include "tests/transport/FakeNameServer.h"
#include "tests/transport/TransportFixture.h"

#include <cerrno>

namespace {

// The text is taken by its returned length, so nothing here relies on a terminator.
std::string LocalText(Transport* transport)
{
    char text[32];
    uint32_t length = UTransport::GetLocalAddressText(transport, text, sizeof text);
    return std::string(text, length);
}

TEST_F(TransportTest, ConnectAcceptAndCloseArriveAsMessages)
{
    uint16_t port;
    Transport* listener = NewListener(port);
    Transport* client = NewStream();
    TransportAddress address = NumericAddress(127, 0, 0, 1, port);
    UTransport::Connect(client, &address, numericAddressSize);
    EXPECT_EQ(UTransport::GetConnectStatus(client), connectStatus_Connecting);
    EXPECT_FALSE(UTransport::IsConnected(client));
    // The two messages may arrive in either order, and Accept needs the listener's one to have
    // come first.
    ASSERT_TRUE(RunUntil([&] {
        return inbox.Count(client, msg_TransportConnected) &&
               inbox.Count(listener, msg_TransportAccept);
    }));
    EXPECT_EQ(UTransport::GetConnectStatus(client), connectStatus_Connected);
    EXPECT_TRUE(UTransport::IsConnected(client));

    TransportAddress peer;
    // Going in, this is the room available in peer; on return it is the size of the record
    // written, here the smaller numeric one.
    uint32_t peerSize = namedAddressSize;
    Transport* server = Own(UTransport::Accept(listener, &peer, &peerSize));
    ASSERT_NE(server, nullptr);
    EXPECT_TRUE(UTransport::IsConnected(server));
    EXPECT_EQ(peerSize, numericAddressSize);
    EXPECT_EQ(peer.numeric.family, addressFamily_Numeric);
    EXPECT_NE(peer.numeric.port, 0);
    EXPECT_EQ(peer.numeric.address[0], 127);
    EXPECT_EQ(peer.numeric.reserved, 0u);
    // An empty queue gives null and not an error, and the caller may leave out the peer address.
    EXPECT_EQ(UTransport::Accept(listener, nullptr, nullptr), nullptr) << "nothing else waits";

    char text[32];
    uint32_t length = UTransport::GetRemoteAddressText(server, text, sizeof text);
    EXPECT_EQ(std::string(text, length), "127.0.0.1");
    // With room for three characters the text is cut to "127", and the result counts what was
    // written, not the full length.
    EXPECT_EQ(UTransport::GetRemoteAddressText(server, text, 3), 3u);
    EXPECT_EQ(std::string(text, 3), "127");

    Dispose(server);
    ASSERT_TRUE(RunUntil([&] { return inbox.Count(client, msg_TransportClosed); }));
    EXPECT_FALSE(UTransport::IsConnected(client));
    for (auto& message : inbox.messages)
        EXPECT_EQ(message.size, 0u) << "transport messages carry no payload";
    // Leaves time for a second close message, which must not come.
    RunFor(30);
    EXPECT_EQ(inbox.Count(client, msg_TransportClosed), 1u);
}

TEST_F(TransportTest, RefusedConnectionFailsWithItsError)
{
    Transport* client = NewStream();
    TransportAddress address = NumericAddress(127, 0, 0, 1, UnusedLoopbackPort());
    UTransport::Connect(client, &address, numericAddressSize);
    ASSERT_TRUE(RunUntil([&] { return inbox.Count(client, msg_TransportConnectFailed); }));
    EXPECT_FALSE(UTransport::IsConnected(client));
    // ADD_FAILURE does not throw, so if the call returned normally the test would fail here
    // without entering the handler below.
    try {
        UTransport::GetConnectStatus(client);
        ADD_FAILURE() << "a refused connection has no status but its error";
    } catch (const SError& error) {
        EXPECT_EQ(error.errorClass, ErrorClass::Network);
        EXPECT_EQ(error.id, 104);
        EXPECT_EQ(error.platformCode, ECONNREFUSED);
    }
}

TEST_F(TransportTest, MisuseIsRefused)
{
    uint16_t port;
    NewListener(port);
    Transport* client = NewStream();
    TransportAddress address = NumericAddress(127, 0, 0, 1, port);
    UTransport::Connect(client, &address, numericAddressSize);
    // The first attempt is still under way, and a second is refused just as it is after the
    // connection stands. Neither refusal disturbs the connection, which still completes in
    // between.
    EXPECT_SERROR(UTransport::Connect(client, &address, numericAddressSize), 1, 3);
    ASSERT_TRUE(RunUntil([&] { return UTransport::IsConnected(client); }));
    EXPECT_SERROR(UTransport::Connect(client, &address, numericAddressSize), 1, 3);

    Transport* idle = NewStream();
    TransportAddress noPort = NamedAddress("board", 0);
    // One idle transport serves all the bad addresses that follow. A refused call must not leave
    // it marked as busy, or the next one could fail with 1, 3 instead of the address error.
    EXPECT_SERROR(UTransport::Connect(idle, &noPort, namedAddressSize), 8, 101);
    EXPECT_SERROR(UTransport::Connect(idle, &address, 11), 8, 101);
    TransportAddress named = NamedAddress("board", 2007);
    // This record would do for Connect, which can look the name up, but listening needs a numeric
    // address.
    EXPECT_SERROR(UTransport::Listen(idle, &named, namedAddressSize), 8, 101);
    EXPECT_SERROR(UTransport::Listen(idle, &address, 11), 8, 101);
    // The firewall and the destination are checked separately: the record without a port is passed
    // first in one place and then in the other, with a good one beside it.
    EXPECT_SERROR(UTransport::ConnectViaFirewall(idle, &noPort, namedAddressSize, &named,
                                                 namedAddressSize, 0, 0),
                  8, 101);
    EXPECT_SERROR(UTransport::ConnectViaFirewall(idle, &named, namedAddressSize, &noPort,
                                                 namedAddressSize, 0, 0),
                  8, 101);
    // Both addresses are good here, so the refusal comes from the client being connected already.
    EXPECT_SERROR(UTransport::ConnectViaFirewall(client, &named, namedAddressSize, &address,
                                                 numericAddressSize, 0, 0),
                  1, 3);
    EXPECT_SERROR(UTransport::NewTransport(3), 8, 107);
    EXPECT_SERROR(UTransport::SetListenAddressOverride("board"), 8, 101);

    // Calls that act on a transport, and GetConnectStatus, raise an error for null. The other
    // queries below and the receiving calls give false, 0 or null instead, and disposing null does
    // nothing.
    EXPECT_SERROR(UTransport::Connect(nullptr, &address, numericAddressSize), 1, 2);
    EXPECT_SERROR(UTransport::Listen(nullptr, &address, numericAddressSize), 1, 2);
    EXPECT_SERROR(UTransport::Send(nullptr, "x", 1), 1, 2);
    EXPECT_SERROR(UTransport::RequestSendNotice(nullptr), 1, 2);
    EXPECT_SERROR(UTransport::GetConnectStatus(nullptr), 1, 2);
    EXPECT_FALSE(UTransport::IsConnected(nullptr));
    EXPECT_FALSE(UTransport::IsSendQueueShort(nullptr));
    EXPECT_EQ(UTransport::BytesAvailable(nullptr), 0u);
    EXPECT_EQ(UTransport::Accept(nullptr, nullptr, nullptr), nullptr);
    char buffer[4];
    EXPECT_EQ(UTransport::Receive(nullptr, buffer, sizeof buffer), 0u);
    // Starts at 99 so that the check below proves the length is set to 0 even when there is no
    // transport.
    uint32_t length = 99;
    EXPECT_EQ(UTransport::ReceiveAvailable(nullptr, &length), nullptr);
    EXPECT_EQ(length, 0u);
    UTransport::DisposeTransport(nullptr);
}

TEST_F(TransportTest, DottedNameRecordConnectsWithoutALookup)
{
    FakeNameServer silent(FakeNameServer::Behaviour::Silent);
    platform::NameLookup::SetTestNameServer(silent.Endpoint(), 5000);
    uint16_t port;
    NewListener(port);
    Transport* client = NewStream();
    // The port field is 0, so the port comes from the text. The dotted part is an address already,
    // and the query count below shows that the name server was never asked.
    TransportAddress address = NamedAddress("127.0.0.1:" + std::to_string(port), 0);
    UTransport::Connect(client, &address, namedAddressSize);
    ASSERT_TRUE(RunUntil([&] { return inbox.Count(client, msg_TransportConnected); }));
    EXPECT_EQ(silent.QueriesSeen(), 0u);
}

TEST_F(TransportTest, LocalhostIsLookedUpAndConnected)
{
    uint16_t port;
    NewListener(port);
    Transport* client = NewStream();
    TransportAddress address = NamedAddress("localhost:" + std::to_string(port), 0);
    UTransport::Connect(client, &address, namedAddressSize);
    // A transport counts as connecting from the start of the lookup, before there is an address to
    // connect to, so a second Connect is refused in this phase too.
    EXPECT_EQ(UTransport::GetConnectStatus(client), connectStatus_Connecting);
    EXPECT_SERROR(UTransport::Connect(client, &address, namedAddressSize), 1, 3);
    ASSERT_TRUE(RunUntil([&] { return inbox.Count(client, msg_TransportConnected); }));
    EXPECT_EQ(UTransport::GetConnectStatus(client), connectStatus_Connected);
}

TEST_F(TransportTest, UnknownHostFailsAsHostNotFound)
{
    FakeNameServer server(FakeNameServer::Behaviour::NoSuchName);
    platform::NameLookup::SetTestNameServer(server.Endpoint(), 5000);
    Transport* client = NewStream();
    TransportAddress address = NamedAddress("no-such-host.invalid", 2007);
    UTransport::Connect(client, &address, namedAddressSize);
    ASSERT_TRUE(RunUntil([&] { return inbox.Count(client, msg_TransportConnectFailed); }));
    try {
        UTransport::GetConnectStatus(client);
        ADD_FAILURE() << "an unknown host has no status but its error";
    } catch (const SError& error) {
        EXPECT_EQ(error.errorClass, ErrorClass::Network);
        // The same id, 101, stands for a bad address record in the misuse test, but there with
        // class 8. Class and platform code must be compared as well to tell the two apart.
        EXPECT_EQ(error.id, 101);
        EXPECT_EQ(error.platformCode, platformCode_HostNotFound);
    }
}

TEST_F(TransportTest, DisposingDuringALookupCancelsIt)
{
    FakeNameServer silent(FakeNameServer::Behaviour::Silent);
    platform::NameLookup::SetTestNameServer(silent.Endpoint(), 200);
    Transport* client = NewStream();
    TransportAddress address = NamedAddress("pending.example", 2007);
    UTransport::Connect(client, &address, namedAddressSize);
    // Waits until the query has reached the server, so that Dispose meets a lookup that is really
    // under way and not one still to be sent.
    ASSERT_TRUE(RunUntil([&] { return silent.QueriesSeen() == 1; }));
    Dispose(client);
    RunFor(400); // past the lookup's timeout
    // The transport is gone by now, so the pointer may serve only as a key to compare and must not
    // be followed.
    EXPECT_EQ(inbox.CountFor(client), 0u);
    EXPECT_EQ(silent.OpenConnections(), 0u);
}

TEST_F(TransportTest, ListenerOnEveryInterfaceGivesThisMachinesAddress)
{
    Transport* listener = NewStream();
    TransportAddress address = NumericAddress(0, 0, 0, 0, 0);
    UTransport::Listen(listener, &address, numericAddressSize);
    std::string text = LocalText(listener);
    EXPECT_NE(text, "0.0.0.0");
    platform::Ipv4Address parsed;
    EXPECT_TRUE(platform::ParseDottedAddress(text.c_str(), parsed)) << text;
}

TEST_F(TransportTest, ListenAddressOverrideBindsThatAddressOnly)
{
    UTransport::SetListenAddressOverride("127.0.0.2");
    Transport* listener = NewStream();
    uint16_t port = UnusedLoopbackPort();
    TransportAddress any = NumericAddress(0, 0, 0, 0, port);
    UTransport::Listen(listener, &any, numericAddressSize);
    EXPECT_EQ(LocalText(listener), "127.0.0.2");

    Transport* elsewhere = NewStream();
    TransportAddress first = NumericAddress(127, 0, 0, 1, port);
    UTransport::Connect(elsewhere, &first, numericAddressSize);
    Transport* there = NewStream();
    TransportAddress second = NumericAddress(127, 0, 0, 2, port);
    UTransport::Connect(there, &second, numericAddressSize);
    ASSERT_TRUE(RunUntil([&] {
        return inbox.Count(there, msg_TransportConnected) &&
               inbox.Count(elsewhere, msg_TransportConnectFailed);
    }));
}

TEST_F(TransportTest, DisposalTakesBackEveryQueuedMessage)
{
    Transport *client, *server;
    ASSERT_NO_FATAL_FAILURE(Connect(client, server));
    // Drops the messages from setting up the connection, so that the final count of 0 speaks only
    // of what was queued afterwards.
    inbox.messages.clear();
    Inbox earlier;
    UTransport::SetTransportHandler(client, Inbox::Proc, &earlier);
    UTransport::RequestSendNotice(client); // posted at once, to the earlier handler
    // Two messages for one transport now belong to different handlers: the queued send notice to
    // earlier, and the coming data message to inbox. Disposal must find both, so it cannot search
    // by the current handler alone.
    UTransport::SetTransportHandler(client, Inbox::Proc, &inbox);
    UTransport::Send(server, "data", 4);
    // The send notice is already in the queue, so this may hold at once. The 20 ms after it let
    // the data arrive and queue its own message. Only the native loop runs here, so both messages
    // are still undelivered when the client is disposed.
    ASSERT_TRUE(RunNativeUntil([&] { return UApplication::HasQueuedMessages(); }));
    RunNativeFor(20);
    Dispose(client);
    // Delivers whatever is left. A message that disposal had missed would now reach one of the two
    // inboxes and name a transport that no longer exists.
    while (UApplication::DispatchNextMessage()) {
    }
    EXPECT_EQ(earlier.CountFor(client), 0u);
    EXPECT_EQ(inbox.CountFor(client), 0u);
}

} // namespace
