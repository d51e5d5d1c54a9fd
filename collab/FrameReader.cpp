/*
 * Runs a state machine in which m_expect names the unit due next and m_received counts the bytes
 * of it gathered so far. Each call of Next yields at most one unit, and a header and its payload
 * then alternate. A unit's data points into the reader's storage or the caller's bytes, so it must
 * be used before the next call.
 */
#include "collab/FrameReader.h"

#include "framework/data/SError.h"

#include <algorithm>
#include <cstring>
#include <new>

void FrameReader::ExpectGreeting()
{
    m_expect = Expect::Greeting;
    m_received = 0;
}

void FrameReader::ExpectHeader()
{
    m_expect = Expect::Header;
    m_received = 0;
}

void FrameReader::ExpectBytes()
{
    m_expect = Expect::Bytes;
    m_received = 0;
}

bool FrameReader::Next(ReceivedBytes& bytes, FrameUnit& unit)
{
    switch (m_expect) {
    case Expect::Greeting:
    case Expect::Header:
        return NextFixedUnit(bytes, unit);
    case Expect::Payload:
        return NextPayload(bytes, unit);
    case Expect::Bytes:
        if (bytes.length == 0)
            return false;
        unit = {FrameUnit::Kind::Bytes, bytes.data, bytes.length, {}};
        bytes.Skip(bytes.length);
        return true;
    }
    return false;
}

bool FrameReader::NextFixedUnit(ReceivedBytes& bytes, FrameUnit& unit)
{
    static_assert(sizeof m_unit == wire::greetingSize && sizeof m_unit == wire::headerSize);
    // With 5 of 8 bytes held and 10 arriving, count is 3 and the other 7 stay for the next unit.
    uint32_t count = std::min<uint32_t>(sizeof m_unit - m_received, bytes.length);
    Gather(m_unit, bytes, count);
    if (m_received < sizeof m_unit)
        return false;
    m_received = 0;
    if (m_expect == Expect::Greeting) {
        unit = {FrameUnit::Kind::Greeting, m_unit, sizeof m_unit, {}};
        m_expect = Expect::Header;
        return true;
    }
    m_header = wire::DecodeHeader(m_unit);
    // Growing before any payload byte is taken means Gather always has room.
    GrowBuffer(m_header.length);
    unit = {FrameUnit::Kind::Header, m_unit, sizeof m_unit, m_header};
    m_expect = Expect::Payload;
    return true;
}

bool FrameReader::NextPayload(ReceivedBytes& bytes, FrameUnit& unit)
{
    const uint8_t* payload;
    // A payload of length 0 completes here even when no bytes are left, so a caller must go on
    // until Next returns false, not until its bytes run out.
    if (m_received == 0 && bytes.length >= m_header.length) {
        payload = bytes.data;
        bytes.Skip(m_header.length);
    } else {
        Gather(m_buffer.data(), bytes,
               std::min<uint32_t>(m_header.length - m_received, bytes.length));
        if (m_received < m_header.length)
            return false;
        m_received = 0;
        payload = m_buffer.data();
    }
    unit = {FrameUnit::Kind::Payload, payload, m_header.length, m_header};
    m_expect = Expect::Header;
    return true;
}

void FrameReader::Gather(uint8_t* unit, ReceivedBytes& bytes, uint32_t count)
{
    // The data pointer may be null when nothing is left, and memcpy must not get a null pointer
    // even for zero bytes.
    if (count == 0)
        return;
    std::memcpy(unit + m_received, bytes.data, count);
    bytes.Skip(count);
    m_received += count;
}

void FrameReader::GrowBuffer(uint32_t length)
{
    if (m_buffer.size() >= length)
        return;
    try {
        m_buffer.resize(length);
        m_buffer.shrink_to_fit();
    } catch (const std::bad_alloc&) {
        ThrowOutOfMemory();
    }
}
