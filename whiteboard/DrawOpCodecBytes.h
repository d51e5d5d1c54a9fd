#pragma once

#include "framework/data/Debug.h"
#include "whiteboard/DrawOpCodec.h"

#include <cstdint>
#include <cstring>

// Big-endian writing into the codec's fixed payload buffer. Writers never run past the buffer:
// every layout fits it by construction, and the check stays on to prove it. The length is
// kept here and stored when the writer goes, since stores of bytes may alias the payload's.
class PayloadWriter
{
public:
    explicit PayloadWriter(DrawOpCodec::Payload& payload) : payload(payload) {}
    ~PayloadWriter() { payload.length = length; }
    PayloadWriter(const PayloadWriter&) = delete;
    PayloadWriter& operator=(const PayloadWriter&) = delete;

    void Byte(uint32_t value)
    {
        QB_ASSERT(length < DrawOpCodec::payloadCapacity);
        payload.bytes[length++] = uint8_t(value);
    }
    void Word(uint32_t value)
    {
        Byte(value >> 8);
        Byte(value);
    }
    void Long(uint32_t value)
    {
        Word(value >> 16);
        Word(value);
    }
    void Zeros(uint32_t count)
    {
        for (uint32_t i = 0; i < count; ++i)
            Byte(0);
    }
    void Bytes(const uint8_t* bytes, uint32_t count)
    {
        QB_ASSERT(count <= DrawOpCodec::payloadCapacity - length);
        if (count)
            std::memcpy(payload.bytes + length, bytes, count);
        length += count;
    }
    // Red, green and blue as the high bytes of the components, then a zero byte.
    void ColourBytes(const Colour& colour)
    {
        Byte(colour.red >> 8);
        Byte(colour.green >> 8);
        Byte(colour.blue >> 8);
        Byte(0);
    }
    // Coordinates go out as their low 16 bits.
    void PointBytes(const Point& point)
    {
        Word(uint32_t(point.h));
        Word(uint32_t(point.v));
    }
    void RectBytes(const Rect& rect)
    {
        Word(uint32_t(rect.left));
        Word(uint32_t(rect.top));
        Word(uint32_t(rect.right));
        Word(uint32_t(rect.bottom));
    }
    void Points(const Point* points, int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
            PointBytes(points[i]);
    }

private:
    DrawOpCodec::Payload& payload;
    uint32_t length = 0;
};

// Big-endian reading from a received payload. A read past the end yields zeros and marks the
// reader failed, so no layout mistake can ever read outside the payload.
class PayloadReader
{
public:
    PayloadReader(const uint8_t* bytes, uint32_t length) : bytes(bytes), length(length) {}

    bool Failed() const { return failed; }
    uint32_t Offset() const { return offset; }
    uint32_t Remaining() const { return length - offset; }

    uint8_t Byte()
    {
        if (offset >= length) {
            failed = true;
            return 0;
        }
        return bytes[offset++];
    }
    // The high part is read in its own statement: the operands of | have no fixed order.
    uint16_t Word()
    {
        uint32_t high = Byte();
        return uint16_t(high << 8 | Byte());
    }
    uint32_t Long()
    {
        uint32_t high = Word();
        return high << 16 | Word();
    }
    void Skip(uint32_t count)
    {
        if (count > Remaining()) {
            failed = true;
            offset = length;
            return;
        }
        offset += count;
    }
    void Bytes(uint8_t* destination, uint32_t count)
    {
        if (count > Remaining()) {
            failed = true;
            return;
        }
        if (count)
            std::memcpy(destination, bytes + offset, count);
        offset += count;
    }
    // Each byte b widens to the component b × 257; the fourth byte is not looked at.
    Colour ColourBytes()
    {
        Colour colour;
        colour.red = uint16_t(Byte() * 257);
        colour.green = uint16_t(Byte() * 257);
        colour.blue = uint16_t(Byte() * 257);
        Skip(1);
        return colour;
    }
    // Coordinates are signed 16-bit.
    int32_t Coordinate() { return int16_t(Word()); }
    Point PointBytes()
    {
        Point point;
        point.h = Coordinate();
        point.v = Coordinate();
        return point;
    }
    Rect RectBytes()
    {
        Rect rect;
        rect.left = Coordinate();
        rect.top = Coordinate();
        rect.right = Coordinate();
        rect.bottom = Coordinate();
        return rect;
    }

private:
    const uint8_t* bytes;
    uint32_t length;
    uint32_t offset = 0;
    bool failed = false;
};
