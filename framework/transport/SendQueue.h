#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace platform {
class Socket;
}

// What a transport has accepted for sending but the network has not taken yet: one buffer per
// Send that could not complete at once, each a private copy of the bytes still unsent.
class SendQueue
{
public:
    bool IsEmpty() const { return m_buffers.empty(); }
    size_t BufferCount() const { return m_buffers.size(); }
    size_t QueuedBytes() const { return m_queuedBytes; }

    void Append(const uint8_t* data, size_t size);
    // Keeps the caller's buffer itself; its first `sent` bytes have gone out already.
    void Append(std::vector<uint8_t>&& bytes, size_t sent);
    // Offers the buffers to the socket in order, and stops at the first one it does not take
    // whole; the socket then reports when it can take more.
    void Push(platform::Socket& socket);
    void Clear();

private:
    struct Buffer
    {
        std::vector<uint8_t> bytes;
        size_t sent = 0;
    };

    std::deque<Buffer> m_buffers;
    size_t m_queuedBytes = 0;
};
