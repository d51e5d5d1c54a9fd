/*
 * Builds item bytes in order at the end of one buffer. Wider numbers are split into halves, high
 * half first, down to Append8.
 */
#include "tools/rezc/encoders/ByteWriter.h"

#include <stdexcept>

namespace rezc {

void ByteWriter::Append16(uint16_t value)
{
    Append8(static_cast<uint8_t>(value >> 8));
    Append8(static_cast<uint8_t>(value));
}

void ByteWriter::Append32(uint32_t value)
{
    // 0x01020304 is stored as 01 02 03 04.
    Append16(static_cast<uint16_t>(value >> 16));
    Append16(static_cast<uint16_t>(value));
}

void ByteWriter::AppendBytes(const Bytes& bytes)
{
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void ByteWriter::AppendZeros(size_t count)
{
    bytes_.insert(bytes_.end(), count, 0);
}

void ByteWriter::AppendCountedString(const std::string& text)
{
    // The length must fit one byte: 256 would be stored as 0.
    if (text.size() > 255)
        throw std::logic_error("counted string longer than 255 bytes");
    Append8(static_cast<uint8_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

} // namespace rezc
