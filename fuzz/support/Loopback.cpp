/*
 * Opens, feeds and closes real TCP sockets on loopback and turns the program's event loop from the
 * calling thread, so both ends of a connection can advance without a second thread. Connect and
 * AcceptFrom run that loop between attempts, to give the other side a chance to act. Send and
 * Drain return at once, so callers alternate them with RunUntilQuiet to let the bytes move.
 */
#include "fuzz/support/Loopback.h"

#include "framework/window/UApplication.h"
#include "platform/events/EventWait.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace fuzz {

namespace {

sockaddr_in Endpoint(const std::string& address, uint16_t port)
{
    sockaddr_in endpoint{};
    endpoint.sin_family = AF_INET;
    endpoint.sin_port = htons(port);
    inet_pton(AF_INET, address.c_str(), &endpoint.sin_addr);
    return endpoint;
}

// Connections end with a reset, and come from one of many local addresses in turn, so that
// hundreds of thousands of them cannot use up the ports in waiting states.
void CloseWithReset(int socket)
{
    // Lingering with a time of zero makes close drop unsent bytes and send the reset.
    linger reset{1, 0};
    setsockopt(socket, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
}

void BindToNextSource(int socket)
{
    static unsigned next = 0;
    // Sources run from host 1 to 200 and wrap, so the 201st call uses 1 again. Port 0 lets the
    // system pick a free one.
    sockaddr_in source = Endpoint(LoopbackAddress(1 + int(next++ % 200)), 0);
    bind(socket, reinterpret_cast<sockaddr*>(&source), sizeof source);
}

} // namespace

std::string LoopbackAddress(int host)
{
    // Process id 4660 (0x1234) with host 241 gives 127.18.52.241.
    unsigned pid = unsigned(getpid());
    return "127." + std::to_string((pid >> 8) & 255) + "." + std::to_string(pid & 255) + "." +
           std::to_string(host);
}

RawConnection::~RawConnection()
{
    Close();
}

bool RawConnection::Connect(const std::string& address, uint16_t port)
{
    sockaddr_in endpoint = Endpoint(address, port);
    for (int attempt = 0; attempt < 10; ++attempt) {
        // Each attempt starts with a fresh socket; one whose connect failed is not used again.
        Close();
        m_socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        CloseWithReset(m_socket);
        BindToNextSource(m_socket);
        if (connect(m_socket, reinterpret_cast<sockaddr*>(&endpoint), sizeof endpoint) == 0)
            return true;
        // The listener may still be taking the connections of the input before.
        RunUntilQuiet();
    }
    Close();
    return false;
}

bool RawConnection::AcceptFrom(int listener)
{
    Close();
    for (int attempt = 0; attempt < 100 && m_socket < 0; ++attempt) {
        RunUntilQuiet();
        pollfd waiting{listener, POLLIN, 0};
        if (poll(&waiting, 1, 10) == 1)
            m_socket = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    }
    if (m_socket >= 0)
        CloseWithReset(m_socket);
    return m_socket >= 0;
}

void RawConnection::Send(const uint8_t* bytes, size_t size)
{
    // A peer that has closed must not raise SIGPIPE, and a full buffer must not block the thread
    // that also runs the receiver.
    if (m_socket >= 0 && size)
        send(m_socket, bytes, size, MSG_NOSIGNAL | MSG_DONTWAIT);
}

void RawConnection::Drain()
{
    uint8_t buffer[65536];
    // Nothing waiting (-1) and an orderly end (0) both stop the loop.
    while (m_socket >= 0 && recv(m_socket, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
    }
}

void RawConnection::Close()
{
    if (m_socket >= 0)
        close(m_socket);
    // Makes a second Close harmless, such as the destructor's.
    m_socket = -1;
}

int ListenOn(const std::string& address, uint16_t port)
{
    int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int on = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in endpoint = Endpoint(address, port);
    if (bind(listener, reinterpret_cast<sockaddr*>(&endpoint), sizeof endpoint) != 0 ||
        listen(listener, 16) != 0) {
        close(listener);
        return -1;
    }
    return listener;
}

void RunUntilQuiet()
{
    for (int round = 0; round < 1000; ++round) {
        // The queue is looked at before ProcessEvents can empty it, so a round that handled
        // messages is followed by another. The cap on rounds ends a loop that keeps making work
        // for itself.
        bool ran = platform::EventWait::The().DispatchPending();
        ran |= UApplication::HasQueuedMessages();
        UApplication::ProcessEvents();
        if (!ran)
            return;
    }
}

} // namespace fuzz
