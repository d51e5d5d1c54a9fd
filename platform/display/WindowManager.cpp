/*
 * Keeps the windows stacked front to back, decides which one is active and carries news to their
 * listeners. One list owns the windows, pop-ups ahead of every other kind; the active, capturing,
 * dragged and pointer windows are remembered by id, with 0 for none. Changes update the list and
 * flags at once and damage the affected frame area, while paint, bounds and activation calls are
 * posted to the native event wait. Each posted call finds its window again by id when it runs,
 * since the window or the whole manager may be gone by then.
 */
#include "platform/display/WindowManager.h"

#include "platform/display/Screen.h"
#include "platform/events/EventWait.h"

#include <algorithm>
#include <utility>

namespace platform {

WindowManager::WindowManager(Screen& screen)
    : m_screen(screen), m_alive(std::make_shared<WindowManager*>(this))
{
    m_screen.SetEventHandler([this](const ScreenEvent& event) { HandleScreenEvent(event); });
    Damage(DesktopBounds());
}

WindowManager::~WindowManager()
{
    // The handler captured this manager, so the screen must let go of it before the members are
    // destroyed.
    m_screen.SetEventHandler(nullptr);
}

ManagedWindow* WindowManager::CreateWindow(const WindowStyle& style, const ScreenRect& content)
{
    uint32_t id = m_nextId++;
    // Ids wrap from 0xFFFFFFFF to 1, because 0 stands for no window.
    if (m_nextId == 0)
        m_nextId = 1;
    std::unique_ptr<ManagedWindow> window(new ManagedWindow(*this, id, style, content));
    ManagedWindow* created = window.get();
    // New windows go on top of their layer, hidden.
    m_windows.insert(m_windows.begin(), std::move(window));
    Raise(created);
    return created;
}

void WindowManager::DestroyWindow(ManagedWindow* window)
{
    if (!window)
        return;
    // Compares addresses only, so a pointer that is not in the list is ignored without being
    // dereferenced.
    size_t index = IndexOf(window);
    if (index == m_windows.size())
        return;
    uint32_t id = window->Id();
    if (window->IsVisible())
        DamageFrame(window);
    if (m_drag.window == id)
        m_drag = {};
    if (m_capture == id)
        m_capture = 0;
    if (m_pointerWindow == id)
        m_pointerWindow = 0;
    m_windows.erase(m_windows.begin() + ptrdiff_t(index));
    // The window has already left the list, so it gets no deactivation notice; the topmost visible
    // window that is not a pop-up takes over.
    if (m_active == id) {
        m_active = 0;
        ActivateTopmost();
    }
}

std::vector<ManagedWindow*> WindowManager::WindowsFrontToBack() const
{
    std::vector<ManagedWindow*> windows;
    for (auto& window : m_windows)
        windows.push_back(window.get());
    return windows;
}

ManagedWindow* WindowManager::ActiveWindow() const
{
    return Find(m_active);
}

ManagedWindow* WindowManager::FrontPopup() const
{
    // Pop-ups lead the list, so the first window of another kind ends the search.
    for (auto& window : m_windows) {
        if (window->Kind() != WindowKind::Popup)
            return nullptr;
        if (window->IsVisible())
            return window.get();
    }
    return nullptr;
}

ManagedWindow* WindowManager::Find(uint32_t id) const
{
    if (!id)
        return nullptr;
    for (auto& window : m_windows) {
        if (window->Id() == id)
            return window.get();
    }
    return nullptr;
}

// Gives m_windows.size() when the window is not in the list. Raise and Lower don't check for that,
// so they need a listed window.
size_t WindowManager::IndexOf(const ManagedWindow* window) const
{
    auto found = std::find_if(m_windows.begin(), m_windows.end(),
                              [window](auto& entry) { return entry.get() == window; });
    return size_t(found - m_windows.begin());
}

// Pop-up windows form the front layer; every other kind stacks beneath them.
void WindowManager::Raise(ManagedWindow* window)
{
    size_t index = IndexOf(window);
    auto entry = std::move(m_windows[index]);
    // The moved-from slot is null and must go before the search below dereferences the entries.
    // With pop-up P and windows A, B, raising B gives P, B, A.
    m_windows.erase(m_windows.begin() + ptrdiff_t(index));
    auto position = m_windows.begin();
    if (window->Kind() != WindowKind::Popup) {
        position = std::find_if(m_windows.begin(), m_windows.end(),
                                [](auto& other) { return other->Kind() != WindowKind::Popup; });
    }
    m_windows.insert(position, std::move(entry));
    if (window->IsVisible() && index != IndexOf(window))
        DamageFrame(window);
}

void WindowManager::Lower(ManagedWindow* window)
{
    size_t index = IndexOf(window);
    auto entry = std::move(m_windows[index]);
    m_windows.erase(m_windows.begin() + ptrdiff_t(index));
    auto position = m_windows.end();
    // A lowered pop-up stops behind the other pop-ups, still in front of the first ordinary
    // window; other kinds go to the very end.
    if (window->Kind() == WindowKind::Popup) {
        position = std::find_if(m_windows.begin(), m_windows.end(),
                                [](auto& other) { return other->Kind() != WindowKind::Popup; });
    }
    m_windows.insert(position, std::move(entry));
    if (window->IsVisible() && index != IndexOf(window))
        DamageFrame(window);
}

// Changes only the active id and leaves the stacking alone. Pop-ups and hidden windows are
// refused.
void WindowManager::Activate(ManagedWindow* window)
{
    if (!window || window->Kind() == WindowKind::Popup || !window->IsVisible())
        return;
    if (m_active == window->Id())
        return;
    if (ManagedWindow* previous = Find(m_active)) {
        DamageFrame(previous);
        PostActivationNotice(previous->Id(), false);
    }
    m_active = window->Id();
    DamageFrame(window);
    PostActivationNotice(window->Id(), true);
}

void WindowManager::ActivateTopmost()
{
    for (auto& window : m_windows) {
        if (window->IsVisible() && window->Kind() != WindowKind::Popup) {
            Activate(window.get());
            return;
        }
    }
    // No window can take over, so the previous one, if it still exists, is told that it is no
    // longer active.
    if (ManagedWindow* previous = Find(m_active)) {
        DamageFrame(previous);
        PostActivationNotice(previous->Id(), false);
    }
    m_active = 0;
}

void WindowManager::WindowShown(ManagedWindow* window, StackPosition position)
{
    bool wasVisible = window->m_visible;
    // Set before Activate, which ignores hidden windows.
    window->m_visible = true;
    if (position == StackPosition::Top) {
        Raise(window);
        Activate(window);
    } else {
        Lower(window);
        // A window shown at the bottom becomes active only when no other window is.
        if (!Find(m_active))
            Activate(window);
    }
    if (!wasVisible) {
        DamageFrame(window);
        window->InvalidateAll();
    }
}

void WindowManager::WindowHidden(ManagedWindow* window)
{
    if (!window->m_visible)
        return;
    DamageFrame(window);
    // Cleared before ActivateTopmost, which could otherwise choose this same window again.
    window->m_visible = false;
    if (m_drag.window == window->Id())
        CancelDrag();
    if (m_capture == window->Id())
        m_capture = 0;
    if (m_active == window->Id())
        ActivateTopmost();
}

void WindowManager::WindowMoved(ManagedWindow* window, const ScreenRect& oldOuter)
{
    if (window->IsVisible()) {
        Damage(oldOuter);
        DamageFrame(window);
    }
    PostBoundsNotice(window);
}

void WindowManager::Later(std::function<void(WindowManager&)> call)
{
    std::weak_ptr<WindowManager*> alive = m_alive;
    EventWait::The().PostNative([alive, call = std::move(call)] {
        // The lock keeps only the shared pointer cell alive, not the manager. A call that reaches
        // a listener must therefore touch neither manager nor window afterwards.
        if (auto manager = alive.lock())
            call(**manager);
    });
}

void WindowManager::PostPaint(ManagedWindow* window)
{
    if (window->m_paintPosted)
        return;
    window->m_paintPosted = true;
    Later([id = window->Id()](WindowManager& manager) {
        ManagedWindow* target = manager.Find(id);
        if (!target)
            return;
        // Cleared before the listener runs, so an invalidation made while painting posts a new
        // call.
        target->m_paintPosted = false;
        if (!target->IsVisible() || target->m_invalid.IsEmpty())
            return;
        ScreenRect area = std::exchange(target->m_invalid, {});
        if (WindowListener* listener = target->Listener())
            listener->WindowPaint(area);
    });
}

void WindowManager::PostBoundsNotice(ManagedWindow* window)
{
    if (window->m_boundsNoticePosted)
        return;
    // Three moves before the posted call runs give one notice; a move made from within the notice
    // posts another.
    window->m_boundsNoticePosted = true;
    Later([id = window->Id()](WindowManager& manager) {
        ManagedWindow* target = manager.Find(id);
        if (!target)
            return;
        target->m_boundsNoticePosted = false;
        if (WindowListener* listener = target->Listener())
            listener->WindowBoundsChanged();
    });
}

// Unlike paint and bounds notices these are not merged: a window activated and deactivated in
// quick succession gets both calls.
void WindowManager::PostActivationNotice(uint32_t id, bool active)
{
    Later([id, active](WindowManager& manager) {
        ManagedWindow* target = manager.Find(id);
        if (target && target->Listener())
            target->Listener()->WindowActivation(active);
    });
}

void WindowManager::SetCursor(CursorKind kind)
{
    // Remembered even when it can't be shown yet, as during a drag or while the pointer is over no
    // client area.
    m_clientCursor = kind;
    bool overClient = m_capture || m_pointerWindow;
    if (overClient && m_drag.kind == DragKind::None)
        ShowCursor(kind);
}

} // namespace platform
