#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

// A fuzz input read as records: a selector byte, a length byte and that many bytes (fewer at
// the very end). The selector says which connection the bytes go to.
class ByteRecords
{
public:
    ByteRecords(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool Next(uint8_t& selector, const uint8_t*& bytes, size_t& length)
    {
        if (m_at + 2 > m_size)
            return false;
        selector = m_data[m_at];
        length = m_data[m_at + 1];
        m_at += 2;
        if (length > m_size - m_at)
            length = m_size - m_at;
        bytes = m_data + m_at;
        m_at += length;
        return true;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

} // namespace fuzz
