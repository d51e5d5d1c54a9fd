#pragma once

#include "platform/raster/Geometry.h"

#include <vector>

namespace platform {

// A set of pixels kept as y-x banded rectangles (pixman's 32-bit regions), right and bottom
// edges exclusive. Operations that need memory throw std::bad_alloc when none can be had.
class Region
{
public:
    Region();
    explicit Region(const IntRect& rect);
    Region(const Region& other);
    Region(Region&& other) noexcept;
    Region& operator=(const Region& other);
    Region& operator=(Region&& other) noexcept;
    ~Region();

    // The ellipse inscribed in rect, made of the same rows of pixels that FillEllipse paints.
    static Region Ellipse(const IntRect& rect);

    bool IsEmpty() const;
    // The smallest rectangle holding every pixel; (0, 0, 0, 0) when empty.
    IntRect Bounds() const;
    bool Contains(int x, int y) const;
    bool operator==(const Region& other) const;

    void Clear();
    void SetRect(const IntRect& rect);
    void Translate(int dx, int dy);
    void Unite(const Region& other);
    void Unite(const IntRect& rect);
    void Subtract(const Region& other);
    void Subtract(const IntRect& rect);
    void Intersect(const Region& other);
    void Intersect(const IntRect& rect);

    // The rectangles in band order: by top, then left; rectangles of one band share top and
    // bottom, and bands do not overlap.
    std::vector<IntRect> Rectangles() const;

private:
    // Room for a pixman_region32_t, which only Region.cpp may see.
    alignas(void*) unsigned char storage[32];
};

} // namespace platform
