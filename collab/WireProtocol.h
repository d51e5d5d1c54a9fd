#pragma once

#include "shared/SharedNumbers.h"

#include <cstdint>
#include <cstring>
#include <vector>

// The bytes on a collaboration connection: a greeting, then messages of an 8-byte header
// (user identifier, type, payload length, big-endian) and a payload.
namespace wire {

constexpr uint32_t greetingSize = 8;
constexpr uint32_t headerSize = 8;
constexpr uint8_t mainGreeting[greetingSize] = {'Q', 'B', 'R', 'D', 0, 0, 0, 2};
constexpr uint8_t sideGreeting[greetingSize] = {'Q', 'B', 'R', 'P', 0, 0, 0, 1};

struct Header
{
    uint32_t userId;
    uint16_t type;
    uint16_t length;
};

inline uint32_t ReadBig32(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}

inline uint16_t ReadBig16(const uint8_t* bytes)
{
    return uint16_t(bytes[0] << 8 | bytes[1]);
}

inline void AppendBig32(std::vector<uint8_t>& out, uint32_t value)
{
    out.insert(out.end(),
               {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)});
}

inline void AppendBig16(std::vector<uint8_t>& out, uint16_t value)
{
    out.insert(out.end(), {uint8_t(value >> 8), uint8_t(value)});
}

inline Header DecodeHeader(const uint8_t* bytes)
{
    return {ReadBig32(bytes), ReadBig16(bytes + 4), ReadBig16(bytes + 6)};
}

inline bool IsGreeting(const uint8_t* bytes, const uint8_t (&greeting)[greetingSize])
{
    return std::memcmp(bytes, greeting, greetingSize) == 0;
}

// Appends one whole message; payloads are at most 65535 bytes by the frame's length field.
void AppendMessage(std::vector<uint8_t>& out, uint32_t userId, uint16_t type, const void* payload,
                   uint16_t length);
// A message whose payload is a 16-bit zero and then the given bytes (names, chat text).
void AppendTextMessage(std::vector<uint8_t>& out, uint32_t userId, uint16_t type, const void* text,
                       uint32_t length);
// A message whose payload is one 32-bit value (features).
void AppendValueMessage(std::vector<uint8_t>& out, uint32_t userId, uint16_t type, uint32_t value);
// A message whose payload is two 32-bit values (privilege messages).
void AppendPairMessage(std::vector<uint8_t>& out, uint32_t userId, uint16_t type, uint32_t first,
                       uint32_t second);

} // namespace wire
