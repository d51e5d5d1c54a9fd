#include "platform/raster/IntegerMath.h"

namespace platform {

uint64_t IntegerSquareRoot(UInt128 value)
{
    // Bit by bit, from the highest possible bit of the root down.
    uint64_t root = 0;
    for (int bit = 63; bit >= 0; --bit) {
        uint64_t candidate = root | (uint64_t(1) << bit);
        if (UInt128(candidate) * candidate <= value)
            root = candidate;
    }
    return root;
}

} // namespace platform
