/*
 * Reads a stream's round trip from the kernel and leaves the output untouched on failure; 1499
 * microseconds become 1 millisecond and 1500 become 2.
 */
#include "platform/net/Socket.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <cerrno>

namespace platform {

NetStatus Socket::RoundTripTime(uint32_t& milliseconds) const
{
    if (m_descriptor < 0 || m_kind != SocketKind::Stream)
        return {ENOTCONN};
    tcp_info info{};
    socklen_t length = sizeof info;
    if (::getsockopt(m_descriptor, IPPROTO_TCP, TCP_INFO, &info, &length) < 0)
        return {errno};
    // A stream still connecting or already closing counts as not connected.
    if (info.tcpi_state != TCP_ESTABLISHED)
        return {ENOTCONN};
    // The kernel keeps microseconds; round to the nearest millisecond.
    milliseconds = (info.tcpi_rtt + 500) / 1000;
    return {};
}

} // namespace platform
