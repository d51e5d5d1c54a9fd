// Pointer and key routing: hit testing, enter and leave, capture, double clicks, and moving and
// resizing windows by their frames.
#include "platform/display/Screen.h"
#include "platform/display/WindowManager.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

bool IsButton(uint16_t button)
{
    return button == MouseButton::Left || button == MouseButton::Right ||
           button == MouseButton::Middle;
}

// Double clicks pair presses on the same window and the same area of it.
uint64_t ClickTarget(uint32_t window, bool client)
{
    // The lowest bit tells client from frame: window 5 gives 11 for its client area and 10 for its
    // frame, so a press on the caption followed by one in the client area never pairs up.
    return (uint64_t(window) << 1) | (client ? 1 : 0);
}

CursorKind CursorForPart(FramePart part)
{
    switch (part) {
    case FramePart::Left:
    case FramePart::Right:
        return CursorKind::SizeLeftRight;
    case FramePart::Top:
    case FramePart::Bottom:
        return CursorKind::SizeUpDown;
    case FramePart::TopLeft:
    case FramePart::BottomRight:
        return CursorKind::SizeTopLeftBottomRight;
    case FramePart::TopRight:
    case FramePart::BottomLeft:
        return CursorKind::SizeTopRightBottomLeft;
    default:
        return CursorKind::Arrow;
    }
}

// Parts other than CloseBox are taken as the zoom box, so callers pass only one of the two boxes.
// The rectangle is worked out anew from the current outer bounds.
ScreenRect CaptionButtonRect(const ManagedWindow& window, FramePart part)
{
    ScreenRect outer = window.OuterBounds();
    return part == FramePart::CloseBox ? window.Layout().CloseBoxRect(outer)
                                       : window.Layout().ZoomBoxRect(outer);
}

} // namespace

void WindowManager::HandleScreenEvent(const ScreenEvent& event)
{
    switch (event.type) {
    case ScreenEvent::Type::PointerMove:
        PointerMoved(event);
        break;
    case ScreenEvent::Type::ButtonDown:
        PointerPressed(event);
        break;
    case ScreenEvent::Type::ButtonUp:
        PointerReleased(event);
        break;
    case ScreenEvent::Type::PointerLeftFrame:
        PointerLeftFrame(event);
        break;
    case ScreenEvent::Type::KeyDown:
    case ScreenEvent::Type::KeyUp:
        KeyChanged(event);
        break;
    case ScreenEvent::Type::FrameReplacing:
        // Client surfaces lying in the frame must be taken out while the old buffer still holds
        // their pixels, because a new buffer starts out cleared.
        MoveSurfacesOutOfFrame();
        break;
    case ScreenEvent::Type::FrameResized:
        FrameResized();
        break;
    case ScreenEvent::Type::FrameCloseRequest:
        if (m_frameClose)
            m_frameClose();
        break;
    }
}

// The list runs from front to back, so the first visible window that claims the point wins. The
// result has a null window when the point is on bare desktop.
WindowManager::Hit WindowManager::HitTest(int32_t x, int32_t y) const
{
    for (auto& window : m_windows) {
        if (!window->IsVisible())
            continue;
        FramePart part = window->Layout().HitTest(window->OuterBounds(), x, y);
        if (part != FramePart::None)
            return {window.get(), part};
    }
    return {};
}

// Takes an id rather than a pointer, since handlers called earlier may have destroyed the window;
// in that case, or without a listener, nothing is sent.
void WindowManager::SendMouse(uint32_t id, WindowMouseEvent::Type type, const ScreenEvent& event,
                              uint16_t extraModifiers)
{
    ManagedWindow* window = Find(id);
    if (!window || !window->Listener())
        return;
    WindowMouseEvent mouse;
    mouse.type = type;
    mouse.time = event.time;
    // Positions are relative to the content area and may lie outside it during capture: with
    // content at (100, 50), an event at (130, 45) arrives as (30, -5).
    mouse.x = event.x - window->ContentBounds().left;
    mouse.y = event.y - window->ContentBounds().top;
    bool withButton = type == WindowMouseEvent::Type::Down || type == WindowMouseEvent::Type::Up;
    mouse.button = withButton ? event.button : MouseButton::NoButton;
    mouse.modifiers =
        (event.modifiers & (Modifier::Control | Modifier::Alt | Modifier::Shift)) | extraModifiers;
    window->Listener()->WindowMouse(mouse);
}

// Makes `over` (a window whose client area holds the pointer, or null) the pointer's window:
// the window left gets Leave, the window entered gets Enter; staying in the same window is a
// Move when sendMove is set.
void WindowManager::TrackPointerWindow(const ScreenEvent& event, ManagedWindow* over, bool sendMove)
{
    uint32_t overId = over ? over->Id() : 0;
    if (overId && overId == m_pointerWindow) {
        if (sendMove)
            SendMouse(overId, WindowMouseEvent::Type::Move, event);
        return;
    }
    // The new window is recorded before Leave goes out, so a handler that runs a nested loop
    // already sees the new state, and the check before Enter can tell whether it changed again.
    uint32_t previous = std::exchange(m_pointerWindow, overId);
    // The cursor is back to the arrow before Enter is sent, so the previous window's choice
    // doesn't carry over and one made while Enter is handled is not overwritten.
    if (overId) {
        m_clientCursor = CursorKind::Arrow;
        ShowCursor(CursorKind::Arrow);
    }
    if (previous)
        SendMouse(previous, WindowMouseEvent::Type::Leave, event);
    // The leave handler may have moved on already (a nested loop, a destroyed window).
    if (overId && m_pointerWindow == overId)
        SendMouse(overId, WindowMouseEvent::Type::Enter, event);
}

void WindowManager::ShowCursor(CursorKind kind)
{
    if (kind == m_shownCursor)
        return;
    m_shownCursor = kind;
    m_screen.SetCursor(kind);
}

void WindowManager::ShowCursorFor(FramePart part)
{
    ShowCursor(part == FramePart::Client ? m_clientCursor : CursorForPart(part));
}

// A drag takes the move first, then the capturing window, and only then the window under the
// pointer. Under capture there is no hit test, so the window gets Move even when the pointer is
// far outside it.
void WindowManager::PointerMoved(const ScreenEvent& event)
{
    if (m_drag.kind != DragKind::None) {
        UpdateDrag(event);
        return;
    }
    if (ManagedWindow* captured = Find(m_capture)) {
        TrackPointerWindow(event, captured, true);
        return;
    }
    Hit hit = HitTest(event.x, event.y);
    ShowCursorFor(hit.part);
    TrackPointerWindow(event, hit.part == FramePart::Client ? hit.window : nullptr, true);
}

void WindowManager::PointerPressed(const ScreenEvent& event)
{
    if (!IsButton(event.button) || m_drag.kind != DragKind::None)
        return;
    // While a window has capture, further presses go to it wherever they land, without raising,
    // activating or closing pop-ups.
    if (ManagedWindow* captured = Find(m_capture)) {
        bool isDouble = m_clicks.Press(ClickTarget(m_capture, true), event.button, event.time,
                                       event.x, event.y);
        SendMouse(captured->Id(), WindowMouseEvent::Type::Down, event,
                  isDouble ? Modifier::DoubleClick : 0);
        return;
    }
    Hit hit = HitTest(event.x, event.y);
    // A press that closes a pop-up does nothing else. Its button is remembered so that the
    // matching release is swallowed too, and the click history is reset so that it can't become
    // the first half of a double click.
    if (DismissPopupsOutside(hit.window)) {
        m_clicks.Reset();
        m_dismissingButton = event.button;
        return;
    }
    // The pop-ups' listeners may have changed the windows.
    hit = HitTest(event.x, event.y);
    if (!hit.window) {
        m_clicks.Reset();
        return;
    }
    ManagedWindow* window = hit.window;
    uint32_t id = window->Id();
    Raise(window);
    Activate(window);

    bool client = hit.part == FramePart::Client;
    // A press may come without a move before it (injected input): enter the window first.
    TrackPointerWindow(event, client ? window : nullptr, false);
    // The Leave and Enter handlers may have destroyed or hidden the window, so the pointer from
    // the hit test is not used past this point; the id is looked up again.
    window = Find(id);
    if (!window || !window->IsVisible())
        return;
    bool isDouble =
        m_clicks.Press(ClickTarget(id, client), event.button, event.time, event.x, event.y);
    if (client) {
        // Capture is set before Down is sent, so a release handled in a nested loop inside the
        // listener still finds its window.
        m_capture = id;
        SendMouse(id, WindowMouseEvent::Type::Down, event, isDouble ? Modifier::DoubleClick : 0);
        return;
    }
    if (event.button != MouseButton::Left)
        return;
    if (hit.part == FramePart::Caption) {
        // Only a window with a zoom box zooms on a double click. Without one, the second press
        // starts a move like the first.
        if (isDouble && window->Layout().hasZoomBox) {
            if (WindowListener* listener = window->Listener())
                listener->WindowZoomRequest();
            return;
        }
        StartDrag(DragKind::Move, window, hit.part, event);
    } else if (hit.part == FramePart::CloseBox || hit.part == FramePart::ZoomBox) {
        StartDrag(DragKind::CaptionButton, window, hit.part, event);
    } else if (IsSizingPart(hit.part)) {
        StartDrag(DragKind::Resize, window, hit.part, event);
    }
}

// Asks the visible pop-ups to close after a press outside them, and returns true if at least one
// of them is then hidden or destroyed. A press on any pop-up leaves them all alone. One that stays
// visible does not count, so the press can still go on to the window beneath the pointer.
bool WindowManager::DismissPopupsOutside(const ManagedWindow* pressed)
{
    if (pressed && pressed->Kind() == WindowKind::Popup)
        return false;
    std::vector<uint32_t> shown;
    for (auto& window : m_windows) {
        if (window->IsVisible() && window->Kind() == WindowKind::Popup)
            shown.push_back(window->Id());
    }
    bool dismissed = false;
    // A listener may hide or destroy any window, so each is looked up again.
    for (uint32_t id : shown) {
        if (ManagedWindow* popup = Find(id); popup && popup->IsVisible() && popup->Listener())
            popup->Listener()->WindowPressedOutside();
        ManagedWindow* after = Find(id);
        dismissed = dismissed || !after || !after->IsVisible();
    }
    return dismissed;
}

void WindowManager::PointerReleased(const ScreenEvent& event)
{
    if (!IsButton(event.button))
        return;
    if (m_drag.kind != DragKind::None) {
        // Only the button that began the drag ends it; releases of other buttons are swallowed
        // meanwhile.
        if (event.button == m_drag.button)
            FinishDrag(event);
        return;
    }
    // The release of a press that closed a pop-up belongs to no window either.
    if (event.button == m_dismissingButton) {
        m_dismissingButton = 0;
        return;
    }
    // Capture is cleared before Up is sent, so a capture or drag begun while the listener runs is
    // kept, and the test after it then leaves the pointer's window alone.
    if (uint32_t captured = std::exchange(m_capture, 0)) {
        SendMouse(captured, WindowMouseEvent::Type::Up, event);
        // Released somewhere else: the pointer's window follows at once.
        if (m_capture || m_drag.kind != DragKind::None)
            return;
        Hit hit = HitTest(event.x, event.y);
        ShowCursorFor(hit.part);
        TrackPointerWindow(event, hit.part == FramePart::Client ? hit.window : nullptr, false);
        return;
    }
    Hit hit = HitTest(event.x, event.y);
    if (hit.part != FramePart::Client)
        return;
    // The id is read first because the handlers called by TrackPointerWindow may destroy the
    // window; SendMouse then finds nothing and stays silent.
    uint32_t id = hit.window->Id();
    TrackPointerWindow(event, hit.window, false);
    SendMouse(id, WindowMouseEvent::Type::Up, event);
}

void WindowManager::PointerLeftFrame(const ScreenEvent& event)
{
    // A captured or dragging pointer may leave the frame without its window getting Leave; the
    // release settles the pointer's window instead.
    if (m_capture || m_drag.kind != DragKind::None)
        return;
    TrackPointerWindow(event, nullptr, false);
}

void WindowManager::KeyChanged(const ScreenEvent& event)
{
    // No window gets keys during a drag. Escape cancels it and other keys are dropped.
    if (m_drag.kind != DragKind::None) {
        if (event.type == ScreenEvent::Type::KeyDown && event.keyCode == KeyCode::Escape)
            CancelDrag();
        return;
    }
    // An open pop-up takes the keys, as a menu does, until it closes.
    ManagedWindow* active = FrontPopup();
    if (!active)
        active = Find(m_active);
    if (!active || !active->Listener())
        return;
    WindowKeyEvent key;
    if (event.type == ScreenEvent::Type::KeyUp)
        key.type = WindowKeyEvent::Type::Up;
    else
        key.type = event.repeat ? WindowKeyEvent::Type::Repeat : WindowKeyEvent::Type::Down;
    key.time = event.time;
    key.character = event.character;
    key.keyCode = event.keyCode;
    // Caps Lock is passed on with keys, whereas SendMouse masks it out.
    key.modifiers = event.modifiers &
                    (Modifier::Control | Modifier::Alt | Modifier::CapsLock | Modifier::Shift);
    active->Listener()->WindowKey(key);
}

// Records where the drag began. UpdateDrag measures from this start rather than from the last
// event, so limits met on the way leave no lasting offset, and CancelDrag can put the old bounds
// back.
void WindowManager::StartDrag(DragKind kind, ManagedWindow* window, FramePart part,
                              const ScreenEvent& event)
{
    m_drag.kind = kind;
    m_drag.window = window->Id();
    m_drag.part = part;
    m_drag.button = event.button;
    m_drag.startX = event.x;
    m_drag.startY = event.y;
    m_drag.startOuter = window->OuterBounds();
    m_drag.pressedInside = true;
    if (kind == DragKind::CaptionButton)
        Damage(CaptionButtonRect(*window, part));
}

// Applies the pointer's position to the drag. For a move begun at (200, 100), a pointer at (230,
// 90) shifts the starting bounds by (30, -10). A caption button only changes between pressed and
// released as the pointer crosses its edge, and is redrawn just then.
void WindowManager::UpdateDrag(const ScreenEvent& event)
{
    ManagedWindow* window = Find(m_drag.window);
    // The window may be destroyed in the middle of a drag; the drag then simply ends.
    if (!window) {
        m_drag = {};
        return;
    }
    if (m_drag.kind == DragKind::CaptionButton) {
        ScreenRect button = CaptionButtonRect(*window, m_drag.part);
        bool inside = button.Contains(event.x, event.y);
        if (inside != m_drag.pressedInside) {
            m_drag.pressedInside = inside;
            Damage(button);
        }
        return;
    }
    // The pointer is held inside the desktop so that a window can never be dragged out of reach.
    ScreenRect desktop = DesktopBounds();
    // On a desktop 1024 wide, x is held to 0 through 1023. The inner max keeps the upper limit
    // from falling below the lower one on an empty desktop, which std::clamp does not allow.
    int32_t x = std::clamp(event.x, desktop.left, std::max(desktop.left, desktop.right - 1));
    int32_t y = std::clamp(event.y, desktop.top, std::max(desktop.top, desktop.bottom - 1));
    int32_t dx = x - m_drag.startX;
    int32_t dy = y - m_drag.startY;
    ScreenRect outer =
        m_drag.kind == DragKind::Move
            ? m_drag.startOuter.Offset(dx, dy)
            : window->Layout().Resize(m_drag.startOuter, m_drag.part, dx, dy, window->Limits());
    // Moving and sizing work on the outer bounds, but the window is placed by its content, so the
    // frame margins are taken off.
    window->SetContentBounds(window->Margins().Shrink(outer));
}

void WindowManager::FinishDrag(const ScreenEvent& event)
{
    // The release may come at a new position, so it is applied first; whether the button counts as
    // pressed is decided by where the pointer is now.
    UpdateDrag(event);
    // The drag is over before any listener runs: the button is composed as released, and a
    // listener may begin a new drag, which the check further down respects.
    Drag drag = std::exchange(m_drag, {});
    if (ManagedWindow* window = Find(drag.window); window && drag.kind == DragKind::CaptionButton) {
        Damage(CaptionButtonRect(*window, drag.part));
        WindowListener* listener = window->Listener();
        if (drag.pressedInside && listener) {
            if (drag.part == FramePart::CloseBox)
                listener->WindowCloseBox(event.time);
            else
                listener->WindowZoomRequest();
        }
    }
    if (m_drag.kind != DragKind::None || m_capture)
        return;
    Hit hit = HitTest(event.x, event.y);
    ShowCursorFor(hit.part);
    TrackPointerWindow(event, hit.part == FramePart::Client ? hit.window : nullptr, false);
}

// Moves and resizes return to the bounds held at the press. A caption button is only redrawn, and
// its listener hears nothing.
void WindowManager::CancelDrag()
{
    Drag drag = std::exchange(m_drag, {});
    ManagedWindow* window = Find(drag.window);
    if (!window)
        return;
    if (drag.kind == DragKind::CaptionButton)
        Damage(CaptionButtonRect(*window, drag.part));
    else
        window->SetContentBounds(window->Margins().Shrink(drag.startOuter));
}

} // namespace platform
