/*
 * Serves a line-based request and reply protocol on a Unix domain socket, one client and one
 * request at a time, driven by the event wait. Input gathers in a buffer until a whole line can go
 * to the handler; reading then pauses until Reply is called with that client's id. Replies collect
 * in an output buffer that is written as far as the socket takes it, the rest following when it
 * becomes writable. Dropping a client clears both buffers and leaves the listener ready for the
 * next.
 */
#include "platform/events/ControlSocket.h"

#include "platform/events/EventWait.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// A client that sends a line longer than this is dropped rather than buffered for ever.
constexpr size_t maximumLineLength = 1 << 20;

void MakeNonBlocking(int descriptor)
{
    int flags = fcntl(descriptor, F_GETFL, 0);
    fcntl(descriptor, F_SETFL, flags | O_NONBLOCK);
    fcntl(descriptor, F_SETFD, FD_CLOEXEC);
}

} // namespace

Status ControlSocket::Open(const std::string& path, RequestHandler handler,
                           std::unique_ptr<ControlSocket>& socket)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path needs room for its closing null, so one that just fills sun_path is refused.
    if (path.size() >= sizeof address.sun_path)
        return {ENAMETOOLONG};
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (listener < 0)
        return Status::LastError();
    // bind fails if the name exists, for instance as a socket file left by an earlier run.
    unlink(path.c_str());
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 1) != 0) {
        // The error is saved before close, which may change errno.
        Status failure = Status::LastError();
        close(listener);
        return failure;
    }
    socket.reset(new ControlSocket(path, std::move(handler), listener));
    return {};
}

ControlSocket::ControlSocket(const std::string& path, RequestHandler handler, int listener)
    : m_path(path), m_handler(std::move(handler)), m_listener(listener),
      m_alive(std::make_shared<ControlSocket*>(this))
{
    MakeNonBlocking(m_listener);
    m_listenerWatch = EventWait::The().AddWatch(m_listener, EventWait::Readable,
                                                [this](unsigned) { AcceptClient(); });
}

ControlSocket::~ControlSocket()
{
    DropClient();
    EventWait::The().RemoveWatch(m_listenerWatch);
    close(m_listener);
    unlink(m_path.c_str());
}

void ControlSocket::AcceptClient()
{
    int client = accept(m_listener, nullptr, nullptr);
    if (client < 0)
        return;
    // The extra connection is accepted and closed rather than left waiting, which would keep the
    // listener readable and wake the event wait again and again.
    if (m_client >= 0) {
        close(client); // one client at a time
        return;
    }
    MakeNonBlocking(client);
    m_client = client;
    // Each connection gets a new id, so a late reply meant for an earlier client is not sent to
    // this one.
    ++m_clientId;
    m_input.clear();
    m_output.clear();
    m_awaitingReply = false;
    m_clientWatch =
        EventWait::The().AddWatch(m_client, EventWait::Readable, [this](unsigned readiness) {
            if (readiness & EventWait::ReadyToWrite)
                WriteClient();
            // WriteClient may have dropped the client, so the descriptor is checked again. Any
            // readiness besides writing leads to a read, which is where an end of stream or an
            // error shows up.
            if (m_client >= 0 && (readiness & ~EventWait::ReadyToWrite))
                ReadClient();
        });
}

void ControlSocket::ReadClient()
{
    char buffer[4096];
    ssize_t count = read(m_client, buffer, sizeof buffer);
    // An end of stream or a real error drops the client; an interrupted read or one without data
    // just leaves the buffer as it was.
    if (count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR)) {
        DropClient();
        return;
    }
    if (count > 0)
        m_input.append(buffer, size_t(count));
    if (m_input.size() > maximumLineLength && m_input.find('\n') == std::string::npos) {
        DropClient();
        return;
    }
    HandleBufferedLines();
}

// Hands over lines until one awaits its reply or no complete line is left. With "a\nb\nc"
// buffered, "a" is handled first, "b" after its reply, and "c" stays until its newline arrives.
void ControlSocket::HandleBufferedLines()
{
    while (m_client >= 0 && !m_awaitingReply) {
        size_t end = m_input.find('\n');
        if (end == std::string::npos)
            break;
        std::string line = m_input.substr(0, end);
        m_input.erase(0, end + 1);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Set before the handler runs, because it may call Reply at once; the loop then goes on
        // with the next line.
        m_awaitingReply = true;
        UpdateInterest();
        m_handler(line);
    }
}

void ControlSocket::Reply(ClientId client, const std::string& line)
{
    // DropClient keeps the last id, so the descriptor must be tested as well as the id.
    if (m_client < 0 || client != m_clientId)
        return;
    m_output += line;
    m_output += '\n';
    WriteClient();
    if (m_client < 0)
        return;
    m_awaitingReply = false;
    UpdateInterest();
    // Lines that arrived together are answered in turn, but from the event wait, not from
    // inside the request that is finishing now.
    std::weak_ptr<ControlSocket*> alive = m_alive;
    EventWait::The().PostNative([alive, client] {
        auto socket = alive.lock();
        if (socket && client == (*socket)->m_clientId)
            (*socket)->HandleBufferedLines();
    });
}

// Sends until the buffer is empty or the socket is full. It may drop the client, so callers check
// m_client afterwards.
void ControlSocket::WriteClient()
{
    while (!m_output.empty()) {
        ssize_t count = send(m_client, m_output.data(), m_output.size(), MSG_NOSIGNAL);
        if (count > 0) {
            m_output.erase(0, size_t(count));
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        DropClient();
        return;
    }
    // Measured after the socket has taken what it can, so only a client that doesn't read its
    // replies runs into the limit.
    if (m_output.size() > maximumUnreadOutput) {
        DropClient();
        return;
    }
    UpdateInterest();
}

// Requests are read while none is being answered; answers wait for room to be written.
void ControlSocket::UpdateInterest()
{
    if (m_client < 0)
        return;
    unsigned interest = m_awaitingReply ? 0u : unsigned(EventWait::Readable);
    if (!m_output.empty())
        interest |= EventWait::Writable;
    EventWait::The().SetInterest(m_clientWatch, interest);
}

void ControlSocket::DropClient()
{
    // Does nothing without a client, so the destructor can call it in any state.
    if (m_client < 0)
        return;
    // The watch goes before the descriptor is closed, since the system may give the same number to
    // the next file opened.
    EventWait::The().RemoveWatch(m_clientWatch);
    close(m_client);
    m_client = -1;
    m_input.clear();
    m_output.clear();
    m_awaitingReply = false;
}

} // namespace platform
