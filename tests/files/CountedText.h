#pragma once

#include <cstdint>
#include <string>

// A counted string (length byte, then the characters) made from a test's text.
class CountedText
{
public:
    CountedText(const std::string& text) : m_bytes(1, static_cast<uint8_t>(text.size()))
    {
        m_bytes.append(text.begin(), text.end());
    }
    operator const uint8_t*() const { return m_bytes.data(); }

private:
    std::basic_string<uint8_t> m_bytes;
};
