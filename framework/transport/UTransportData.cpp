#include "framework/data/SError.h"
#include "framework/transport/TransportRecord.h"
#include "framework/transport/UTransport.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// A block from ReceiveAvailable: this header, then the bytes, whose address is handed out.
struct alignas(std::max_align_t) ReceivedBlock
{
    uint32_t length;
};

// The peer has stopped reading: rather than queue without bound, close the link. The owner
// learns of it through msg_TransportClosed, as of any other broken connection.
void BreakLink(Transport* transport)
{
    transport->broken = true;
    transport->sendQueue.Clear();
    if (transport->connectState == connectState_InProgress || transport->lookup)
        transport->connectState = ENOBUFS;
    transport->lookup.reset();
    transport->socket->Abort(ENOBUFS);
}

// Hands the bytes to the network unless others wait before them, and queues the rest: a copy
// of it, or the owned buffer itself when there is one.
void SendOrQueue(Transport* transport, const uint8_t* bytes, size_t length,
                 std::vector<uint8_t>* owned)
{
    if (!length || transport->broken)
        return;
    size_t taken = 0;
    if (transport->sendQueue.IsEmpty()) {
        platform::IoResult result = transport->socket->Send(bytes, length);
        taken = result.Ok() ? result.bytes : 0;
    }
    if (taken == length)
        return;
    try {
        if (owned)
            transport->sendQueue.Append(std::move(*owned), taken);
        else
            transport->sendQueue.Append(bytes + taken, length - taken);
    } catch (const std::bad_alloc&) {
        // Part of the stream would be missing: the connection ends instead.
        BreakLink(transport);
        ThrowOutOfMemory();
    }
    if (transport->sendQueue.QueuedBytes() > transport->sendQueueLimit)
        BreakLink(transport);
}

} // namespace

namespace UTransport {

void Send(Transport* transport, const void* data, uint32_t length)
{
    if (!transport || (length && !data))
        ThrowMissingObject();
    SendOrQueue(transport, static_cast<const uint8_t*>(data), length, nullptr);
    TransportInternal::Observe(transport, data, length, traffic_Sent);
}

void SendOwned(Transport* transport, std::vector<uint8_t>&& bytes)
{
    if (!transport)
        ThrowMissingObject();
    if (bytes.size() > UINT32_MAX)
        ThrowError(ErrorClass::Program, ErrorId::MissingObject);
    // The observer sees the bytes before the queue may take the buffer.
    TransportInternal::Observe(transport, bytes.data(), uint32_t(bytes.size()), traffic_Sent);
    SendOrQueue(transport, bytes.data(), bytes.size(), &bytes);
}

void RequestSendNotice(Transport* transport)
{
    if (!transport)
        ThrowMissingObject();
    if (transport->sendQueue.BufferCount() >= 2)
        transport->wantsSendNotice = true;
    else
        TransportInternal::Post(transport, msg_TransportSendReady);
}

bool IsSendQueueShort(Transport* transport)
{
    return transport && transport->sendQueue.BufferCount() < 2;
}

void SetSendQueueLimit(Transport* transport, uint32_t bytes)
{
    if (!transport)
        ThrowMissingObject();
    transport->sendQueueLimit = bytes;
}

namespace {

constexpr size_t readAheadCapacity = 256 * 1024;

// Refills the read-ahead buffer with one read when it is empty.
void FillReadAhead(Transport* transport)
{
    if (transport->ReadAheadCount() || transport->closeHeldBack)
        return;
    if (!transport->readAhead) {
        transport->readAhead.reset(new (std::nothrow) uint8_t[readAheadCapacity]);
        if (!transport->readAhead)
            ThrowOutOfMemory();
    }
    transport->readAheadOffset = 0;
    transport->readAheadNoticePosted = false;
    platform::IoResult result =
        transport->socket->Receive(transport->readAhead.get(), readAheadCapacity);
    transport->readAheadEnd = result.Ok() ? result.bytes : 0;
    if (transport->readAheadEnd)
        TransportInternal::Observe(transport, transport->readAhead.get(),
                                   uint32_t(transport->readAheadEnd), traffic_Received);
}

// Hands out read-ahead bytes. While some are left, one data notice says so, as the socket's
// own notice would have for bytes still in the network.
void SkipReadAhead(Transport* transport, size_t count)
{
    transport->readAheadOffset += std::min(count, transport->ReadAheadCount());
    if (transport->ReadAheadCount()) {
        if (!transport->readAheadNoticePosted) {
            transport->readAheadNoticePosted = true;
            transport->socket->NoticeReadLater();
        }
    } else if (transport->closeHeldBack) {
        transport->closeHeldBack = false;
        transport->connected = false;
        TransportInternal::Post(transport, msg_TransportClosed);
    }
}

uint32_t TakeReadAhead(Transport* transport, void* buffer, uint32_t size)
{
    uint32_t count = uint32_t(std::min<size_t>(size, transport->ReadAheadCount()));
    std::memcpy(buffer, transport->readAhead.get() + transport->readAheadOffset, count);
    SkipReadAhead(transport, count);
    return count;
}

} // namespace

uint32_t BytesAvailable(Transport* transport)
{
    if (!transport)
        return 0;
    FillReadAhead(transport);
    return uint32_t(transport->ReadAheadCount());
}

void* ReceiveAvailable(Transport* transport, uint32_t* length)
{
    if (length)
        *length = 0;
    uint32_t available = BytesAvailable(transport);
    if (!available)
        return nullptr;
    auto* block = static_cast<ReceivedBlock*>(std::malloc(sizeof(ReceivedBlock) + available));
    if (!block)
        ThrowOutOfMemory();
    void* data = block + 1;
    block->length = TakeReadAhead(transport, data, available);
    if (length)
        *length = block->length;
    return data;
}

void FreeReceivedData(void* data)
{
    if (data)
        std::free(static_cast<ReceivedBlock*>(data) - 1);
}

uint32_t Receive(Transport* transport, void* buffer, uint32_t size)
{
    if (!transport || !buffer)
        return 0;
    if (transport->ReadAheadCount())
        return TakeReadAhead(transport, buffer, size);
    platform::IoResult result = transport->socket->Receive(buffer, size);
    if (!result.Ok() || result.bytes == 0)
        return 0;
    TransportInternal::Observe(transport, buffer, uint32_t(result.bytes), traffic_Received);
    return uint32_t(result.bytes);
}

uint32_t PeekReceived(Transport* transport, const uint8_t** data)
{
    uint32_t available = BytesAvailable(transport);
    // A peek is a read: what its caller leaves is told by a new notice.
    if (transport)
        transport->readAheadNoticePosted = false;
    *data = available ? transport->readAhead.get() + transport->readAheadOffset : nullptr;
    return available;
}

void ConsumeReceived(Transport* transport, uint32_t count)
{
    if (transport)
        SkipReadAhead(transport, count);
}

} // namespace UTransport
