#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>

namespace platform {

struct Ipv4Address
{
    uint8_t octets[4] = {0, 0, 0, 0}; // network order: octets[0] is the first number of a.b.c.d

    bool IsAny() const { return !octets[0] && !octets[1] && !octets[2] && !octets[3]; }
};

struct Ipv4Endpoint
{
    Ipv4Address address;
    uint16_t port = 0; // host order
};

inline bool IsWouldBlock(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK || error == EINPROGRESS;
}

// The outcome of a socket call: the errno of a failure, 0 on success. Socket calls never hand
// back a bare -1.
struct NetStatus
{
    int error = 0;

    bool Ok() const { return error == 0; }
    bool WouldBlock() const { return IsWouldBlock(error); }
};

// Bytes handed to a gathering send.
struct ByteRange
{
    const void* data;
    size_t size;
};

// The outcome of a transfer: the bytes moved, or the errno of a failure.
struct IoResult
{
    size_t bytes = 0;
    int error = 0;

    bool Ok() const { return error == 0; }
    bool WouldBlock() const { return IsWouldBlock(error); }
};

} // namespace platform
