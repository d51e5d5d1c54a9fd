/*
 * Supplies IPv4 addresses as four octets, either parsed from text or found by resolving this
 * machine's own host name.
 */
#include "platform/net/HostAddress.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

#include <climits>
#include <cstring>

namespace platform {

bool ParseDottedAddress(const char* text, Ipv4Address& address)
{
    in_addr native{};
    if (::inet_pton(AF_INET, text, &native) != 1)
        return false;
    std::memcpy(address.octets, &native, 4);
    return true;
}

NetStatus LocalHostAddress(Ipv4Address& address)
{
    char name[HOST_NAME_MAX + 1] = {};
    // One byte is held back so that the zeroed array still ends the name if it is cut.
    if (::gethostname(name, sizeof name - 1) < 0)
        return {errno};
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    int status = ::getaddrinfo(name, nullptr, &hints, &found);
    if (status != 0)
        return {status == EAI_SYSTEM ? errno : EADDRNOTAVAIL};
    // Stands unless an IPv4 entry is found; the loop breaks rather than returns so that the list
    // is freed.
    NetStatus result{EADDRNOTAVAIL};
    for (addrinfo* entry = found; entry; entry = entry->ai_next) {
        if (entry->ai_family == AF_INET && entry->ai_addrlen >= sizeof(sockaddr_in)) {
            auto* native = reinterpret_cast<sockaddr_in*>(entry->ai_addr);
            std::memcpy(address.octets, &native->sin_addr, 4);
            result = {};
            break;
        }
    }
    ::freeaddrinfo(found);
    return result;
}

} // namespace platform
