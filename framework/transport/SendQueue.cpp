#include "framework/transport/SendQueue.h"

#include "platform/net/Socket.h"

void SendQueue::Append(const uint8_t* data, size_t size)
{
    m_buffers.push_back({std::vector<uint8_t>(data, data + size), 0});
    m_queuedBytes += size;
}

void SendQueue::Append(std::vector<uint8_t>&& bytes, size_t sent)
{
    m_queuedBytes += bytes.size() - sent;
    m_buffers.push_back({std::move(bytes), sent});
}

void SendQueue::Push(platform::Socket& socket)
{
    while (!m_buffers.empty()) {
        Buffer& buffer = m_buffers.front();
        size_t rest = buffer.bytes.size() - buffer.sent;
        platform::IoResult result = socket.Send(buffer.bytes.data() + buffer.sent, rest);
        if (!result.Ok() || result.bytes == 0)
            return;
        buffer.sent += result.bytes;
        m_queuedBytes -= result.bytes;
        if (result.bytes < rest)
            return;
        m_buffers.pop_front();
    }
}

void SendQueue::Clear()
{
    m_buffers.clear();
    m_queuedBytes = 0;
}
