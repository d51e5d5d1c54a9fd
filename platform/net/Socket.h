#pragma once

#include "platform/net/NetTypes.h"

#include <functional>
#include <memory>

namespace platform {

enum class SocketKind
{
    Stream,
    Datagram,
};

enum class SocketNotice
{
    Read,    // data is waiting
    Write,   // a send that could not take everything may now go on
    Accept,  // a listener has a connection waiting
    Connect, // a connection attempt ended; the code is its SO_ERROR, 0 when connected
    Close,   // the peer closed or the connection broke; the code says why, 0 for an orderly close
};

// A non-blocking IPv4 socket whose readiness the event wait turns into notices, in the manner of
// asynchronous selection:
// - Read: one notice at a time. Every Receive re-arms it, so while data remains another follows.
// - Write: only after a Send took less than it was offered, once the socket is writable again.
// - Accept: one notice at a time, re-armed by every Accept. An Accept that fails because
//   descriptors or memory ran out re-arms it only after a pause, so that a listener cannot
//   spin on a connection it cannot take.
// - Connect: once per Connect, even when the connection completed at once.
// - Close: once, and only after every byte the peer sent has been read.
// Notices run from the event wait, never inside the call that caused them. A handler may
// destroy the socket.
class Socket
{
public:
    using NoticeHandler = std::function<void(SocketNotice notice, int errorCode)>;

    static NetStatus Open(SocketKind kind, std::unique_ptr<Socket>& socket);
    ~Socket();

    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    void SetNoticeHandler(NoticeHandler handler);

    NetStatus SetSendBufferSize(int bytes);
    // Small writes go out at once instead of waiting for the peer's acknowledgement.
    NetStatus SetNoDelay();
    // Binding is what listeners do, so the address is made reusable at once after a restart.
    NetStatus Bind(const Ipv4Endpoint& local);
    NetStatus Listen(int backlog);
    // Success means the attempt is under way; the Connect notice tells how it ended.
    NetStatus Connect(const Ipv4Endpoint& remote);
    // Takes one waiting connection; would-block when none is waiting.
    static constexpr uint32_t acceptPauseMilliseconds = 250;
    NetStatus Accept(std::unique_ptr<Socket>& accepted, Ipv4Endpoint& peer);

    // Never raises SIGPIPE; a send on a connection still being made would block.
    IoResult Send(const void* data, size_t size);
    // One send of several ranges in order, as if they were one block.
    IoResult SendRanges(const ByteRange* ranges, size_t count);
    IoResult Receive(void* buffer, size_t size);
    // Bytes waiting to be read; 0 when the socket cannot tell.
    size_t BytesAvailable() const;

    NetStatus LocalEndpoint(Ipv4Endpoint& local) const;
    NetStatus PeerEndpoint(Ipv4Endpoint& peer) const;
    // The kernel's smoothed round-trip time of an established stream connection (TCP_INFO).
    NetStatus RoundTripTime(uint32_t& milliseconds) const;

    // A Read notice through the event wait, once it has looked at every other source: for
    // bytes read ahead and not yet taken, so that a busy connection waits its turn.
    void NoticeReadLater();

    // Breaks the connection at once (the peer sees a reset) and reports a Close notice with
    // errorCode through the event wait. Every later call fails with ENOTCONN.
    void Abort(int errorCode);

private:
    Socket(int descriptor, SocketKind kind);

    void OnReady(unsigned readiness);
    void FinishConnect();
    void CheckReadable();
    void Emit(SocketNotice notice, int errorCode);
    void RearmRead();
    void UpdateInterest();
    void PauseAccepting();

    int m_descriptor;
    SocketKind m_kind;
    uint32_t m_watch;
    NoticeHandler m_handler;
    // Expires with the socket, so that a notice delivered late can tell it is gone.
    std::shared_ptr<bool> m_alive;

    bool m_connecting = false;
    bool m_receiving = false; // established stream or datagram socket: read notices apply
    bool m_readArmed = false;
    bool m_listening = false;
    bool m_acceptArmed = false;
    bool m_writeWanted = false;
    uint32_t m_acceptPause = 0; // the timer that re-arms accepting, 0 when none runs
};

} // namespace platform
