#pragma once

#include "collab/WireProtocol.h"

#include <cstdint>
#include <vector>

// One piece of a connection's byte stream, as the frame reader hands it out.
struct FrameUnit
{
    enum class Kind
    {
        Greeting, // 8 bytes
        Header,   // 8 bytes, decoded into header
        Payload,  // header.length bytes of the message that header began
        Bytes,    // raw bytes while the reader only discards or streams
    };

    Kind kind = Kind::Greeting;
    const uint8_t* data = nullptr;
    uint32_t length = 0;
    wire::Header header{};
};

// A view of received bytes; the reader advances it past what it uses.
struct ReceivedBytes
{
    const uint8_t* data = nullptr;
    uint32_t length = 0;

    void Skip(uint32_t count)
    {
        data += count;
        length -= count;
    }
};

// Cuts a connection's byte stream into a greeting, then headers and payloads; or, once asked
// to, into runs of raw bytes. A unit cut by the end of the received bytes is kept and
// completed by the next bytes. Payloads that lie whole in the received bytes are handed out in
// place; others are gathered in the payload buffer, which grows to the largest payload and
// never shrinks.
class FrameReader
{
public:
    void ExpectGreeting();
    void ExpectHeader();
    // From now on every byte is handed out as it comes, in Bytes units.
    void ExpectBytes();

    // Takes the next complete unit from bytes; false when bytes end inside one. Raises the
    // memory error when the payload buffer cannot grow to a header's length.
    bool Next(ReceivedBytes& bytes, FrameUnit& unit);

    uint32_t BufferCapacity() const { return uint32_t(m_buffer.size()); }

private:
    enum class Expect
    {
        Greeting,
        Header,
        Payload,
        Bytes,
    };

    bool NextFixedUnit(ReceivedBytes& bytes, FrameUnit& unit);
    bool NextPayload(ReceivedBytes& bytes, FrameUnit& unit);
    // Appends count bytes to the unit gathered so far.
    void Gather(uint8_t* unit, ReceivedBytes& bytes, uint32_t count);
    void GrowBuffer(uint32_t length);

    Expect m_expect = Expect::Greeting;
    uint8_t m_unit[8] = {};
    uint32_t m_received = 0;
    wire::Header m_header{};
    std::vector<uint8_t> m_buffer = std::vector<uint8_t>(256);
};
