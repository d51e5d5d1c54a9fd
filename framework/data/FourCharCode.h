#pragma once

#include <cstdint>

// A four-character code as a 32-bit value, first character in the most significant byte:
// FourCharCode("ICON") is 0x49434F4E. Used for resource types and file type and creator codes.
constexpr uint32_t FourCharCode(const char (&code)[5])
{
    return static_cast<uint32_t>(static_cast<uint8_t>(code[0])) << 24 |
           static_cast<uint32_t>(static_cast<uint8_t>(code[1])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(code[2])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(code[3]));
}
