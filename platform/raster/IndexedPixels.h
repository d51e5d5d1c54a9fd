#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// A picture in memory, rows top to bottom. Depths 1, 2, 4 and 8 index the colour table
// (leftmost pixel in the high bits of a byte); indices beyond the table are black. Depth 16 is
// little-endian x1r5g5b5, depth 24 blue, green, red bytes, depth 32 blue, green, red, unused.
struct IndexedPixels
{
    const uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    size_t rowBytes = 0;
    int depth = 8;
    const uint32_t* colours = nullptr; // 0x00RRGGBB
    int colourCount = 0;

    // Whether the description is usable: a known depth, rows long enough for the width.
    bool IsValid() const;
    // Bytes one row of width pixels needs at this depth.
    static size_t RowBytesNeeded(int64_t width, int depth);
};

} // namespace platform
