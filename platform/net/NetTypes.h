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

// Descriptors, kernel buffers or memory ran out: a passing shortage, not a fault of the call.
inline bool IsResourceShortage(int error)
{
    return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
}

// An accept that failed for that one connection alone (it went away before it was taken, or
// brought a network error of its own); the listener is sound and the next one may be taken.
inline bool IsAcceptedConnectionLost(int error)
{
    switch (error) {
    case ECONNABORTED:
    case EINTR:
    case EPROTO:
    case ENOPROTOOPT:
    case ENETDOWN:
    case ENETUNREACH:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENONET:
    case EOPNOTSUPP:
        return true;
    default:
        return false;
    }
}

// The outcome of a socket call: the errno of a failure, 0 on success. Socket calls never hand
// back a bare -1.
struct NetStatus
{
    int error = 0;

    bool Ok() const { return error == 0; }
    bool WouldBlock() const { return IsWouldBlock(error); }
    bool ResourcesRanOut() const { return IsResourceShortage(error); }
    bool AcceptedConnectionLost() const { return IsAcceptedConnectionLost(error); }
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
