#pragma once

#include "platform/net/Socket.h"

#include <memory>
#include <vector>

// A name server on a loopback TCP port, enough of one for the resolver's queries: it answers
// every address query with the same addresses, or says no such name, or keeps silent.
class FakeNameServer
{
public:
    enum class Behaviour
    {
        Answer,
        NoSuchName,
        Silent,
    };

    explicit FakeNameServer(Behaviour behaviour, std::vector<platform::Ipv4Address> answers = {});
    ~FakeNameServer();

    platform::Ipv4Endpoint Endpoint() const { return m_endpoint; }
    size_t QueriesSeen() const { return m_queries; }
    size_t OpenConnections() const;

private:
    struct Connection
    {
        std::unique_ptr<platform::Socket> socket;
        std::vector<uint8_t> pending;
    };

    void OnAccept();
    void OnConnectionNotice(Connection& connection, platform::SocketNotice notice);
    void Answer(Connection& connection, const uint8_t* query, size_t size);

    Behaviour m_behaviour;
    std::vector<platform::Ipv4Address> m_answers;
    std::unique_ptr<platform::Socket> m_listener;
    platform::Ipv4Endpoint m_endpoint;
    std::vector<std::unique_ptr<Connection>> m_connections;
    size_t m_queries = 0;
};
