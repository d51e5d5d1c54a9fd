/*
 * Asks the transport's socket for its round-trip time and caps it at INT32_MAX, so -1 can only
 * mean a missing transport or socket, or a failed query.
 */
#include "framework/transport/TransportRecord.h"
#include "framework/transport/UTransport.h"

#include <algorithm>
#include <cstdint>

namespace UTransport {

int32_t GetRoundTripTime(Transport* transport)
{
    uint32_t milliseconds = 0;
    if (!transport || !transport->socket || !transport->socket->RoundTripTime(milliseconds).Ok())
        return -1;
    return int32_t(std::min<uint32_t>(milliseconds, INT32_MAX));
}

} // namespace UTransport
