/*
 * Keeps unsent bytes in arrival order and pushes them out through a socket. Append adds at the
 * back, Push consumes from the front, and both keep m_queuedBytes equal to the bytes not yet sent
 * across the buffers.
 */
#include "framework/transport/SendQueue.h"

#include "platform/net/Socket.h"

void SendQueue::Append(const uint8_t* data, size_t size)
{
    m_buffers.push_back({std::vector<uint8_t>(data, data + size), 0});
    m_queuedBytes += size;
}

void SendQueue::Append(std::vector<uint8_t>&& bytes, size_t sent)
{
    // Counted before the move empties bytes; sent must not exceed the size, or the unsigned
    // difference wraps.
    m_queuedBytes += bytes.size() - sent;
    m_buffers.push_back({std::move(bytes), sent});
}

void SendQueue::Push(platform::Socket& socket)
{
    // The buffers go out many to a system call; a short send stops the push.
    constexpr size_t rangesPerSend = 64;
    while (!m_buffers.empty()) {
        platform::ByteRange ranges[rangesPerSend];
        size_t count = 0;
        size_t offered = 0;
        for (auto buffer = m_buffers.begin(); buffer != m_buffers.end() && count < rangesPerSend;
             ++buffer, ++count) {
            ranges[count] = {buffer->bytes.data() + buffer->sent,
                             buffer->bytes.size() - buffer->sent};
            offered += ranges[count].size;
        }
        platform::IoResult result = socket.SendRanges(ranges, count);
        if (!result.Ok() || result.bytes == 0)
            return;
        m_queuedBytes -= result.bytes;
        // Charges the sent bytes to the buffers in order: 120 taken from buffers of 100 and 50
        // drops the first and leaves the second with sent = 20.
        for (size_t taken = result.bytes; taken;) {
            Buffer& buffer = m_buffers.front();
            size_t rest = buffer.bytes.size() - buffer.sent;
            if (taken < rest) {
                buffer.sent += taken;
                return;
            }
            taken -= rest;
            m_buffers.pop_front();
        }
        if (result.bytes < offered)
            return;
    }
}

void SendQueue::Clear()
{
    m_buffers.clear();
    m_queuedBytes = 0;
}
