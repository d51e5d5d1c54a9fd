#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

// A counted string: a length byte followed by up to 255 characters of 8-bit text, the form in
// which names, addresses, titles and labels are held, stored and sent.
namespace CountedString {

constexpr uint32_t maximumLength = 255;
constexpr uint32_t bufferSize = maximumLength + 1;

// Writes text, cut to 255 characters, into destination, which holds bufferSize bytes.
inline void FromText(uint8_t* destination, std::string_view text)
{
    size_t length = text.size() < maximumLength ? text.size() : maximumLength;
    destination[0] = uint8_t(length);
    if (length)
        std::memcpy(destination + 1, text.data(), length);
}

inline std::string_view Text(const uint8_t* counted)
{
    return {reinterpret_cast<const char*>(counted + 1), counted[0]};
}

} // namespace CountedString
