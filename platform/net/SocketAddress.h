#pragma once

#include "platform/net/NetTypes.h"

#include <netinet/in.h>

// Conversions between our endpoints and the socket API's; for platform/net only.
namespace platform {

sockaddr_in ToNative(const Ipv4Endpoint& endpoint);
Ipv4Endpoint FromNative(const sockaddr_in& native);

} // namespace platform
