#include "platform/raster/IntegerMath.h"

#include <cmath>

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
    // Below 2^53 a double holds the value exactly and its rounded root is within one of the
    // floor, which the integer checks then settle: the same answer on every machine, fast.
    if (value < (UInt128(1) << 53)) {
        uint64_t exact = uint64_t(value);
        uint64_t root = uint64_t(std::sqrt(double(exact)));
        while (root * root > exact)
            --root;
        while ((root + 1) * (root + 1) <= exact)
            ++root;
        return root;
    }
    if (value >> 64 == 0)
        return NewtonSquareRoot<uint64_t>(uint64_t(value));
    return uint64_t(NewtonSquareRoot<UInt128>(value));
}

} // namespace platform
