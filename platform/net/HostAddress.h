#pragma once

#include "platform/net/NetTypes.h"

namespace platform {

// Strict dotted-decimal a.b.c.d; anything else (a host name) is not an address.
bool ParseDottedAddress(const char* text, Ipv4Address& address);

// The first IPv4 address of this machine's host name: what a listener bound to every
// interface tells others to connect to.
NetStatus LocalHostAddress(Ipv4Address& address);

} // namespace platform
