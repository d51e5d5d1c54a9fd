#pragma once

#include <cstdint>
#include <vector>

// How a pasted picture's pixels are laid out, as an announcement (type 50) and a download
// ticket (type 101) carry it: the destination rectangle (four signed 16-bit coordinates), the
// depth, row bytes, palette entries and reserved value (32-bit each), then the palette.
struct PictureDescription
{
    static constexpr uint32_t encodedHeaderLength = 24;
    static constexpr uint32_t maximumPaletteEntries = 256;
    static constexpr int32_t maximumSide = 4096;
    static constexpr uint64_t maximumBytes = 64ull << 20;

    int32_t left = 0, top = 0, right = 0, bottom = 0;
    uint32_t depth = 32;
    uint32_t rowBytes = 0;
    uint32_t paletteEntries = 0;
    uint32_t reserved = 0;
    std::vector<uint8_t> palette; // paletteEntries entries of red, green, blue, reserved

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    // The pixel bytes that follow on a side connection.
    uint64_t ExpectedBytes() const { return uint64_t(rowBytes) * uint64_t(Height()); }
    // Within what a receiver allocates for: sides 1 to 4096, depth 8 or 32, rows long enough
    // for the width, at most 64 MiB.
    bool IsWithinLimits() const;

    // Decodes the description at payload; false when it is too short for its palette, the
    // palette is too large, or it is beyond the limits. used is the length it took.
    static bool Decode(const uint8_t* payload, uint32_t length, PictureDescription& description,
                       uint32_t& used);
    void AppendTo(std::vector<uint8_t>& out) const;
};
