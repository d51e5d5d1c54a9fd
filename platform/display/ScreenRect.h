#pragma once

#include "platform/raster/Geometry.h"

#include <algorithm>
#include <cstdint>

namespace platform {

// A rectangle on the frame or in a window's client area, with the operations the window
// manager needs. It is the raster's IntRect, so painters take it as it is.
struct ScreenRect : IntRect
{
    constexpr ScreenRect() = default;
    constexpr ScreenRect(int32_t left_, int32_t top_, int32_t right_, int32_t bottom_)
        : IntRect{left_, top_, right_, bottom_}
    {
    }
    constexpr ScreenRect(const IntRect& rect) : IntRect(rect) {}

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    ScreenRect Offset(int32_t dx, int32_t dy) const
    {
        return {left + dx, top + dy, right + dx, bottom + dy};
    }
    ScreenRect Inset(int32_t by) const { return {left + by, top + by, right - by, bottom - by}; }
    // The overlap of both; an empty rectangle (all zero) when they do not meet.
    ScreenRect Intersect(const ScreenRect& other) const
    {
        ScreenRect overlap{std::max(left, other.left), std::max(top, other.top),
                           std::min(right, other.right), std::min(bottom, other.bottom)};
        return overlap.IsEmpty() ? ScreenRect{} : overlap;
    }
    // The smallest rectangle holding both; empty rectangles add nothing.
    ScreenRect Union(const ScreenRect& other) const
    {
        if (other.IsEmpty())
            return *this;
        if (IsEmpty())
            return other;
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }
    bool operator==(const ScreenRect&) const = default;
};

} // namespace platform
