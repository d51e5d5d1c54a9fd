/*
 * Converts endpoints to and from sockaddr_in: the port changes between host and network byte
 * order, while the four octets, already in network order, are copied as they stand.
 */
#include "platform/net/SocketAddress.h"

#include <cstring>

namespace platform {

sockaddr_in ToNative(const Ipv4Endpoint& endpoint)
{
    sockaddr_in native{};
    native.sin_family = AF_INET;
    native.sin_port = htons(endpoint.port);
    std::memcpy(&native.sin_addr, endpoint.address.octets, 4);
    return native;
}

Ipv4Endpoint FromNative(const sockaddr_in& native)
{
    Ipv4Endpoint endpoint;
    endpoint.port = ntohs(native.sin_port);
    std::memcpy(endpoint.address.octets, &native.sin_addr, 4);
    return endpoint;
}

} // namespace platform
