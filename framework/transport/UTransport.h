#pragma once

#include "framework/transport/TransportAddress.h"
#include "framework/window/UApplication.h"

#include <cstdint>
#include <vector>

// The framework's network endpoint: a non-blocking TCP connection or listener whose state
// changes arrive as framework messages (priority 0, no payload, object = the transport) to the
// transport's handler. Sending never blocks; what the network does not take at once waits in
// the transport's send queue. Receiving is pull-style: msg_TransportData says there is
// something to read.
struct Transport;

constexpr uint32_t msg_TransportData = 100;          // data can be read
constexpr uint32_t msg_TransportSendReady = 102;     // a requested send notice is due
constexpr uint32_t msg_TransportClosed = 103;        // the peer closed or the link broke
constexpr uint32_t msg_TransportAccept = 104;        // a listener has a connection waiting
constexpr uint32_t msg_TransportConnected = 105;     // an outgoing connection completed
constexpr uint32_t msg_TransportConnectFailed = 106; // lookup or connection failed

constexpr uint16_t transport_Stream = 1;
constexpr uint16_t transport_Datagram = 2;

// GetConnectStatus results.
constexpr uint16_t connectStatus_Connecting = 1;
constexpr uint16_t connectStatus_Connected = 3;

// Traffic directions handed to a traffic observer.
constexpr int traffic_Received = 0;
constexpr int traffic_Sent = 1;
using TrafficObserver = void (*)(Transport* transport, const void* data, uint32_t length,
                                 int direction);

// A peer that stops reading may not make the queue grow without bound: past this many queued
// bytes the link counts as broken.
constexpr uint32_t defaultSendQueueLimit = 16 * 1024 * 1024;

namespace UTransport {

// Starts the name-lookup service and registers its shutdown for the end of the program.
void InitTransport();
bool IsNetworkAvailable();

Transport* NewTransport(uint16_t kind);
// Closes the socket, cancels a pending lookup, drops the send queue and every queued message
// about this transport. A missing transport is ignored.
void DisposeTransport(Transport* transport);
void SetTransportHandler(Transport* transport, MessageProc proc, void* context);
void SetTrafficObserver(Transport* transport, TrafficObserver observer);

// Binds to every interface (or to the listen address override) at the record's port, which
// must be numeric; stream transports then listen.
void Listen(Transport* transport, const TransportAddress* address, uint32_t size);
// The process-wide local address listeners bind to, instead of every interface; dotted
// text, or empty (or null) for every interface again.
void SetListenAddressOverride(const char* text);
// One waiting connection as a new, connected transport without a handler; null when none is
// waiting. The peer's numeric address goes to address when *size is at least 12.
Transport* Accept(Transport* listener, TransportAddress* address, uint32_t* size);

// Starts connecting; the outcome arrives as msg_TransportConnected or
// msg_TransportConnectFailed. A host name is looked up first.
void Connect(Transport* transport, const TransportAddress* address, uint32_t size);
// Not provided on this platform: always raises 1/4.
void ConnectViaFirewall(Transport* transport, const TransportAddress* destination,
                        uint32_t destinationSize, const TransportAddress* firewall,
                        uint32_t firewallSize, uint32_t reserved1, uint32_t reserved2);
// connectStatus_Connected, connectStatus_Connecting, or raises the stored connect error.
uint16_t GetConnectStatus(Transport* transport);
bool IsConnected(Transport* transport);

void Send(Transport* transport, const void* data, uint32_t length);
// Send of a buffer the transport may keep: what the network does not take at once is queued
// without being copied.
void SendOwned(Transport* transport, std::vector<uint8_t>&& bytes);
// msg_TransportSendReady once at most one buffer is left queued; at once when that is so now.
void RequestSendNotice(Transport* transport);
bool IsSendQueueShort(Transport* transport);
void SetSendQueueLimit(Transport* transport, uint32_t bytes);

uint32_t BytesAvailable(Transport* transport);
// Everything waiting, in a block released with FreeReceivedData; null when nothing was read.
void* ReceiveAvailable(Transport* transport, uint32_t* length);
void FreeReceivedData(void* data);
uint32_t Receive(Transport* transport, void* buffer, uint32_t size);
// The waiting bytes in place, read from the network in one call when none are held; they stay
// valid until ConsumeReceived or another receive call on this transport. 0 when none.
uint32_t PeekReceived(Transport* transport, const uint8_t** data);
// Takes count of the peeked bytes; what is left is reported by a data notice.
void ConsumeReceived(Transport* transport, uint32_t count);

// Dotted address texts, cut to capacity and terminated when there is room; the length copied.
uint32_t GetRemoteAddressText(Transport* transport, char* text, uint32_t capacity);
uint32_t GetLocalAddressText(Transport* transport, char* text, uint32_t capacity);
// The connection's round-trip time as the system measures it, in milliseconds; -1 while it
// cannot be measured (no transport, not yet connected, or closed).
int32_t GetRoundTripTime(Transport* transport);
// The first word of text, cut to capacity, with every character that is not printable
// non-space ASCII replaced by 'x': a host name from what the user typed.
uint32_t CleanHostName(const char* text, uint32_t length, char* out, uint32_t capacity);

} // namespace UTransport
