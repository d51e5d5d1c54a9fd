#pragma once

#include "platform/display/ScreenRect.h"

#include <memory>
#include <vector>

namespace platform {

// The areas of the frame that must be composed again, kept as a set of non-overlapping
// rectangles so that overlapping damage is composed once.
class DamageRegion
{
public:
    // Beyond this many rectangles the damage is taken as its bounding rectangle.
    static constexpr size_t MostRectangles = 32;

    DamageRegion();
    ~DamageRegion();
    DamageRegion(const DamageRegion&) = delete;
    DamageRegion& operator=(const DamageRegion&) = delete;

    void Add(const ScreenRect& area);
    bool IsEmpty() const;
    // The damaged rectangles, leaving the region empty.
    std::vector<ScreenRect> Take();

private:
    struct Region;
    std::unique_ptr<Region> m_region;
};

} // namespace platform
