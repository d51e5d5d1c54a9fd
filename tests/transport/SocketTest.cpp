/*
 * Checks when non-blocking stream sockets report their notices, using real connections over
 * loopback. A RecordedSocket stores each notice its socket delivers, and the tests run the native
 * event loop between calls and compare the counts. The fixture joins a listener, a client and an
 * accepted server socket, so its tests start with one Connect notice on the client and one Accept
 * notice on the listener. The central rule is that a notice comes once and is armed again only by
 * the matching call: Accept, Receive, or a Send that could not take everything.
 */
#include "platform/net/Socket.h"
#include "tests/transport/EventLoopHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace platform;

namespace {

struct Notice
{
    SocketNotice kind;
    int code;
};

// The handler installed by Record captures this object's address, so a RecordedSocket must not be
// moved or copied while its socket can still report.
struct RecordedSocket
{
    std::unique_ptr<Socket> socket;
    std::vector<Notice> notices;

    // Needs an open socket. Notices delivered before this call are not recorded, so the tests call
    // it before the connection can make progress.
    void Record()
    {
        socket->SetNoticeHandler([this](SocketNotice kind, int code) {
            notices.push_back({kind, code});
        });
    }
    size_t Count(SocketNotice kind) const
    {
        size_t count = 0;
        for (auto& notice : notices)
            count += notice.kind == kind;
        return count;
    }
    // Searches from the newest notice back and gives null if there is none of that kind. The
    // pointer leads into the vector, so the next recorded notice may invalidate it.
    const Notice* Last(SocketNotice kind) const
    {
        for (auto it = notices.rbegin(); it != notices.rend(); ++it) {
            if (it->kind == kind)
                return &*it;
        }
        return nullptr;
    }
};

Ipv4Endpoint Loopback(uint16_t port)
{
    return {{{127, 0, 0, 1}}, port};
}

// A loopback port that nothing listens on (at least for the moment).
uint16_t UnusedPort()
{
    std::unique_ptr<Socket> probe;
    Ipv4Endpoint local;
    EXPECT_TRUE(Socket::Open(SocketKind::Stream, probe).Ok());
    // Port 0 lets the system choose a free port. The probe never listens and is closed on return,
    // so a connection to that port is refused.
    EXPECT_TRUE(probe->Bind(Loopback(0)).Ok());
    EXPECT_TRUE(probe->LocalEndpoint(local).Ok());
    return local.port;
}

class ConnectedSockets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Socket::Open(SocketKind::Stream, listener.socket).Ok());
        listener.Record();
        ASSERT_TRUE(listener.socket->Bind(Loopback(0)).Ok());
        ASSERT_TRUE(listener.socket->Listen(10).Ok());
        ASSERT_TRUE(listener.socket->LocalEndpoint(listenerEndpoint).Ok());

        ASSERT_TRUE(Socket::Open(SocketKind::Stream, client.socket).Ok());
        client.Record();
        ASSERT_TRUE(client.socket->Connect(listenerEndpoint).Ok());
        ASSERT_TRUE(client.notices.empty()) << "notices never arrive inside the call";
        // The two sides may report in either order. Accept must wait for the listener's notice,
        // since before that there may be no connection to take.
        ASSERT_TRUE(RunNativeUntil([&] {
            return client.Count(SocketNotice::Connect) && listener.Count(SocketNotice::Accept);
        }));
        ASSERT_TRUE(listener.socket->Accept(server.socket, clientEndpoint).Ok());
        server.Record();
    }

    RecordedSocket listener, client, server;
    Ipv4Endpoint listenerEndpoint, clientEndpoint;
};

TEST_F(ConnectedSockets, ConnectAndAcceptAreReportedOnce)
{
    ASSERT_EQ(client.notices.size(), 1u);
    EXPECT_EQ(client.notices[0].kind, SocketNotice::Connect);
    EXPECT_EQ(client.notices[0].code, 0);

    Ipv4Endpoint clientLocal;
    ASSERT_TRUE(client.socket->LocalEndpoint(clientLocal).Ok());
    EXPECT_EQ(clientEndpoint.port, clientLocal.port);
    EXPECT_EQ(clientEndpoint.address.octets[0], 127);

    std::unique_ptr<Socket> none;
    Ipv4Endpoint peer;
    // SetUp already took the only waiting connection, so this Accept finds an empty queue. It must
    // leave the pointer null and must not cause another notice.
    EXPECT_TRUE(listener.socket->Accept(none, peer).WouldBlock());
    EXPECT_FALSE(none);
    RunNativeFor(50);
    EXPECT_EQ(listener.Count(SocketNotice::Accept), 1u);
}

TEST_F(ConnectedSockets, AcceptNoticeIsRearmedWhileConnectionsWait)
{
    RecordedSocket second, third;
    for (auto* extra : {&second, &third}) {
        ASSERT_TRUE(Socket::Open(SocketKind::Stream, extra->socket).Ok());
        ASSERT_TRUE(extra->socket->Connect(listenerEndpoint).Ok());
    }
    // The first notice dates from SetUp, so a count of 2 means one new notice for the connections
    // waiting now. Accept then takes one of them and, as the other still waits, arms the third
    // notice.
    ASSERT_TRUE(RunNativeUntil([&] { return listener.Count(SocketNotice::Accept) == 2; }));
    std::unique_ptr<Socket> accepted;
    Ipv4Endpoint peer;
    ASSERT_TRUE(listener.socket->Accept(accepted, peer).Ok());
    EXPECT_TRUE(RunNativeUntil([&] { return listener.Count(SocketNotice::Accept) == 3; }));
}

TEST_F(ConnectedSockets, ReadNoticeIsRearmedByEveryReceiveWhileDataRemains)
{
    std::vector<char> data(100, 'd');
    ASSERT_EQ(server.socket->Send(data.data(), data.size()).bytes, data.size());
    ASSERT_TRUE(RunNativeUntil([&] { return client.Count(SocketNotice::Read) == 1; }));
    RunNativeFor(50);
    EXPECT_EQ(client.Count(SocketNotice::Read), 1u) << "one read notice at a time";
    EXPECT_EQ(client.socket->BytesAvailable(), 100u);

    char buffer[100];
    // Taking 10 of the 100 bytes leaves 90, which must bring a second notice although nothing new
    // arrives. The next Receive asks for 100, gets those 90 and empties the socket, so no third
    // notice follows until the server sends again.
    ASSERT_EQ(client.socket->Receive(buffer, 10).bytes, 10u);
    ASSERT_TRUE(RunNativeUntil([&] { return client.Count(SocketNotice::Read) == 2; }));
    ASSERT_EQ(client.socket->Receive(buffer, 100).bytes, 90u);
    RunNativeFor(50);
    EXPECT_EQ(client.Count(SocketNotice::Read), 2u) << "nothing left to read";

    ASSERT_EQ(server.socket->Send("x", 1).bytes, 1u);
    EXPECT_TRUE(RunNativeUntil([&] { return client.Count(SocketNotice::Read) == 3; }));
}

TEST_F(ConnectedSockets, CloseIsReportedOnlyAfterTheLastByteWasRead)
{
    ASSERT_EQ(server.socket->Send("abc", 3).bytes, 3u);
    server.socket.reset();
    ASSERT_TRUE(RunNativeUntil([&] { return client.Count(SocketNotice::Read) == 1; }));
    // The server is already gone here, but its three bytes are still unread. Reporting the close
    // now could make a client drop the connection and lose them.
    RunNativeFor(50);
    EXPECT_EQ(client.Count(SocketNotice::Close), 0u);

    char buffer[8];
    ASSERT_EQ(client.socket->Receive(buffer, sizeof buffer).bytes, 3u);
    ASSERT_TRUE(RunNativeUntil([&] { return client.Count(SocketNotice::Close) == 1; }));
    EXPECT_EQ(client.Last(SocketNotice::Close)->code, 0);
    RunNativeFor(50);
    // The three are Connect from SetUp, Read for the data and Close.
    EXPECT_EQ(client.notices.size(), 3u) << "the close is reported once";
}

TEST_F(ConnectedSockets, WriteNoticeFollowsOnlyASendThatCouldNotTakeEverything)
{
    ASSERT_EQ(client.socket->Send("small", 5).bytes, 5u);
    RunNativeFor(30);
    EXPECT_EQ(client.Count(SocketNotice::Write), 0u);

    std::vector<char> block(1 << 20, 'w');
    IoResult sent;
    // Sends 1 MiB blocks until one is taken only in part or not at all. That shortfall is what
    // arms the write notice; the small send above was taken whole and armed nothing.
    do {
        sent = client.socket->Send(block.data(), block.size());
    } while (sent.Ok() && sent.bytes == block.size());
    RunNativeFor(50);
    EXPECT_EQ(client.Count(SocketNotice::Write), 0u) << "the peer has not read anything yet";

    std::vector<char> sink(1 << 20);
    ASSERT_TRUE(RunNativeUntil([&] {
        // The drain is repeated at each check, because more data flows over from the client's side
        // as soon as the server has made room.
        while (server.socket->Receive(sink.data(), sink.size()).bytes > 0) {
        }
        return client.Count(SocketNotice::Write) == 1;
    }));
}

TEST(Socket, RefusedConnectionIsReportedAsConnectNotice)
{
    RecordedSocket client;
    ASSERT_TRUE(Socket::Open(SocketKind::Stream, client.socket).Ok());
    client.Record();
    // Connect succeeds even though nobody listens. The refusal comes later, as the code of the
    // Connect notice.
    ASSERT_TRUE(client.socket->Connect(Loopback(UnusedPort())).Ok());
    ASSERT_TRUE(RunNativeUntil([&] { return !client.notices.empty(); }));
    EXPECT_EQ(client.notices[0].kind, SocketNotice::Connect);
    EXPECT_EQ(client.notices[0].code, ECONNREFUSED);
}

TEST(Socket, SendWhileConnectingIsReportedWritableAfterTheConnection)
{
    RecordedSocket listener, client;
    ASSERT_TRUE(Socket::Open(SocketKind::Stream, listener.socket).Ok());
    ASSERT_TRUE(listener.socket->Bind(Loopback(0)).Ok());
    ASSERT_TRUE(listener.socket->Listen(1).Ok());
    Ipv4Endpoint endpoint;
    ASSERT_TRUE(listener.socket->LocalEndpoint(endpoint).Ok());

    ASSERT_TRUE(Socket::Open(SocketKind::Stream, client.socket).Ok());
    client.Record();
    ASSERT_TRUE(client.socket->Connect(endpoint).Ok());
    // The refused Send is remembered: once the connection stands, a Write notice follows the
    // Connect notice and tells the client to try again.
    EXPECT_TRUE(client.socket->Send("early", 5).WouldBlock());
    ASSERT_TRUE(RunNativeUntil([&] { return client.notices.size() == 2; }));
    EXPECT_EQ(client.notices[0].kind, SocketNotice::Connect);
    EXPECT_EQ(client.notices[0].code, 0);
    EXPECT_EQ(client.notices[1].kind, SocketNotice::Write);
}

TEST(Socket, RefusedConnectionKeepsItsErrorWhenSendWasTriedMeanwhile)
{
    RecordedSocket client;
    ASSERT_TRUE(Socket::Open(SocketKind::Stream, client.socket).Ok());
    client.Record();
    ASSERT_TRUE(client.socket->Connect(Loopback(UnusedPort())).Ok());
    // On loopback the refusal may already be pending when Send runs, and a send on such a socket
    // can consume the pending error. The Connect notice must still carry ECONNREFUSED and not a
    // success or another code.
    RunNativeFor(0);
    client.socket->Send("lost", 4);
    ASSERT_TRUE(RunNativeUntil([&] { return client.Count(SocketNotice::Connect) == 1; }));
    EXPECT_EQ(client.Last(SocketNotice::Connect)->code, ECONNREFUSED);
}

TEST_F(ConnectedSockets, AbortReportsCloseLaterAndResetsThePeer)
{
    // The code given to Abort comes back in the client's own Close notice, from the event loop and
    // not inside the call. Sending fails at once with ENOTCONN, while the peer sees a reset
    // instead of an orderly close.
    client.socket->Abort(ECONNABORTED);
    EXPECT_EQ(client.Count(SocketNotice::Close), 0u);
    EXPECT_EQ(client.socket->Send("x", 1).error, ENOTCONN);
    ASSERT_TRUE(RunNativeUntil(
        [&] { return client.Count(SocketNotice::Close) && server.Count(SocketNotice::Close); }));
    EXPECT_EQ(client.Last(SocketNotice::Close)->code, ECONNABORTED);
    EXPECT_EQ(server.Last(SocketNotice::Close)->code, ECONNRESET);
}

TEST_F(ConnectedSockets, HandlerMayDestroyItsSocket)
{
    // This replaces the recording handler. It destroys the socket in the middle of its own notice,
    // while the hang-up from the same wait may still be undelivered, so the dispatching code must
    // not touch the socket after the handler returns.
    client.socket->SetNoticeHandler([&](SocketNotice, int) { client.socket.reset(); });
    ASSERT_EQ(server.socket->Send("x", 1).bytes, 1u);
    server.socket.reset(); // readable and hung up in the same wait
    ASSERT_TRUE(RunNativeUntil([&] { return !client.socket; }));
    // Gives a leftover notice for the destroyed socket time to show itself as a crash.
    RunNativeFor(30);
}

} // namespace
