#pragma once

// Exact integer helpers for the rasterizers. Shapes are computed without floating point so that
// every copy of the program covers exactly the same pixels.

#include <cstdint>

namespace platform {

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

// Largest r with r * r <= value.
uint64_t IntegerSquareRoot(UInt128 value);

// Divisions rounding toward minus and plus infinity; divisor not zero.
template <typename Integer> Integer FloorDivide(Integer numerator, Integer divisor)
{
    Integer quotient = numerator / divisor;
    Integer remainder = numerator % divisor;
    if (remainder != 0 && ((remainder < 0) != (divisor < 0)))
        --quotient;
    return quotient;
}

template <typename Integer> Integer CeilDivide(Integer numerator, Integer divisor)
{
    Integer quotient = numerator / divisor;
    Integer remainder = numerator % divisor;
    if (remainder != 0 && ((remainder < 0) == (divisor < 0)))
        ++quotient;
    return quotient;
}

} // namespace platform
