#pragma once

// The messages a relay run sends: 20-point pencil strokes in the collaboration frame, each
// stamped with its sequence number and send time so that receivers can time it.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace bench {

constexpr uint32_t frameHeaderSize = 8;
constexpr uint8_t mainGreeting[8] = {'Q', 'B', 'R', 'D', 0, 0, 0, 2};
constexpr uint16_t pencilType = 0;
constexpr uint16_t userNameType = 25;
constexpr uint32_t pencilPoints = 20;
constexpr uint32_t pencilPayloadSize = 8 + 4 * pencilPoints;
constexpr uint32_t pencilMessageSize = frameHeaderSize + pencilPayloadSize;
// The stamp lies in the last three points, one byte in each coordinate, so that the stroke
// stays on the board: 20 bits of sequence number and 28 bits of send time in microseconds.
constexpr uint32_t stampOffset = pencilPayloadSize - 12;
constexpr uint32_t stampSequenceMask = (1u << 20) - 1;
constexpr uint64_t stampTimeMask = (uint64_t(1) << 28) - 1;

inline void PutBig(uint8_t* out, uint64_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i, value >>= 8)
        out[i] = uint8_t(value);
}

inline uint64_t GetBig(const uint8_t* in, int bytes)
{
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = value << 8 | in[i];
    return value;
}

struct FrameHeader
{
    uint32_t userId;
    uint16_t type;
    uint16_t length;
};

inline FrameHeader ReadFrameHeader(const uint8_t* bytes)
{
    return {uint32_t(GetBig(bytes, 4)), uint16_t(GetBig(bytes + 4, 2)),
            uint16_t(GetBig(bytes + 6, 2))};
}

inline void WriteFrameHeader(uint8_t* out, const FrameHeader& header)
{
    PutBig(out, header.userId, 4);
    PutBig(out + 4, header.type, 2);
    PutBig(out + 6, header.length, 2);
}

// A whole pencil message as a guest sends it (user identifier 1): pen width 2, dark blue, a
// short diagonal stroke.
inline void BuildPencilMessage(uint8_t (&message)[pencilMessageSize])
{
    std::memset(message, 0, sizeof message);
    WriteFrameHeader(message, {1, pencilType, uint16_t(pencilPayloadSize)});
    uint8_t* payload = message + frameHeaderSize;
    payload[0] = 2;
    payload[1] = 0x20;
    payload[2] = 0x30;
    payload[3] = 0xA0;
    for (uint32_t point = 0; point < pencilPoints; ++point) {
        PutBig(payload + 8 + 4 * point, 100 + point, 2);
        PutBig(payload + 10 + 4 * point, 120 + 2 * point, 2);
    }
}

inline void StampPencilMessage(uint8_t (&message)[pencilMessageSize], uint32_t sequence,
                               uint64_t sentNanoseconds)
{
    uint64_t stamp =
        uint64_t(sequence & stampSequenceMask) << 28 | (sentNanoseconds / 1000 & stampTimeMask);
    uint8_t* coordinates = message + frameHeaderSize + stampOffset;
    for (int i = 0; i < 6; ++i)
        PutBig(coordinates + 2 * i, 100 + (stamp >> (40 - 8 * i) & 0xFF), 2);
}

// The sequence number (its low 20 bits) and the time from sending to now, given now.
inline void ReadStamp(const uint8_t* payload, uint64_t nowNanoseconds, uint32_t& sequence,
                      uint64_t& elapsedNanoseconds)
{
    uint64_t stamp = 0;
    for (int i = 0; i < 6; ++i)
        stamp = stamp << 8 | ((GetBig(payload + stampOffset + 2 * i, 2) - 100) & 0xFF);
    sequence = uint32_t(stamp >> 28);
    uint64_t sent = stamp & stampTimeMask;
    elapsedNanoseconds = ((nowNanoseconds / 1000 - sent) & stampTimeMask) * 1000;
}

// What every guest sends on connecting: the main greeting and its name.
inline std::vector<uint8_t> JoiningBytes(const std::string& name)
{
    std::vector<uint8_t> bytes(mainGreeting, mainGreeting + sizeof mainGreeting);
    bytes.resize(bytes.size() + frameHeaderSize + 2 + name.size());
    uint8_t* frame = bytes.data() + sizeof mainGreeting;
    WriteFrameHeader(frame, {1, userNameType, uint16_t(2 + name.size())});
    std::memcpy(frame + frameHeaderSize + 2, name.data(), name.size());
    return bytes;
}

} // namespace bench
