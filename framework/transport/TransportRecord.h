#pragma once

#include "framework/transport/SendQueue.h"
#include "framework/transport/SocksHandshake.h"
#include "framework/transport/UTransport.h"
#include "platform/net/NameLookup.h"
#include "platform/net/Socket.h"

#include <memory>
#include <utility>
#include <vector>

// The connect state while a connection attempt is under way; otherwise it holds the last
// connect error (0 = none).
constexpr uint16_t connectState_InProgress = 0xFFFF;

struct Transport
{
    std::unique_ptr<platform::Socket> socket;
    SendQueue sendQueue;
    uint32_t sendQueueLimit = defaultSendQueueLimit;
    MessageProc handlerProc = nullptr;
    void* handlerContext = nullptr;
    // Every handler a message was posted to, so that disposal can take back all of them.
    std::vector<std::pair<MessageProc, void*>> postedTo;
    TrafficObserver observer = nullptr;
    std::unique_ptr<platform::NameLookup> lookup;
    // Present from a firewall connection's start until its handshake has ended.
    std::unique_ptr<SocksHandshake> firewall;
    uint16_t lookupPort = 0;
    uint16_t connectState = 0;
    bool connected = false;
    bool wantsSendNotice = false;
    bool stream = false;
    bool broken = false; // closed by us because the peer stopped reading
    // Bytes read ahead from the socket, served by BytesAvailable and Receive: one system call
    // brings in what would otherwise take a call per header and payload. The buffer is made
    // once and never cleared; only [readAheadOffset, readAheadEnd) holds bytes.
    std::unique_ptr<uint8_t[]> readAhead;
    size_t readAheadOffset = 0;
    size_t readAheadEnd = 0;
    bool readAheadNoticePosted = false;
    // The peer closed while read-ahead bytes were still unread: the close is told once they
    // have been taken, so that no message before it is lost.
    bool closeHeldBack = false;

    size_t ReadAheadCount() const { return readAheadEnd - readAheadOffset; }
};

namespace TransportInternal {

void Post(Transport* transport, uint32_t type);
void Observe(Transport* transport, const void* data, uint32_t length, int direction);

} // namespace TransportInternal
