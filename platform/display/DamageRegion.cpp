#include "platform/display/DamageRegion.h"

#include <pixman.h>

namespace platform {

struct DamageRegion::Region
{
    pixman_region32_t region;
};

DamageRegion::DamageRegion() : m_region(std::make_unique<Region>())
{
    pixman_region32_init(&m_region->region);
}

DamageRegion::~DamageRegion()
{
    pixman_region32_fini(&m_region->region);
}

void DamageRegion::Add(const ScreenRect& area)
{
    if (area.IsEmpty())
        return;
    pixman_region32_union_rect(&m_region->region, &m_region->region, area.left, area.top,
                               unsigned(area.Width()), unsigned(area.Height()));
}

bool DamageRegion::IsEmpty() const
{
    return !pixman_region32_not_empty(&m_region->region);
}

std::vector<ScreenRect> DamageRegion::Take()
{
    std::vector<ScreenRect> areas;
    int count = 0;
    pixman_box32_t* boxes = pixman_region32_rectangles(&m_region->region, &count);
    if (size_t(count) > MostRectangles) {
        pixman_box32_t* extents = pixman_region32_extents(&m_region->region);
        areas.push_back({extents->x1, extents->y1, extents->x2, extents->y2});
    } else {
        for (int i = 0; i < count; ++i)
            areas.push_back({boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2});
    }
    pixman_region32_clear(&m_region->region);
    return areas;
}

} // namespace platform
