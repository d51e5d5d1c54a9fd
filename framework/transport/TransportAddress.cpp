/*
 * Reads the address records callers pass and turns them into something a connection can start
 * from. ResolveTransportAddress picks the form by the family field and yields a numeric endpoint
 * or a host name with its port; a record it cannot use stays Invalid, which the caller has to test
 * for. ParseFirewallAddress takes the credentials off and builds a fresh record that still has to
 * go through ResolveTransportAddress.
 */
#include "framework/transport/TransportAddress.h"

#include "platform/net/HostAddress.h"

#include <cstring>

namespace {

// A port number as the user typed it after the colon: digits only, 1 to 65535.
bool ParsePort(const std::string& text, uint16_t& port)
{
    // Five digits at most keep value at 99999 or less, so it cannot overflow before the range
    // check.
    if (text.empty() || text.size() > 5)
        return false;
    uint32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + uint32_t(c - '0');
    }
    if (value == 0 || value > 0xFFFF)
        return false;
    port = uint16_t(value);
    return true;
}

ResolvedAddress ResolveName(const NamedTransportAddress& record, uint32_t size)
{
    ResolvedAddress result;
    size_t length = record.name[0];
    // Family, port and length byte take 5 bytes, so a 9-character name needs a size of at least
    // 14.
    if (length == 0 || size < 5 + length)
        return result;
    // The name is used as the text it spells: a zero byte ends it.
    const char* characters = reinterpret_cast<const char*>(record.name + 1);
    std::string name(characters, strnlen(characters, length));

    size_t colon = name.find(':');
    // A port in the record wins and text after the colon is dropped unread: "host:99" with port 80
    // gives host and 80.
    if (record.port) {
        result.endpoint.port = record.port;
        if (colon != std::string::npos)
            name.resize(colon);
    } else {
        if (colon == std::string::npos || !ParsePort(name.substr(colon + 1), result.endpoint.port))
            return result;
        name.resize(colon);
    }
    if (name.empty())
        return result;

    if (platform::ParseDottedAddress(name.c_str(), result.endpoint.address)) {
        result.kind = ResolvedAddress::Kind::Numeric;
    } else {
        result.kind = ResolvedAddress::Kind::HostName;
        result.hostName = std::move(name);
    }
    return result;
}

} // namespace

ResolvedAddress ResolveTransportAddress(const TransportAddress* address, uint32_t size)
{
    ResolvedAddress result;
    if (!address || size < 6)
        return result;
    switch (address->numeric.family) {
    case addressFamily_Numeric:
        if (size < numericAddressSize)
            return result;
        result.kind = ResolvedAddress::Kind::Numeric;
        result.endpoint.port = address->numeric.port;
        std::memcpy(result.endpoint.address.octets, address->numeric.address, 4);
        return result;
    case addressFamily_Name:
        return ResolveName(address->named, size);
    default:
        return result;
    }
}

FirewallAddress ParseFirewallAddress(const TransportAddress* address, uint32_t size)
{
    FirewallAddress result;
    if (!address || size < 6 || address->numeric.family != addressFamily_Name ||
        size < 5u + address->named.name[0]) {
        if (address && size >= numericAddressSize)
            result.address.numeric = address->numeric;
        return result;
    }
    const NamedTransportAddress& record = address->named;
    std::string text(reinterpret_cast<const char*>(record.name + 1), record.name[0]);
    // The last '@' ends the credentials and their first ':' ends the user: "joe:p@ss@proxy:1080"
    // gives joe, p@ss and proxy:1080.
    size_t at = text.rfind('@');
    if (at != std::string::npos) {
        std::string credentials = text.substr(0, at);
        size_t colon = credentials.find(':');
        result.user = credentials.substr(0, colon);
        if (colon != std::string::npos)
            result.password = credentials.substr(colon + 1);
        text.erase(0, at + 1);
    }
    NamedTransportAddress host;
    // Port 0 makes ResolveName take the port from the text.
    host.port = text.find(':') == std::string::npos ? record.port : 0;
    host.name[0] = uint8_t(text.size());
    std::memcpy(host.name + 1, text.data(), text.size());
    result.address.named = host;
    return result;
}
