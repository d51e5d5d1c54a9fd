// Composition: damaged areas of the frame are rebuilt from the desktop, the frames and the
// windows' client surfaces, back to front, and only those areas are presented. A visible window
// that nothing covers keeps its client surface in the frame itself: its drawing lands where it
// is shown, and composition leaves that area alone. Every change of stacking, place or
// visibility reaches the frame through a composition, which settles first which windows lie in
// the frame, so a surface moves out before anything can draw over its pixels.
#include "platform/display/FramePainter.h"
#include "platform/display/Screen.h"
#include "platform/display/WindowManager.h"
#include "platform/raster/Region.h"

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

bool WindowManager::MayLieInFrame(size_t index) const
{
    const ManagedWindow& window = *m_windows[index];
    const ScreenRect& content = window.ContentBounds();
    if (!window.IsVisible() || content.IsEmpty() || !DesktopBounds().Contains(content))
        return false;
    for (size_t above = 0; above < index; ++above) {
        const ManagedWindow& other = *m_windows[above];
        if (other.IsVisible() && !other.OuterBounds().Intersect(content).IsEmpty())
            return false;
    }
    return true;
}

void WindowManager::SettleFrameSurfaces()
{
    std::vector<bool> wanted(m_windows.size());
    for (size_t i = 0; i < m_windows.size(); ++i)
        wanted[i] = MayLieInFrame(i);
    // Every surface leaves first, so none that arrives can land on pixels still to be taken out.
    for (size_t i = 0; i < m_windows.size(); ++i) {
        ManagedWindow& window = *m_windows[i];
        if (!wanted[i] || !window.IsInFrameAt(window.ContentBounds()))
            window.MoveOutOfFrame();
    }
    for (size_t i = 0; i < m_windows.size(); ++i) {
        ManagedWindow& window = *m_windows[i];
        // The frame already shows the window's pixels there, or has them damaged.
        if (wanted[i])
            window.MoveIntoFrame(m_screen.BackBuffer());
    }
}

void WindowManager::MoveSurfacesOutOfFrame()
{
    for (auto& window : m_windows)
        window->MoveOutOfFrame();
}

const Surface& WindowManager::ComposeNow()
{
    SettleFrameSurfaces();
    std::vector<ScreenRect> areas;
    ScreenRect desktop = DesktopBounds();
    for (const ScreenRect& area : m_damage.Take()) {
        ScreenRect visible = area.Intersect(desktop);
        if (visible.IsEmpty())
            continue;
        Region outside(visible);
        for (auto& window : m_windows) {
            if (window->IsInFrame())
                outside.Subtract(window->ContentBounds());
        }
        for (const IntRect& part : outside.Rectangles())
            Compose(part);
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
