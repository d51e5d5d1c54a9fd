#include "platform/display/ScreenHeadless.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {
// A frame larger than any display: a request beyond it is held to it.
constexpr int32_t kLargestFrameSide = 8192;
// Presented areas are kept for inspection; a program that never looks keeps only the latest.
constexpr size_t kPresentedAreasKept = 4096;
} // namespace

ScreenHeadless::ScreenHeadless(int32_t width, int32_t height)
{
    Allocate(width, height);
}

void ScreenHeadless::Allocate(int32_t width, int32_t height)
{
    width = std::clamp(width, 1, kLargestFrameSide);
    height = std::clamp(height, 1, kLargestFrameSide);
    m_pixels.assign(size_t(width) * size_t(height), 0);
    m_surface = {m_pixels.data(), width, height, width};
}

void ScreenHeadless::Present(std::span<const ScreenRect> areas)
{
    m_presented.insert(m_presented.end(), areas.begin(), areas.end());
    if (m_presented.size() > kPresentedAreasKept)
        m_presented.erase(m_presented.begin(), m_presented.end() - kPresentedAreasKept / 2);
}

std::vector<ScreenRect> ScreenHeadless::TakePresentedAreas()
{
    return std::exchange(m_presented, {});
}

bool ScreenHeadless::AcceptInjected(const ScreenEvent& event)
{
    if (event.type == ScreenEvent::Type::FrameResized) {
        DeliverFrameReplacing();
        Allocate(event.width, event.height);
        ScreenEvent resized = event;
        resized.width = m_surface.width;
        resized.height = m_surface.height;
        Deliver(resized);
        return false;
    }
    return true;
}

} // namespace platform
