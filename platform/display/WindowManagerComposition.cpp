// Composition: damaged areas of the frame are rebuilt from the desktop, the frames and the
// windows' client surfaces, back to front, and only those areas are presented.
#include "platform/display/FramePainter.h"
#include "platform/display/Screen.h"
#include "platform/display/WindowManager.h"

#include <algorithm>

namespace platform {

ScreenRect WindowManager::DesktopBounds() const
{
    Surface& frame = m_screen.BackBuffer();
    return {0, 0, frame.width, frame.height};
}

void WindowManager::Damage(const ScreenRect& area)
{
    ScreenRect visible = area.Intersect(DesktopBounds());
    if (visible.IsEmpty())
        return;
    m_damage.Add(visible);
    if (m_composePosted)
        return;
    m_composePosted = true;
    Later([](WindowManager& manager) {
        manager.m_composePosted = false;
        manager.ComposeNow();
    });
}

void WindowManager::DamageFrame(const ManagedWindow* window)
{
    if (window->IsVisible())
        Damage(window->OuterBounds());
}

void WindowManager::FrameResized()
{
    Damage(DesktopBounds());
}

const Surface& WindowManager::ComposeNow()
{
    std::vector<ScreenRect> areas;
    ScreenRect desktop = DesktopBounds();
    for (const ScreenRect& area : m_damage.Take()) {
        ScreenRect visible = area.Intersect(desktop);
        if (visible.IsEmpty())
            continue;
        Compose(visible);
        areas.push_back(visible);
    }
    if (!areas.empty())
        m_screen.Present(areas);
    return m_screen.BackBuffer();
}

void WindowManager::Compose(const ScreenRect& area)
{
    Surface& frame = m_screen.BackBuffer();
    // Windows are opaque: nothing beneath the frontmost window that covers the whole area shows.
    auto first = m_windows.rbegin();
    bool covered = false;
    for (auto window = m_windows.begin(); window != m_windows.end(); ++window) {
        const ScreenRect outer = (*window)->OuterBounds();
        if ((*window)->IsVisible() && outer.Contains(area)) {
            first = std::make_reverse_iterator(window + 1);
            covered = true;
            break;
        }
    }
    if (!covered) {
        for (int32_t y = area.top; y < area.bottom; ++y)
            std::fill_n(frame.Row(y) + area.left, area.Width(), DesktopColour);
    }

    for (auto window = first; window != m_windows.rend(); ++window) {
        ManagedWindow& each = **window;
        if (!each.IsVisible() || each.OuterBounds().Intersect(area).IsEmpty())
            continue;
        FrameAppearance appearance;
        appearance.outer = each.OuterBounds();
        appearance.layout = each.Layout();
        appearance.title = each.Title();
        appearance.active = each.Id() == m_active;
        if (m_drag.kind == DragKind::CaptionButton && m_drag.window == each.Id() &&
            m_drag.pressedInside)
            appearance.pressedButton = m_drag.part;
        PaintFrame(frame, area, appearance);

        const ScreenRect& content = each.ContentBounds();
        ScreenRect shown = content.Intersect(area);
        const Surface& client = each.ClientSurface();
        for (int32_t y = shown.top; y < shown.bottom; ++y)
            std::copy_n(client.Row(y - content.top) + (shown.left - content.left), shown.Width(),
                        frame.Row(y) + shown.left);
    }
}

} // namespace platform
