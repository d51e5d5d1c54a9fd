/*
 * Opens, accepts and connects IPv4 TCP sockets, each held by an object that owns its descriptor,
 * and reads the clocks that time the work done over them. ListenOn and ConnectTo both take their
 * address from LoopbackAddress, and AcceptFrom draws connections from the listener. Failures in
 * setting up a connection or in WriteAll are thrown as std::runtime_error, while the option
 * setters and DiscardWaiting report nothing.
 */
#pragma once

// Plain POSIX sockets for the benchmarks' own peers and baselines, which must not go through
// the framework they are measured against.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string>

namespace bench {

// The steady clock never runs backwards, so a later reading minus an earlier one cannot wrap below
// zero. Its epoch is arbitrary: only differences mean anything.
inline uint64_t NowNanoseconds()
{
    using namespace std::chrono;
    return uint64_t(duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count());
}

// Processor time of the calling thread: what a relay costs, whatever else the machine runs.
inline uint64_t ThreadCpuNanoseconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return uint64_t(now.tv_sec) * 1000000000u + uint64_t(now.tv_nsec);
}

// Call it straight after the failed call, before anything else can change errno. The throw unwinds
// the caller, so a PlainSocket already opened there is closed.
[[noreturn]] inline void FailWithErrno(const char* what)
{
    throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

inline sockaddr_in LoopbackAddress(const char* dotted, uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    // For text that is no dotted IPv4 address inet_pton returns 0 and leaves errno alone, so the
    // message carries the text instead of an errno description.
    if (inet_pton(AF_INET, dotted, &address.sin_addr) != 1)
        throw std::runtime_error(std::string("not a dotted address: ") + dotted);
    return address;
}

// A descriptor that closes itself.
class PlainSocket
{
public:
    PlainSocket() = default;
    explicit PlainSocket(int descriptor) : m_descriptor(descriptor) {}
    PlainSocket(PlainSocket&& other) noexcept : m_descriptor(other.m_descriptor)
    {
        other.m_descriptor = -1;
    }
    // Swapping hands the old descriptor to the other object, which closes it when destroyed; for a
    // temporary that is the end of the statement. Self-assignment changes nothing.
    PlainSocket& operator=(PlainSocket&& other) noexcept
    {
        std::swap(m_descriptor, other.m_descriptor);
        return *this;
    }
    ~PlainSocket()
    {
        // Descriptor 0 is valid, so -1 marks an empty or moved-from object.
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }

    int Descriptor() const { return m_descriptor; }

private:
    int m_descriptor = -1;
};

inline PlainSocket ListenOn(const char* dotted, uint16_t port)
{
    PlainSocket listener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (listener.Descriptor() < 0)
        FailWithErrno("socket");
    // Must come before bind: it lets the port be taken again while connections of an earlier run
    // linger in TIME_WAIT.
    int on = 1;
    ::setsockopt(listener.Descriptor(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address = LoopbackAddress(dotted, port);
    if (::bind(listener.Descriptor(), reinterpret_cast<sockaddr*>(&address), sizeof address) < 0)
        FailWithErrno("bind");
    if (::listen(listener.Descriptor(), 16) < 0)
        FailWithErrno("listen");
    return listener;
}

// Blocking connect: on loopback the connection is made by the kernel even before the other side
// accepts it.
inline PlainSocket ConnectTo(const char* dotted, uint16_t port)
{
    PlainSocket connection(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (connection.Descriptor() < 0)
        FailWithErrno("socket");
    sockaddr_in address = LoopbackAddress(dotted, port);
    if (::connect(connection.Descriptor(), reinterpret_cast<sockaddr*>(&address), sizeof address) <
        0)
        FailWithErrno("connect");
    return connection;
}

inline PlainSocket AcceptFrom(const PlainSocket& listener)
{
    PlainSocket accepted(::accept4(listener.Descriptor(), nullptr, nullptr, SOCK_CLOEXEC));
    if (accepted.Descriptor() < 0)
        FailWithErrno("accept");
    return accepted;
}

inline void SetNonBlocking(const PlainSocket& socket)
{
    // The present flags are read first because F_SETFL replaces the whole set.
    int flags = ::fcntl(socket.Descriptor(), F_GETFL);
    ::fcntl(socket.Descriptor(), F_SETFL, flags | O_NONBLOCK);
}

// Without this, Nagle's algorithm may hold a small write back until earlier data is acknowledged,
// which would count as latency.
inline void SetNoDelay(const PlainSocket& socket)
{
    int on = 1;
    ::setsockopt(socket.Descriptor(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

inline void SetSendBufferSize(const PlainSocket& socket, int bytes)
{
    ::setsockopt(socket.Descriptor(), SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes);
}

// Writes everything on a blocking socket.
inline void WriteAll(const PlainSocket& socket, const void* data, size_t size)
{
    auto* bytes = static_cast<const uint8_t*>(data);
    while (size) {
        // MSG_NOSIGNAL turns a write to a closed connection into an EPIPE error, where SIGPIPE
        // would by default end the process.
        ssize_t written = ::send(socket.Descriptor(), bytes, size, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            FailWithErrno("send");
        // send may take only part: if 60 of 96 bytes go, the next pass sends the remaining 36.
        bytes += written;
        size -= size_t(written);
    }
}

// Reads and drops whatever is waiting, without blocking.
inline void DiscardWaiting(const PlainSocket& socket)
{
    uint8_t sink[4096];
    // Ends alike on nothing waiting, a closed connection or an error. MSG_DONTWAIT covers this
    // call alone, so the socket's own blocking mode stays as it was.
    while (::recv(socket.Descriptor(), sink, sizeof sink, MSG_DONTWAIT) > 0) {
    }
}

} // namespace bench
