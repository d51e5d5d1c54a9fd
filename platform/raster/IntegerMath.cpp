/*
 * Finds exact integer square roots by Newton's iteration, in 64-bit arithmetic when the value fits
 * and in 128-bit otherwise.
 */
#include "platform/raster/IntegerMath.h"

namespace platform {

namespace {

int BitLength(UInt128 value)
{
    uint64_t high = uint64_t(value >> 64);
    if (high)
        return 128 - __builtin_clzll(high);
    uint64_t low = uint64_t(value);
    return low ? 64 - __builtin_clzll(low) : 0;
}

// Newton's iteration started above the root falls monotonically onto floor(sqrt(value)).
template <typename Unsigned> Unsigned NewtonSquareRoot(Unsigned value)
{
    if (value < 2)
        return value;
    // The start must not lie below the root. For 17 the bit length 5 gives 2^3 = 8, then 5, then
    // 4, where the next step no longer falls.
    Unsigned root = Unsigned(1) << ((BitLength(value) + 1) / 2);
    while (true) {
        Unsigned next = (root + value / root) / 2;
        if (next >= root)
            return root;
        root = next;
    }
}

} // namespace

uint64_t IntegerSquareRoot(UInt128 value)
{
    if (value >> 64 == 0)
        return NewtonSquareRoot<uint64_t>(uint64_t(value));
    return uint64_t(NewtonSquareRoot<UInt128>(value));
}

} // namespace platform
