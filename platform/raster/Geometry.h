#pragma once

#include <algorithm>
#include <cstdint>

namespace platform {

struct IntPoint
{
    int x = 0;
    int y = 0;

    bool operator==(const IntPoint&) const = default;
};

// A rectangle with exclusive right and bottom edges; empty when right <= left or bottom <= top.
struct IntRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const IntRect&) const = default;

    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool Contains(const IntRect& other) const
    {
        return other.left >= left && other.right <= right && other.top >= top &&
               other.bottom <= bottom;
    }
    IntRect Intersected(const IntRect& other) const
    {
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom)};
    }
};

// Adds two coordinates, holding the result inside the 32-bit range instead of wrapping.
inline int SaturatingAdd(int a, int b)
{
    int64_t sum = int64_t(a) + b;
    return int(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

inline IntRect Translated(const IntRect& rect, IntPoint by)
{
    return {SaturatingAdd(rect.left, by.x), SaturatingAdd(rect.top, by.y),
            SaturatingAdd(rect.right, by.x), SaturatingAdd(rect.bottom, by.y)};
}

inline IntPoint Translated(IntPoint point, IntPoint by)
{
    return {SaturatingAdd(point.x, by.x), SaturatingAdd(point.y, by.y)};
}

} // namespace platform
