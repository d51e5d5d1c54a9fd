/*
 * Finds a loopback port, listens on it and links a client to it, giving tests a connected pair of
 * stream transports. NewListener pairs a fresh transport with a probed port and starts over on a
 * clash; Connect runs the loop until both ends have reported before it accepts.
 */
#include "tests/transport/TransportFixture.h"

#include "platform/net/Socket.h"

uint16_t UnusedLoopbackPort()
{
    std::unique_ptr<platform::Socket> probe;
    platform::Ipv4Endpoint local{{{127, 0, 0, 1}}, 0};
    EXPECT_TRUE(platform::Socket::Open(platform::SocketKind::Stream, probe).Ok());
    EXPECT_TRUE(probe->Bind(local).Ok());
    // Binding to port 0 lets the system choose, and reading the endpoint back yields the number
    // chosen.
    EXPECT_TRUE(probe->LocalEndpoint(local).Ok());
    return local.port;
}

Transport* TransportTest::NewListener(uint16_t& port)
{
    UTransport::SetListenAddressOverride("127.0.0.1");
    for (int attempt = 0;; ++attempt) {
        Transport* listener = NewStream();
        port = UnusedLoopbackPort();
        TransportAddress address = NumericAddress(0, 0, 0, 0, port);
        try {
            UTransport::Listen(listener, &address, numericAddressSize);
            return listener;
        } catch (const SError&) {
            // Taken meanwhile by another test; try another.
            Dispose(listener);
            // Attempts count from 0, so the eleventh failure is passed on.
            if (attempt == 10)
                throw;
        }
    }
}

void TransportTest::Connect(Transport*& client, Transport*& server)
{
    uint16_t port;
    Transport* listener = NewListener(port);
    client = NewStream();
    TransportAddress address = NumericAddress(127, 0, 0, 1, port);
    UTransport::Connect(client, &address, numericAddressSize);
    ASSERT_TRUE(RunUntil([&] {
        return inbox.Count(client, msg_TransportConnected) &&
               inbox.Count(listener, msg_TransportAccept);
    }));
    server = Own(UTransport::Accept(listener, nullptr, nullptr));
    ASSERT_NE(server, nullptr);
}
