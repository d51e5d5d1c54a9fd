#pragma once

#include "platform/display/ScreenRect.h"
#include "platform/raster/Region.h"

#include <vector>

namespace platform {

// The areas of the frame that must be composed again, kept as a set of non-overlapping
// rectangles so that overlapping damage is composed once.
class DamageRegion
{
public:
    // Beyond this many rectangles the damage is taken as its bounding rectangle.
    static constexpr size_t MostRectangles = 32;

    void Add(const ScreenRect& area) { m_region.Unite(area); }
    bool IsEmpty() const { return m_region.IsEmpty(); }
    // The damaged rectangles, leaving the region empty.
    std::vector<ScreenRect> Take();

private:
    Region m_region;
};

} // namespace platform
