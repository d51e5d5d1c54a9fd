/*
 * Empties the damage into a list for one repaint: 32 rectangles still go out separately, 33
 * collapse into their bounding one.
 */
#include "platform/display/DamageRegion.h"

namespace platform {

std::vector<ScreenRect> DamageRegion::Take()
{
    std::vector<ScreenRect> areas;
    std::vector<IntRect> rectangles = m_region.Rectangles();
    if (rectangles.size() > MostRectangles)
        areas.push_back(m_region.Bounds());
    else
        areas.assign(rectangles.begin(), rectangles.end());
    m_region.Clear();
    return areas;
}

} // namespace platform
