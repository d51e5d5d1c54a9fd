#pragma once

#include <cstdint>

namespace platform {

// An 8 x 8 one-bit pattern, one byte per row, leftmost pixel in the high bit. Patterns are
// aligned to the surface, so neighbouring fills join without a seam.
struct Pattern8
{
    uint8_t rows[8] = {};

    bool IsSet(int x, int y) const { return (rows[y & 7] >> (7 - (x & 7))) & 1; }
};

} // namespace platform
