/*
 * Turns socket endpoints into dotted address text and reduces raw text to a plain host name,
 * writing into buffers the caller supplies. Both address getters query the socket, throw on a
 * missing transport or a failed query, and finish through CopyAddressText and CopyText. Text too
 * long for the buffer is cut without an error, and the returned length is what was written.
 */
#include "framework/data/SError.h"
#include "framework/transport/TransportRecord.h"
#include "framework/transport/UTransport.h"
#include "platform/net/HostAddress.h"

#include <algorithm>
#include <cstdio>

namespace {

uint32_t CopyText(const char* source, uint32_t length, char* text, uint32_t capacity)
{
    if (capacity && !text)
        ThrowMissingObject();
    uint32_t copied = std::min(length, capacity);
    std::copy_n(source, copied, text);
    // The terminator goes in only when room is left: 9 characters into a capacity of 9 stay
    // unterminated, so callers must go by the returned length.
    if (copied < capacity)
        text[copied] = 0;
    return copied;
}

uint32_t CopyAddressText(const platform::Ipv4Address& address, char* text, uint32_t capacity)
{
    char dotted[16];
    const uint8_t* o = address.octets;
    int length = std::snprintf(dotted, sizeof dotted, "%d.%d.%d.%d", o[0], o[1], o[2], o[3]);
    return CopyText(dotted, uint32_t(length), text, capacity);
}

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

namespace UTransport {

uint32_t GetRemoteAddressText(Transport* transport, char* text, uint32_t capacity)
{
    if (!transport)
        ThrowMissingObject();
    platform::Ipv4Endpoint peer;
    platform::NetStatus status = transport->socket->PeerEndpoint(peer);
    if (!status.Ok())
        ThrowPlatformError(status.error);
    return CopyAddressText(peer.address, text, capacity);
}

uint32_t GetLocalAddressText(Transport* transport, char* text, uint32_t capacity)
{
    if (!transport)
        ThrowMissingObject();
    platform::Ipv4Endpoint local;
    platform::NetStatus status = transport->socket->LocalEndpoint(local);
    if (!status.Ok())
        ThrowPlatformError(status.error);
    // Four zeros mean every interface, which tells others nothing: give this machine's address.
    if (local.address.IsAny())
        platform::LocalHostAddress(local.address);
    return CopyAddressText(local.address, text, capacity);
}

uint32_t CleanHostName(const char* text, uint32_t length, char* out, uint32_t capacity)
{
    if ((length && !text) || (capacity && !out))
        ThrowMissingObject();
    // Keeps the first word alone: " my host" gives "my", with no terminator added.
    uint32_t start = 0;
    while (start < length && IsWhiteSpace(text[start]))
        ++start;
    uint32_t end = start;
    while (end < length && !IsWhiteSpace(text[end]))
        ++end;
    uint32_t copied = std::min(end - start, capacity);
    for (uint32_t i = 0; i < copied; ++i) {
        char c = text[start + i];
        // Control characters and bytes from 0x7F up become x, whether char is signed or not.
        out[i] = c > ' ' && c < 0x7F ? c : 'x';
    }
    return copied;
}

} // namespace UTransport
