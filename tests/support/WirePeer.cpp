/*
 * Plays one end of the collaboration protocol over plain TCP sockets. A connection comes from
 * Connect, or from Listen followed by one of the accepting calls, and is then non-blocking.
 * Outgoing messages are built as bytes and pass through SendBytes. Incoming bytes gather in
 * m_received when Pump is called, and TakeGreeting and then TakeMessage cut whole units off its
 * front, so Pump has to run before either can find anything new.
 */
#include "tests/support/WirePeer.h"

#include <chrono>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

sockaddr_in MakeAddress(const std::string& address, uint16_t port)
{
    sockaddr_in socketAddress{};
    socketAddress.sin_family = AF_INET;
    socketAddress.sin_port = htons(port);
    inet_pton(AF_INET, address.c_str(), &socketAddress.sin_addr);
    return socketAddress;
}

// Highest byte first: 25 in two bytes gives 0, 25. Bits above the given width are dropped.
void AppendBig(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
        out.push_back(uint8_t(value >> shift));
}

} // namespace

// The two middle numbers are the low 16 bits of the process id: process 4660 with host 1 gets
// 127.18.52.1.
std::string UniqueLoopbackAddress(int host)
{
    unsigned pid = unsigned(getpid());
    return "127." + std::to_string((pid >> 8) & 255) + "." + std::to_string(pid & 255) + "." +
           std::to_string(host);
}

WirePeer::~WirePeer()
{
    Close();
}

// Can be called repeatedly. Bytes already received stay available to the Take methods.
void WirePeer::Close()
{
    if (m_socket >= 0)
        close(m_socket);
    if (m_listener >= 0)
        close(m_listener);
    m_socket = m_listener = -1;
}

void WirePeer::Reset()
{
    if (m_socket >= 0) {
        // Lingering for zero seconds makes close drop unsent data and send a reset.
        linger reset{1, 0};
        setsockopt(m_socket, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    }
    Close();
}

bool WirePeer::Connect(const std::string& address, uint16_t port)
{
    m_socket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in target = MakeAddress(address, port);
    if (connect(m_socket, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0)
        return false;
    int one = 1;
    setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // Set only after connecting, so that connect itself waits for its result.
    fcntl(m_socket, F_SETFL, fcntl(m_socket, F_GETFL) | O_NONBLOCK);
    return true;
}

bool WirePeer::Listen(const std::string& address, uint16_t port)
{
    m_listener = socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    // Lets a later test bind the same address while old connections on it are still in TIME_WAIT.
    setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in local = MakeAddress(address, port);
    if (bind(m_listener, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        listen(m_listener, 4) != 0)
        return false;
    fcntl(m_listener, F_SETFL, fcntl(m_listener, F_GETFL) | O_NONBLOCK);
    return true;
}

bool WirePeer::Accept()
{
    return AcceptFrom(*this);
}

bool WirePeer::AcceptWithin(int milliseconds)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!Accept()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

bool WirePeer::AcceptFrom(WirePeer& listening)
{
    // An existing connection counts as success, and the listener's queue is left alone.
    if (m_socket >= 0)
        return true;
    int client = accept(listening.m_listener, nullptr, nullptr);
    if (client < 0)
        return false;
    fcntl(client, F_SETFL, fcntl(client, F_GETFL) | O_NONBLOCK);
    m_socket = client;
    return true;
}

// Retries at once while the buffer is full, so it returns only when all is sent or the connection
// fails; a failure is not reported.
void WirePeer::SendBytes(const std::vector<uint8_t>& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t count = send(m_socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count > 0)
            sent += size_t(count);
        else if (count < 0 && errno != EAGAIN && errno != EINTR)
            return;
    }
}

std::vector<uint8_t> WirePeer::MainGreeting()
{
    return {'Q', 'B', 'R', 'D', 0, 0, 0, 2};
}

void WirePeer::SendGreeting()
{
    SendBytes(MainGreeting());
}

// The header is 8 bytes: user, type and payload length. The length has two bytes, so a payload may
// hold at most 65535.
void WirePeer::SendMessage(uint32_t userId, uint16_t type, const std::vector<uint8_t>& payload)
{
    std::vector<uint8_t> bytes;
    AppendBig(bytes, userId, 4);
    AppendBig(bytes, type, 2);
    AppendBig(bytes, uint32_t(payload.size()), 2);
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    SendBytes(bytes);
}

void WirePeer::SendName(const std::string& name)
{
    std::vector<uint8_t> payload = {0, 0};
    payload.insert(payload.end(), name.begin(), name.end());
    SendMessage(1, 25, payload);
}

void WirePeer::Pump()
{
    if (m_socket < 0)
        return;
    uint8_t buffer[65536];
    for (;;) {
        ssize_t count = recv(m_socket, buffer, sizeof buffer, 0);
        if (count > 0) {
            m_received.insert(m_received.end(), buffer, buffer + count);
            continue;
        }
        // Zero bytes means an orderly close. EAGAIN only means that nothing more has arrived yet.
        if (count == 0 || (errno != EAGAIN && errno != EINTR))
            m_closed = true;
        return;
    }
}

// Must come before TakeMessage, which would read these 8 bytes as a message header.
bool WirePeer::TakeGreeting(std::vector<uint8_t>& greeting)
{
    if (m_received.size() < 8)
        return false;
    greeting.assign(m_received.begin(), m_received.begin() + 8);
    m_received.erase(m_received.begin(), m_received.begin() + 8);
    return true;
}

bool WirePeer::TakeMessage(Message& message)
{
    if (m_received.size() < 8)
        return false;
    const uint8_t* bytes = m_received.data();
    uint32_t length = uint32_t(bytes[6]) << 8 | bytes[7];
    // Nothing is removed until the whole message is there: length bytes 1, 44 mean 300, so 308
    // bytes are needed.
    if (m_received.size() < 8 + length)
        return false;
    message.userId =
        uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
    message.type = uint16_t(bytes[4] << 8 | bytes[5]);
    message.payload.assign(bytes + 8, bytes + 8 + length);
    m_received.erase(m_received.begin(), m_received.begin() + 8 + length);
    return true;
}
