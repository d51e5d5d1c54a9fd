/*
 * A small DNS server over TCP on the loopback address, giving tests a fixed reply to each query.
 * Accepting a connection installs a notice handler on it; incoming bytes gather in that
 * connection's buffer until a whole query is there, which is then counted and, unless the server
 * is silent, answered. Everything runs from socket notices, so a test has to keep the event wait
 * running for the server to respond.
 */
#include "tests/transport/FakeNameServer.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr size_t dnsHeaderSize = 12;
constexpr uint16_t typeAddress = 1;
constexpr uint8_t rcodeNoSuchName = 3;

uint16_t Read16(const uint8_t* bytes)
{
    // DNS sends numbers high byte first, so the bytes 1 and 2 read as 258.
    return uint16_t(bytes[0] << 8 | bytes[1]);
}

void Append16(std::vector<uint8_t>& out, uint16_t value)
{
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
}

// The end of the question section's only entry, or 0 when the query is malformed.
size_t QuestionEnd(const uint8_t* query, size_t size)
{
    // A name is a run of labels, each a length byte and that many characters, closed by a zero
    // byte. The 5 added at the end covers that zero, the type and the class. For "a.bc" the zero
    // is at 12 + 2 + 3 = 17 and the question ends at 22.
    size_t at = dnsHeaderSize;
    while (at < size && query[at] != 0)
        at += 1 + query[at];
    return at + 5 <= size ? at + 5 : 0;
}

} // namespace

FakeNameServer::FakeNameServer(Behaviour behaviour, std::vector<Ipv4Address> answers)
    : m_behaviour(behaviour), m_answers(std::move(answers))
{
    EXPECT_TRUE(Socket::Open(SocketKind::Stream, m_listener).Ok());
    // Port 0 lets the system choose a free port, so the real endpoint can be read back only after
    // binding.
    EXPECT_TRUE(m_listener->Bind({{{127, 0, 0, 1}}, 0}).Ok());
    EXPECT_TRUE(m_listener->Listen(4).Ok());
    EXPECT_TRUE(m_listener->LocalEndpoint(m_endpoint).Ok());
    m_listener->SetNoticeHandler([this](SocketNotice, int) { OnAccept(); });
}

FakeNameServer::~FakeNameServer() = default;

size_t FakeNameServer::OpenConnections() const
{
    size_t open = 0;
    // Closed connections stay in the list with a null socket, so the list's size is not the number
    // still open.
    for (auto& connection : m_connections)
        open += connection->socket != nullptr;
    return open;
}

void FakeNameServer::OnAccept()
{
    auto connection = std::make_unique<Connection>();
    Ipv4Endpoint peer;
    if (!m_listener->Accept(connection->socket, peer).Ok())
        return;
    // The handler keeps this reference. It stays valid as the list grows because the list moves
    // the owning pointers, not the connections themselves.
    Connection& added = *connection;
    added.socket->SetNoticeHandler(
        [this, &added](SocketNotice notice, int) { OnConnectionNotice(added, notice); });
    m_connections.push_back(std::move(connection));
}

void FakeNameServer::OnConnectionNotice(Connection& connection, SocketNotice notice)
{
    if (notice == SocketNotice::Close) {
        connection.socket.reset();
        return;
    }
    if (notice != SocketNotice::Read)
        return;
    uint8_t buffer[1024];
    IoResult received = connection.socket->Receive(buffer, sizeof buffer);
    // TCP does not keep message boundaries: a query may come in pieces, or several at once, so
    // bytes wait here until the length in front is met.
    connection.pending.insert(connection.pending.end(), buffer, buffer + received.bytes);
    // Queries over TCP come with a two-byte length in front.
    while (connection.pending.size() >= 2) {
        size_t length = Read16(connection.pending.data());
        if (connection.pending.size() < 2 + length)
            break;
        // Counted before the silence check, so tests can see queries that get no reply.
        ++m_queries;
        if (m_behaviour != Behaviour::Silent)
            Answer(connection, connection.pending.data() + 2, length);
        connection.pending.erase(connection.pending.begin(),
                                 connection.pending.begin() + 2 + length);
    }
}

void FakeNameServer::Answer(Connection& connection, const uint8_t* query, size_t size)
{
    size_t questionEnd = size >= dnsHeaderSize ? QuestionEnd(query, size) : 0;
    if (!questionEnd)
        return;
    // The last four bytes of the question are its type and class. Other query types get a reply
    // with no records, unless the behaviour is a name error.
    bool addressQuery = Read16(query + questionEnd - 4) == typeAddress;
    bool answering = m_behaviour == Behaviour::Answer && addressQuery;
    uint16_t answerCount = answering ? uint16_t(m_answers.size()) : 0;

    std::vector<uint8_t> reply;
    Append16(reply, 0);                                 // length, filled in below
    Append16(reply, Read16(query));                     // id
    reply.push_back(uint8_t(0x80 | (query[2] & 0x01))); // a response; recursion desired
    reply.push_back(uint8_t(0x80 | (m_behaviour == Behaviour::NoSuchName ? rcodeNoSuchName : 0)));
    Append16(reply, 1);
    Append16(reply, answerCount);
    Append16(reply, 0);
    Append16(reply, 0);
    reply.insert(reply.end(), query + dnsHeaderSize, query + questionEnd);
    for (uint16_t i = 0; i < answerCount; ++i) {
        Append16(reply, 0xC000 | dnsHeaderSize); // the name, pointing at the question's
        Append16(reply, typeAddress);
        Append16(reply, 1); // class IN
        Append16(reply, 0);
        Append16(reply, 60); // time to live
        Append16(reply, 4);
        reply.insert(reply.end(), m_answers[i].octets, m_answers[i].octets + 4);
    }
    // The length leaves out its own two bytes. For "a.bc" with one answer the reply is 12 + 10 +
    // 16 = 38 bytes, stored as 0 and 38.
    reply[0] = uint8_t((reply.size() - 2) >> 8);
    reply[1] = uint8_t(reply.size() - 2);
    EXPECT_EQ(connection.socket->Send(reply.data(), reply.size()).bytes, reply.size());
}
