#pragma once

#include "tools/rezc/Encoders.h"

#include <cstdint>
#include <string>

// Appends the big-endian numbers and counted strings of the resource layouts to a byte buffer.
namespace rezc {

class ByteWriter
{
public:
    void Append8(uint8_t value) { bytes_.push_back(value); }
    void Append16(uint16_t value);
    void Append32(uint32_t value);
    void AppendBytes(const Bytes& bytes);
    void AppendZeros(size_t count);
    // A length byte, then the characters; the caller keeps the text within 255 bytes.
    void AppendCountedString(const std::string& text);

    size_t Size() const { return bytes_.size(); }
    Bytes Take() { return std::move(bytes_); }

private:
    Bytes bytes_;
};

} // namespace rezc
