/*
 * Opens, connects, accepts and disposes of transports, and turns socket and lookup callbacks into
 * messages for the transport's handler. A connect goes straight to StartConnect for a numeric
 * address, or through StartLookup and OnLookupDone for a host name. The socket's notices then
 * reach OnSocketNotice, which passes them to the firewall handshake as long as one is present. The
 * transport's record carries the state between these steps: connectState and lookup tell that an
 * attempt is under way, connected that it succeeded.
 */
#include "framework/transport/UTransport.h"

#include "framework/data/Debug.h"
#include "framework/data/SError.h"
#include "framework/transport/TransportRecord.h"
#include "platform/net/HostAddress.h"

#include <algorithm>
#include <new>
#include <optional>

using platform::SocketNotice;

namespace {

constexpr int sendBufferBytes = 65536;
constexpr int listenBacklog = 10;

bool transportStarted = false;
// Without a value, Listen leaves the local address at its default.
std::optional<platform::Ipv4Address> listenAddressOverride;

void RaiseIfFailed(platform::NetStatus status)
{
    if (!status.Ok())
        ThrowPlatformError(status.error);
}

// Puts lookup failures into the same code space as connect failures, so that connectState can hold
// either and GetConnectStatus can raise it.
int32_t PlatformCodeOfLookup(platform::LookupError error)
{
    switch (error) {
    case platform::LookupError::HostNotFound:
        return platformCode_HostNotFound;
    case platform::LookupError::TimedOut:
        return ETIMEDOUT;
    case platform::LookupError::OutOfMemory:
        return ENOMEM;
    default:
        return platformCode_NoAddressData;
    }
}

// Ends the handshake either way; a failure of 0 means the destination is reached. With the
// firewall object gone, later notices take the ordinary path in OnSocketNotice.
void EndFirewallHandshake(Transport* transport, int32_t failure)
{
    transport->firewall.reset();
    transport->connectState = uint16_t(failure);
    if (failure) {
        TransportInternal::Post(transport, msg_TransportConnectFailed);
    } else {
        transport->connected = true;
        TransportInternal::Post(transport, msg_TransportConnected);
    }
}

// Handshake bytes go around the send queue, so a partly taken send counts as a failure: nothing
// would send the rest.
bool SendWhole(Transport* transport, const std::vector<uint8_t>& bytes)
{
    platform::IoResult result = transport->socket->Send(bytes.data(), bytes.size());
    return result.Ok() && result.bytes == bytes.size();
}

// Reads only what the firewall's reply needs: bytes after it already belong to the
// destination and wait for the owner.
void ContinueFirewallHandshake(Transport* transport)
{
    uint8_t reply[512];
    platform::IoResult result = transport->socket->Receive(
        reply, std::min(sizeof reply, transport->firewall->BytesWanted()));
    // Nothing read is no failure here; the handshake keeps its state and goes on with the next
    // read notice.
    if (!result.Ok() || result.bytes == 0)
        return;
    std::vector<uint8_t> next;
    switch (transport->firewall->Take(reply, result.bytes, next)) {
    case SocksHandshake::Outcome::Continue:
        // Nothing is there to send while a reply is still incomplete.
        if (!next.empty() && !SendWhole(transport, next))
            EndFirewallHandshake(transport, platformCode_FirewallClosed);
        break;
    case SocksHandshake::Outcome::Connected:
        EndFirewallHandshake(transport, 0);
        break;
    case SocksHandshake::Outcome::Failed:
        // The code is read before EndFirewallHandshake destroys the object that holds it.
        EndFirewallHandshake(transport, transport->firewall->FailureCode());
        break;
    }
}

void OnFirewallNotice(Transport* transport, SocketNotice notice, int errorCode)
{
    switch (notice) {
    // This connection reaches only the firewall, so no message is posted yet: connectState stays
    // in progress until the handshake ends.
    case SocketNotice::Connect:
        if (errorCode)
            EndFirewallHandshake(transport, errorCode);
        else if (!SendWhole(transport, transport->firewall->Start()))
            EndFirewallHandshake(transport, platformCode_FirewallClosed);
        break;
    case SocketNotice::Read:
        ContinueFirewallHandshake(transport);
        break;
    case SocketNotice::Close:
        // A close at this stage is a failed connect for the owner, not msg_TransportClosed, since
        // the transport was never reported as connected.
        EndFirewallHandshake(transport, platformCode_FirewallClosed);
        break;
    default:
        break;
    }
}

void OnSocketNotice(Transport* transport, SocketNotice notice, int errorCode)
{
    using TransportInternal::Post;
    if (transport->firewall) {
        OnFirewallNotice(transport, notice, errorCode);
        return;
    }
    switch (notice) {
    case SocketNotice::Read:
        Post(transport, msg_TransportData);
        break;
    case SocketNotice::Write:
        transport->sendQueue.Push(*transport->socket);
        // The request is good for one notice, and the threshold matches RequestSendNotice, which
        // posts at once when fewer than two buffers are queued.
        if (transport->wantsSendNotice && transport->sendQueue.BufferCount() <= 1) {
            transport->wantsSendNotice = false;
            Post(transport, msg_TransportSendReady);
        }
        break;
    case SocketNotice::Accept:
        Post(transport, msg_TransportAccept);
        break;
    case SocketNotice::Connect:
        transport->connectState = uint16_t(errorCode);
        if (errorCode == 0) {
            transport->connected = true;
            Post(transport, msg_TransportConnected);
        } else {
            Post(transport, msg_TransportConnectFailed);
        }
        break;
    case SocketNotice::Close:
        // The transport still counts as connected while the close is held back; SkipReadAhead
        // clears the flag and posts the message once the last byte is taken.
        if (transport->ReadAheadCount()) {
            transport->closeHeldBack = true;
            break;
        }
        transport->connected = false;
        Post(transport, msg_TransportClosed);
        break;
    }
}

// The handler keeps a bare pointer to the record, so the record must outlive its socket;
// DisposeTransport destroys the socket first for this reason.
void WatchSocket(Transport* transport)
{
    transport->socket->SetNoticeHandler(
        [transport](SocketNotice notice, int code) { OnSocketNotice(transport, notice, code); });
}

// Starts the non-blocking connect; the result is the failure to report, 0 when it is under way.
int StartConnect(Transport* transport, const platform::Ipv4Endpoint& endpoint)
{
    transport->connectState = connectState_InProgress;
    platform::NetStatus status = transport->socket->Connect(endpoint);
    // A connect that could not start leaves no attempt under way, so the caller may try again;
    // whether to raise or post the failure is the caller's choice.
    if (!status.Ok())
        transport->connectState = 0;
    return status.error;
}

void OnLookupDone(Transport* transport, platform::LookupError error,
                  const platform::Ipv4Address& address)
{
    // A lookup that is still set counts as connecting, so it has to go before the outcome is told;
    // otherwise GetConnectStatus would hide the stored error.
    transport->lookup.reset();
    if (error != platform::LookupError::None) {
        transport->connectState = uint16_t(PlatformCodeOfLookup(error));
        TransportInternal::Post(transport, msg_TransportConnectFailed);
        return;
    }
    if (transport->connectState == connectState_InProgress)
        return;
    // No caller is waiting to catch an error by now, so the failure is stored and posted instead
    // of raised.
    if (int failure = StartConnect(transport, {address, transport->lookupPort})) {
        transport->connectState = uint16_t(failure);
        TransportInternal::Post(transport, msg_TransportConnectFailed);
    }
}

void StartLookup(Transport* transport, const ResolvedAddress& target)
{
    // The lookup delivers only an address, so the port waits in the record until OnLookupDone
    // joins the two.
    transport->lookupPort = target.endpoint.port;
    RaiseIfFailed(platform::NameLookup::Start(
        target.hostName.c_str(),
        [transport](platform::LookupError error, const platform::Ipv4Address& address) {
            OnLookupDone(transport, error, address);
        },
        transport->lookup));
}

void ShutDownTransport()
{
    platform::NameLookup::StopLibrary();
    transportStarted = false;
}

Transport* NewRecord()
{
    try {
        return new Transport;
    } catch (const std::bad_alloc&) {
        ThrowOutOfMemory();
    }
}

} // namespace

namespace TransportInternal {

void Post(Transport* transport, uint32_t type)
{
    // Without a handler the notice is dropped, not kept for one set later.
    if (!transport->handlerProc)
        return;
    std::pair handler{transport->handlerProc, transport->handlerContext};
    // Each handler is listed once, and before the message is posted, so DisposeTransport can find
    // every message even after the handler has been changed.
    if (std::find(transport->postedTo.begin(), transport->postedTo.end(), handler) ==
        transport->postedTo.end())
        transport->postedTo.push_back(handler);
    try {
        UApplication::PostMessage(type, nullptr, 0, 0, handler.first, handler.second, transport);
    } catch (...) {
        // A notice that cannot be posted is lost; the transport itself stays sound.
    }
}

void Observe(Transport* transport, const void* data, uint32_t length, int direction)
{
    if (!transport->observer)
        return;
    try {
        transport->observer(transport, data, length, direction);
    } catch (...) {
        // The observer only watches; its failures are not the caller's.
    }
}

} // namespace TransportInternal

namespace UTransport {

void InitTransport()
{
    if (transportStarted)
        return;
    RaiseIfFailed(platform::NameLookup::StartLibrary());
    // Set only after the library has started, so a failed start can be tried again.
    transportStarted = true;
    UApplication::RegisterExitProc(ShutDownTransport);
}

bool IsNetworkAvailable()
{
    return true;
}

Transport* NewTransport(uint16_t kind)
{
    if (kind != transport_Stream && kind != transport_Datagram)
        ThrowError(ErrorClass::Network, 107);
    std::unique_ptr<platform::Socket> socket;
    auto socketKind =
        kind == transport_Stream ? platform::SocketKind::Stream : platform::SocketKind::Datagram;
    RaiseIfFailed(platform::Socket::Open(socketKind, socket));
    RaiseIfFailed(socket->SetSendBufferSize(sendBufferBytes));
    RaiseIfFailed(socket->SetNoDelay());
    // Until the record takes it over, the local pointer owns the socket, so an error raised on the
    // way closes it.
    Transport* transport = NewRecord();
    transport->socket = std::move(socket);
    transport->stream = kind == transport_Stream;
    WatchSocket(transport);
    return transport;
}

void DisposeTransport(Transport* transport)
{
    if (!transport)
        return;
    // Lookup and socket go first, because their callbacks could post new messages after the flush.
    // The record goes last, since the flush needs its handler list and its address.
    transport->lookup.reset();
    transport->socket.reset();
    for (auto& [proc, context] : transport->postedTo)
        UApplication::FlushMessages(proc, context, transport);
    delete transport;
}

void SetTransportHandler(Transport* transport, MessageProc proc, void* context)
{
    if (!transport)
        ThrowMissingObject();
    // Messages already posted stay addressed to the previous handler; only later ones go to the
    // new one.
    transport->handlerProc = proc;
    transport->handlerContext = context;
}

void SetTrafficObserver(Transport* transport, TrafficObserver observer)
{
    if (!transport)
        ThrowMissingObject();
    transport->observer = observer;
}

void Listen(Transport* transport, const TransportAddress* address, uint32_t size)
{
    if (!transport)
        ThrowMissingObject();
    if (!address || size < numericAddressSize || address->numeric.family != addressFamily_Numeric)
        ThrowError(ErrorClass::Network, 101);
    platform::Ipv4Endpoint local;
    local.port = address->numeric.port;
    if (listenAddressOverride)
        local.address = *listenAddressOverride;
    RaiseIfFailed(transport->socket->Bind(local));
    if (transport->stream)
        RaiseIfFailed(transport->socket->Listen(listenBacklog));
}

void SetListenAddressOverride(const char* text)
{
    if (!text || !*text) {
        listenAddressOverride.reset();
        return;
    }
    // Parsed into a local first, so that bad text raises 101 and leaves the previous override in
    // force. Listeners already bound keep their address.
    platform::Ipv4Address address;
    if (!platform::ParseDottedAddress(text, address))
        ThrowError(ErrorClass::Network, 101);
    listenAddressOverride = address;
}

Transport* Accept(Transport* listener, TransportAddress* address, uint32_t* size)
{
    if (!listener)
        return nullptr;
    std::unique_ptr<platform::Socket> socket;
    platform::Ipv4Endpoint peer;
    platform::NetStatus status = listener->socket->Accept(socket, peer);
    // Running out of descriptors or memory is passing: the socket pauses accepting for a
    // moment, and nobody is told of a connection that could not be taken yet. A connection
    // that went away before it was taken is nobody's error either.
    if (status.WouldBlock() || status.ResourcesRanOut() || status.AcceptedConnectionLost())
        return nullptr;
    RaiseIfFailed(status);
    RaiseIfFailed(socket->SetNoDelay());
    Transport* transport = NewRecord();
    transport->socket = std::move(socket);
    transport->stream = true;
    transport->connected = true;
    WatchSocket(transport);
    // When the caller's record is too small, address and size are left untouched and the
    // connection is still returned.
    if (address && size && *size >= numericAddressSize) {
        address->numeric = NumericTransportAddress{};
        address->numeric.port = peer.port;
        std::copy_n(peer.address.octets, 4, address->numeric.address);
        *size = numericAddressSize;
    }
    return transport;
}

void Connect(Transport* transport, const TransportAddress* address, uint32_t size)
{
    if (!transport)
        ThrowMissingObject();
    if (transport->connected) {
        DebugMessage<QB_DEBUG_TRANSPORT>("UTransport - already connected");
        ThrowError(ErrorClass::Program, ErrorId::OutOfSequence);
    }
    // A pending lookup counts as well, because connectState does not change until the address is
    // known.
    if (transport->connectState == connectState_InProgress || transport->lookup) {
        DebugMessage<QB_DEBUG_TRANSPORT>("UTransport - already connecting");
        ThrowError(ErrorClass::Program, ErrorId::OutOfSequence);
    }
    ResolvedAddress target = ResolveTransportAddress(address, size);
    switch (target.kind) {
    case ResolvedAddress::Kind::Invalid:
        ThrowError(ErrorClass::Network, 101);
    case ResolvedAddress::Kind::Numeric:
        // An immediate failure is raised here and no message follows; after a host-name lookup the
        // same failure arrives as msg_TransportConnectFailed.
        if (int failure = StartConnect(transport, target.endpoint))
            ThrowPlatformError(failure);
        break;
    case ResolvedAddress::Kind::HostName:
        StartLookup(transport, target);
        break;
    }
}

void ConnectViaFirewall(Transport* transport, const TransportAddress* destination,
                        uint32_t destinationSize, const TransportAddress* firewall,
                        uint32_t firewallSize, uint32_t, uint32_t)
{
    // The destination is checked before anything starts. If it is a host name, it goes to the
    // firewall as it is; only the firewall's own name is looked up here.
    ResolvedAddress target = ResolveTransportAddress(destination, destinationSize);
    FirewallAddress proxy = ParseFirewallAddress(firewall, firewallSize);
    if (target.kind == ResolvedAddress::Kind::Invalid)
        ThrowError(ErrorClass::Network, 101);
    Connect(transport, &proxy.address, namedAddressSize);
    // Made after Connect has returned, so an error raised there leaves no handshake behind on the
    // transport.
    transport->firewall = std::make_unique<SocksHandshake>(target, proxy.user, proxy.password);
}

uint16_t GetConnectStatus(Transport* transport)
{
    if (!transport)
        ThrowMissingObject();
    if (transport->connected)
        return connectStatus_Connected;
    if (transport->connectState == connectState_InProgress || transport->lookup)
        return connectStatus_Connecting;
    // A transport that is neither connected nor connecting gives no status value, so callers must
    // be ready for the error.
    ThrowPlatformError(transport->connectState);
}

bool IsConnected(Transport* transport)
{
    // Stays true after the peer has closed for as long as read-ahead bytes wait to be taken.
    return transport && transport->connected;
}

} // namespace UTransport
