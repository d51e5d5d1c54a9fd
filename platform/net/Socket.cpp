/*
 * Turns the readiness that the event wait reports for one descriptor into notices, steered by a
 * small set of flags. Connect, Listen, Receive and a short Send raise the flag for what they wait
 * for, and UpdateInterest works out the watched events from the flags, so it has to follow a flag
 * change on an open descriptor. OnReady checks the flags in the order connect, accept, read, write
 * and lowers the one it serves before emitting the notice. As a handler may destroy the socket,
 * m_alive is tested before members are touched again, and by notices posted for later.
 */
#include "platform/net/Socket.h"

#include "platform/events/EventWait.h"
#include "platform/net/SocketAddress.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/uio.h>

#include <algorithm>
#include <iterator>
#include <unistd.h>

namespace platform {

NetStatus Socket::Open(SocketKind kind, std::unique_ptr<Socket>& socket)
{
    int type = kind == SocketKind::Stream ? SOCK_STREAM : SOCK_DGRAM;
    int descriptor = ::socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return {errno};
    socket.reset(new Socket(descriptor, kind));
    return {};
}

Socket::Socket(int descriptor, SocketKind kind)
    : m_descriptor(descriptor), m_kind(kind), m_alive(std::make_shared<bool>(true))
{
    m_watch = EventWait::The().AddWatch(descriptor, 0, [this](unsigned r) { OnReady(r); });
    // A datagram socket can receive as soon as it exists. A stream starts with no interest at all
    // and waits for Connect, Listen or Accept to arm it.
    if (kind == SocketKind::Datagram) {
        m_receiving = true;
        m_readArmed = true;
        UpdateInterest();
    }
}

Socket::~Socket()
{
    m_alive.reset();
    EventWait::The().StopTimer(m_acceptPause);
    // The watch goes before the close: the kernel may hand the same descriptor number to the next
    // socket, and a watch left behind would then refer to that one.
    EventWait::The().RemoveWatch(m_watch);
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

void Socket::SetNoticeHandler(NoticeHandler handler)
{
    m_handler = std::move(handler);
}

NetStatus Socket::SetSendBufferSize(int bytes)
{
    if (::setsockopt(m_descriptor, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes) < 0)
        return {errno};
    return {};
}

NetStatus Socket::SetNoDelay()
{
    int on = 1;
    if (m_kind == SocketKind::Stream &&
        ::setsockopt(m_descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) < 0)
        return {errno};
    return {};
}

NetStatus Socket::Bind(const Ipv4Endpoint& local)
{
    if (m_descriptor < 0)
        return {ENOTCONN};
    int on = 1;
    if (::setsockopt(m_descriptor, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) < 0)
        return {errno};
    sockaddr_in native = ToNative(local);
    if (::bind(m_descriptor, reinterpret_cast<sockaddr*>(&native), sizeof native) < 0)
        return {errno};
    return {};
}

NetStatus Socket::Listen(int backlog)
{
    if (m_descriptor < 0)
        return {ENOTCONN};
    if (::listen(m_descriptor, backlog) < 0)
        return {errno};
    m_listening = true;
    m_acceptArmed = true;
    UpdateInterest();
    return {};
}

NetStatus Socket::Connect(const Ipv4Endpoint& remote)
{
    if (m_descriptor < 0)
        return {ENOTCONN};
    sockaddr_in native = ToNative(remote);
    if (::connect(m_descriptor, reinterpret_cast<sockaddr*>(&native), sizeof native) < 0 &&
        errno != EINPROGRESS)
        return {errno};
    // Even a connection made at once is reported through the event wait, like any other.
    m_connecting = true;
    UpdateInterest();
    return {};
}

NetStatus Socket::Accept(std::unique_ptr<Socket>& accepted, Ipv4Endpoint& peer)
{
    if (m_descriptor < 0)
        return {ENOTCONN};
    sockaddr_in native{};
    socklen_t length = sizeof native;
    int descriptor = ::accept4(m_descriptor, reinterpret_cast<sockaddr*>(&native), &length,
                               SOCK_NONBLOCK | SOCK_CLOEXEC);
    int error = descriptor < 0 ? errno : 0;
    // The connection is still queued after a shortage, so arming accepts here would raise the
    // notice again at once; the pause spaces out the attempts. Any other result, would-block
    // included, re-arms a listener straight away.
    if (IsResourceShortage(error)) {
        PauseAccepting();
        return {error};
    }
    m_acceptArmed = m_listening;
    UpdateInterest();
    if (error)
        return {error};
    accepted.reset(new Socket(descriptor, SocketKind::Stream));
    accepted->m_receiving = true;
    accepted->m_readArmed = true;
    accepted->UpdateInterest();
    peer = length >= sizeof native && native.sin_family == AF_INET ? FromNative(native)
                                                                   : Ipv4Endpoint{};
    return {};
}

IoResult Socket::Send(const void* data, size_t size)
{
    if (m_descriptor < 0)
        return {0, ENOTCONN};
    if (m_connecting) {
        // Sending now would also consume the attempt's pending error, which the Connect
        // notice must report.
        m_writeWanted = true;
        UpdateInterest();
        return {0, EAGAIN};
    }
    ssize_t sent = ::send(m_descriptor, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
    IoResult result = sent < 0 ? IoResult{0, errno} : IoResult{size_t(sent), 0};
    // A send of 1000 bytes that takes 600 returns 600 and asks for a Write notice; the caller
    // keeps the other 400 and offers them again then. A full send asks for nothing.
    if (result.WouldBlock() || (result.Ok() && result.bytes < size)) {
        m_writeWanted = true;
        UpdateInterest();
    }
    return result;
}

IoResult Socket::SendRanges(const ByteRange* ranges, size_t count)
{
    if (m_descriptor < 0)
        return {0, ENOTCONN};
    size_t total = 0;
    iovec pieces[64];
    // At most 64 ranges are offered in one call, and total counts just those, so the caller has to
    // compare the returned bytes with its own sum to see what is left.
    count = std::min(count, std::size(pieces));
    for (size_t i = 0; i < count; ++i) {
        pieces[i] = {const_cast<void*>(ranges[i].data), ranges[i].size};
        total += ranges[i].size;
    }
    if (m_connecting) {
        m_writeWanted = true;
        UpdateInterest();
        return {0, EAGAIN};
    }
    msghdr message{};
    message.msg_iov = pieces;
    message.msg_iovlen = count;
    ssize_t sent = ::sendmsg(m_descriptor, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
    IoResult result = sent < 0 ? IoResult{0, errno} : IoResult{size_t(sent), 0};
    if (result.WouldBlock() || (result.Ok() && result.bytes < total)) {
        m_writeWanted = true;
        UpdateInterest();
    }
    return result;
}

IoResult Socket::Receive(void* buffer, size_t size)
{
    if (m_descriptor < 0 || m_connecting)
        return {0, ENOTCONN};
    ssize_t received = ::recv(m_descriptor, buffer, size, MSG_DONTWAIT);
    IoResult result = received < 0 ? IoResult{0, errno} : IoResult{size_t(received), 0};
    // Re-arms after a failure or would-block too, as the Read notice has been used up either way.
    // Once Close has been reported, m_receiving is false and this does nothing.
    RearmRead();
    return result;
}

size_t Socket::BytesAvailable() const
{
    int count = 0;
    if (m_descriptor < 0 || m_connecting || ::ioctl(m_descriptor, FIONREAD, &count) < 0)
        return 0;
    return count > 0 ? size_t(count) : 0;
}

NetStatus Socket::LocalEndpoint(Ipv4Endpoint& local) const
{
    sockaddr_in native{};
    socklen_t length = sizeof native;
    if (m_descriptor < 0)
        return {ENOTCONN};
    if (::getsockname(m_descriptor, reinterpret_cast<sockaddr*>(&native), &length) < 0)
        return {errno};
    if (native.sin_family != AF_INET)
        return {EAFNOSUPPORT};
    local = FromNative(native);
    return {};
}

NetStatus Socket::PeerEndpoint(Ipv4Endpoint& peer) const
{
    sockaddr_in native{};
    socklen_t length = sizeof native;
    if (m_descriptor < 0)
        return {ENOTCONN};
    if (::getpeername(m_descriptor, reinterpret_cast<sockaddr*>(&native), &length) < 0)
        return {errno};
    if (native.sin_family != AF_INET)
        return {EAFNOSUPPORT};
    peer = FromNative(native);
    return {};
}

void Socket::NoticeReadLater()
{
    // The queued call may outlive the socket, so it holds a weak pointer and checks it before
    // using this. It emits without looking at m_readArmed, since bytes read ahead have already
    // left the kernel.
    std::weak_ptr<bool> alive = m_alive;
    EventWait::The().PostNative([this, alive] {
        if (!alive.expired())
            Emit(SocketNotice::Read, 0);
    });
}

void Socket::Abort(int errorCode)
{
    if (m_descriptor < 0)
        return;
    // A linger time of zero makes the close drop unsent data and send a reset.
    linger reset{1, 0};
    ::setsockopt(m_descriptor, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    EventWait::The().RemoveWatch(m_watch);
    ::close(m_descriptor);
    m_descriptor = -1;
    // With these flags down, an OnReady still running after its handler called Abort finds nothing
    // more to do, and a pause timer that fires later re-arms nothing.
    m_connecting = m_receiving = m_readArmed = m_listening = m_acceptArmed = m_writeWanted = false;
    std::weak_ptr<bool> alive = m_alive;
    EventWait::The().PostNative([this, alive, errorCode] {
        if (!alive.expired())
            Emit(SocketNotice::Close, errorCode);
    });
}

void Socket::OnReady(unsigned readiness)
{
    std::weak_ptr<bool> alive = m_alive;
    constexpr unsigned writableOrBroken =
        EventWait::ReadyToWrite | EventWait::Hangup | EventWait::Failed;
    if (m_connecting && (readiness & writableOrBroken)) {
        FinishConnect();
        if (alive.expired())
            return;
    }
    if (m_acceptArmed && (readiness & EventWait::ReadyToRead)) {
        m_acceptArmed = false;
        UpdateInterest();
        Emit(SocketNotice::Accept, 0);
        if (alive.expired())
            return;
    }
    if (m_readArmed &&
        (readiness & (EventWait::ReadyToRead | EventWait::Hangup | EventWait::Failed))) {
        CheckReadable();
        if (alive.expired())
            return;
    }
    if (m_writeWanted && (readiness & writableOrBroken)) {
        m_writeWanted = false;
        UpdateInterest();
        Emit(SocketNotice::Write, 0);
    }
}

void Socket::FinishConnect()
{
    int error = 0;
    socklen_t length = sizeof error;
    // Reading SO_ERROR also clears it, so the attempt's result can be taken here just once.
    if (::getsockopt(m_descriptor, SOL_SOCKET, SO_ERROR, &error, &length) < 0)
        error = errno;
    m_connecting = false;
    if (error) {
        // A failed attempt drops the wish to write and leaves reading unarmed, so neither Write
        // nor Close follows its Connect notice.
        m_writeWanted = false;
    } else {
        m_receiving = true;
        m_readArmed = true;
    }
    UpdateInterest();
    Emit(SocketNotice::Connect, error);
}

// Readable means data, an orderly close or a broken connection; a one-byte peek tells which,
// so that Close is only reported once every byte has been read.
void Socket::CheckReadable()
{
    SocketNotice notice = SocketNotice::Read;
    int error = 0;
    // Datagram sockets skip the peek, as an empty datagram also makes recv return 0 and would pass
    // for a close.
    if (m_kind == SocketKind::Stream) {
        char byte;
        ssize_t peeked = ::recv(m_descriptor, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        if (peeked < 0 && IsWouldBlock(errno))
            return;
        if (peeked <= 0) {
            notice = SocketNotice::Close;
            error = peeked < 0 ? errno : 0;
            // From here RearmRead has no effect, which keeps Close to a single notice.
            m_receiving = false;
        }
    }
    // Disarmed before the notice, so that a Receive inside the handler can arm it again; clearing
    // it afterwards would undo that and silence the socket.
    m_readArmed = false;
    UpdateInterest();
    Emit(notice, error);
}

void Socket::Emit(SocketNotice notice, int errorCode)
{
    if (m_handler) {
        auto handler = m_handler; // the handler may replace itself or destroy the socket
        handler(notice, errorCode);
    }
}

void Socket::RearmRead()
{
    if (m_receiving && !m_readArmed) {
        m_readArmed = true;
        UpdateInterest();
    }
}

void Socket::PauseAccepting()
{
    m_acceptArmed = false;
    UpdateInterest();
    if (m_acceptPause)
        return;
    m_acceptPause = EventWait::The().StartTimer(acceptPauseMilliseconds, [this] {
        EventWait::The().StopTimer(m_acceptPause);
        m_acceptPause = 0;
        m_acceptArmed = m_listening;
        UpdateInterest();
    });
}

void Socket::UpdateInterest()
{
    if (m_descriptor < 0)
        return;
    unsigned interest = 0;
    // While a notice is outstanding its flag is down and the descriptor is not watched for it, so
    // unread data does not wake the event wait over and over.
    if (m_readArmed || m_acceptArmed)
        interest |= EventWait::Readable;
    if (m_connecting || m_writeWanted)
        interest |= EventWait::Writable;
    EventWait::The().SetInterest(m_watch, interest);
}

} // namespace platform
