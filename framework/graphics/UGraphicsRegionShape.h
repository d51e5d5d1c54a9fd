#pragma once

// Inside the graphics module: what a framework region is made of, and conversions.

#include "framework/data/SError.h"
#include "framework/graphics/URect.h"
#include "platform/raster/Region.h"

#include <new>

struct Region
{
    platform::Region shape;
};

namespace UGraphics {

inline platform::IntRect ToIntRect(const Rect& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

inline Rect ToRect(const platform::IntRect& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

// Runs an operation that allocates, turning a refusal into error class 3, id 101.
template <typename Operation> void WithMemory(Operation operation)
{
    try {
        operation();
    } catch (const std::bad_alloc&) {
        ThrowOutOfMemory();
    }
}

} // namespace UGraphics
