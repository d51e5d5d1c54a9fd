#pragma once

#include "platform/net/NetTypes.h"

#include <cstdint>
#include <string>

constexpr uint16_t addressFamily_Numeric = 2;
constexpr uint16_t addressFamily_Name = 42;

// An IPv4 address with its port.
struct NumericTransportAddress
{
    uint16_t family = addressFamily_Numeric;
    uint16_t port = 0;       // host order
    uint8_t address[4] = {}; // network order
    uint32_t reserved = 0;
};

// A host name or dotted address as a counted string. A port of 0 means the name ends in a
// colon and the port number ("host:2007").
struct NamedTransportAddress
{
    uint16_t family = addressFamily_Name;
    uint16_t port = 0;
    uint8_t name[256] = {}; // length byte, then up to 255 characters
};

// The framework's address record; both forms start with the family.
union TransportAddress {
    NumericTransportAddress numeric;
    NamedTransportAddress named;

    TransportAddress() : numeric() {}
};

// The sizes callers pass with each form.
constexpr uint32_t numericAddressSize = 12;
constexpr uint32_t namedAddressSize = 260;
static_assert(sizeof(NumericTransportAddress) == numericAddressSize);
static_assert(sizeof(NamedTransportAddress) == namedAddressSize);

// What an address record comes to: an endpoint to connect to, a host name still to be looked
// up (with its port), or nothing usable.
struct ResolvedAddress
{
    enum class Kind
    {
        Invalid,
        Numeric,
        HostName,
    };
    Kind kind = Kind::Invalid;
    platform::Ipv4Endpoint endpoint; // the port is set for host names too
    std::string hostName;
};

ResolvedAddress ResolveTransportAddress(const TransportAddress* address, uint32_t size);

// A firewall's address as the user writes it, [user:password@]host[:port]: the host as a name
// record whose port is the given record's own unless the text names one, and the credentials.
struct FirewallAddress
{
    TransportAddress address;
    std::string user;
    std::string password;
};

FirewallAddress ParseFirewallAddress(const TransportAddress* address, uint32_t size);
