/*
 * Builds outgoing messages by appending a big-endian header and its payload to the caller's
 * buffer. Earlier contents stay, so several messages can be gathered and sent together.
 */
#include "collab/WireProtocol.h"

#include <algorithm>

namespace wire {

void AppendMessage(std::vector<uint8_t>& out, uint32_t userId, uint16_t type, const void* payload,
                   uint16_t length)
{
    AppendBig32(out, userId);
    AppendBig16(out, type);
    AppendBig16(out, length);
    auto* bytes = static_cast<const uint8_t*>(payload);
    // With length 0 the payload pointer is not used and may be null.
    if (length)
        out.insert(out.end(), bytes, bytes + length);
}

void AppendTextMessage(std::vector<uint8_t>& out, uint32_t userId, uint16_t type, const void* text,
                       uint32_t length)
{
    // The length field also counts the two zero bytes before the text. A text of 70000 bytes is
    // cut to 65533, which gives a field of 65535, the most it can hold.
    length = std::min<uint32_t>(length, 65535 - 2);
    AppendBig32(out, userId);
    AppendBig16(out, type);
    AppendBig16(out, uint16_t(length + 2));
    AppendBig16(out, 0);
    auto* bytes = static_cast<const uint8_t*>(text);
    if (length)
        out.insert(out.end(), bytes, bytes + length);
}

void AppendValueMessage(std::vector<uint8_t>& out, uint32_t userId, uint16_t type, uint32_t value)
{
    AppendBig32(out, userId);
    AppendBig16(out, type);
    AppendBig16(out, 4);
    AppendBig32(out, value);
}

void AppendPairMessage(std::vector<uint8_t>& out, uint32_t userId, uint16_t type, uint32_t first,
                       uint32_t second)
{
    AppendBig32(out, userId);
    AppendBig16(out, type);
    AppendBig16(out, 8);
    AppendBig32(out, first);
    AppendBig32(out, second);
}

} // namespace wire
