#include "framework/views/CView.h"

#include "framework/data/Debug.h"
#include "framework/data/SError.h"
#include "framework/views/CViewHandler.h"
#include "framework/views/ViewRects.h"
#include "framework/window/UApplication.h"

#include <cstring>

CView::CView(CViewHandler* handler, const Rect& bounds) : m_bounds(bounds)
{
    if (handler) {
        // m_handler is still null while InstallView runs, so a Refresh or Hit made during it goes
        // nowhere. When called from this constructor, virtual calls on the view also reach only
        // CView's own versions.
        handler->InstallView(this);
        m_handler = handler;
    }
}

CView::~CView()
{
    // Queued timer messages carry this view as their context, and ViewTimerProc would call Timer
    // on a destroyed object if they stayed.
    if (UApplication::HasQueuedMessages())
        UApplication::FlushMessages(ViewTimerProc, this, nullptr);
    if (m_handler)
        m_handler->RemoveView(this);
}

void CView::ChangeFlag(uint16_t flag, bool set)
{
    m_flags = set ? m_flags | flag : m_flags & ~flag;
}

uint16_t CView::ButtonFlag(uint16_t button)
{
    switch (button) {
    case button_Left:
        return flag_Left;
    case button_Right:
        return flag_Right;
    case button_Middle:
        return flag_Middle;
    // An unknown button yields no bits, so ChangeFlag leaves the flags as they were.
    default:
        return 0;
    }
}

void CView::SetHandler(CViewHandler* handler)
{
    if (handler == m_handler)
        return;
    if (m_handler) {
        // The redraw has to be asked for while the old handler is still set, as Refresh does
        // nothing without one.
        Refresh(m_bounds);
        m_handler->RemoveView(this);
        m_handler = nullptr;
    }
    if (handler) {
        handler->InstallView(this);
        m_handler = handler;
        Refresh(m_bounds);
    }
}

bool CView::SetBounds(const Rect& bounds)
{
    if (bounds == m_bounds)
        return false;
    Rect old = m_bounds;
    Rect touched = old;
    UGraphics::UnionRect(touched, bounds);
    m_bounds = bounds;
    try {
        Refresh(touched);
        if (m_handler)
            m_handler->ViewBoundsChanged(this, bounds);
    } catch (...) {
        // If the redraw or the handler's notice throws, the view goes back to its former bounds
        // before the error travels on.
        m_bounds = old;
        throw;
    }
    return true;
}

bool CView::SetVisible(bool shown)
{
    if (shown == IsVisible())
        return false;
    bool old = IsVisible();
    // Visible for the moment, so that the refresh of the area is not suppressed.
    ChangeFlag(flag_Visible, true);
    try {
        Refresh(m_bounds);
        // The flag still reads visible here even when the view is being hidden, so a handler must
        // go by the shown argument, not IsVisible.
        if (m_handler)
            m_handler->ViewVisibilityChanged(this, shown);
    } catch (...) {
        ChangeFlag(flag_Visible, old);
        throw;
    }
    ChangeFlag(flag_Visible, shown);
    return true;
}

bool CView::SetEnabled(bool enabled)
{
    // Only the flag changes here; a subclass that looks different when disabled redraws itself on
    // a true result.
    bool changed = enabled != IsEnabled();
    ChangeFlag(flag_Enabled, enabled);
    return changed;
}

void CView::SetFocusable(bool focusable)
{
    ChangeFlag(flag_Focusable, focusable);
}

void CView::Draw(GraphicsContext*, const Rect&, int16_t)
{
}

void CView::MouseDown(const MouseEvent& event)
{
    ChangeFlag(ButtonFlag(event.button), true);
}

void CView::MouseUp(const MouseEvent& event)
{
    ChangeFlag(ButtonFlag(event.button), false);
}

void CView::MouseEnter(const MouseEvent&)
{
    ChangeFlag(flag_MouseInside, true);
}

void CView::MouseMove(const MouseEvent&)
{
}

void CView::MouseLeave(const MouseEvent&)
{
    ChangeFlag(flag_MouseInside, false);
}

void CView::KeyDown(const KeyEvent&)
{
}

void CView::KeyUp(const KeyEvent&)
{
}

void CView::KeyRepeat(const KeyEvent&)
{
}

bool CView::AcceptsDrag(void*)
{
    return false;
}

bool CView::DrawsOwnDragHighlight(void*)
{
    return false;
}

void CView::DragEnter(const DragEvent&)
{
    ChangeFlag(flag_DragInside, true);
}

void CView::DragMove(const DragEvent&)
{
}

void CView::DragLeave(const DragEvent&)
{
    ChangeFlag(flag_DragInside, false);
}

bool CView::Drop(const DragEvent&)
{
    return false;
}

void CView::Timer(UTimerRef)
{
}

void CView::GetFullSize(int32_t& width, int32_t& height)
{
    width = GetFullWidth();
    height = GetFullHeight();
}

int32_t CView::GetFullHeight()
{
    return RectHeight(m_bounds);
}

int32_t CView::GetFullWidth()
{
    return RectWidth(m_bounds);
}

bool CView::SetState(uint8_t state)
{
    bool changed = state != m_state;
    m_state = state;
    return changed;
}

void CView::SetChanged(bool changed)
{
    ChangeFlag(flag_Changed, changed);
}

bool CView::IsPointInside(const Point& point)
{
    // Right and bottom edges are outside: with left 10 and right 20, h 10 is inside and h 20 is
    // not, so views side by side never share a point.
    return point.h >= m_bounds.left && point.h < m_bounds.right && point.v >= m_bounds.top &&
           point.v < m_bounds.bottom;
}

void CView::GetBounds(Rect& bounds)
{
    bounds = m_bounds;
}

void CView::Refresh(const Rect& area)
{
    if (!m_handler || !IsVisible() || m_state == viewState_Hidden)
        return;
    Rect visible;
    // The request is clipped to the view, and an area wholly outside it sends nothing.
    if (UGraphics::IntersectRect(area, m_bounds, visible))
        m_handler->RefreshView(this, visible);
}

void CView::Hit(uint32_t type, uint32_t part, uint32_t extra, const void* data, uint32_t length)
{
    if (!m_handler)
        return;
    // The limit is checked even when data is null; a length equal to the maximum still passes.
    if (length > HitRecord::maximumData) {
        DebugMessage<QB_DEBUG_VIEWS>("CView - hit data cannot exceed 256 bytes");
        ThrowMissingObject();
    }
    HitRecord hit;
    hit.view = this;
    hit.reference = reference;
    hit.identifier = identifier;
    hit.type = type;
    hit.part = part;
    hit.extra = extra;
    // Without data the record carries none, whatever the length: it would be uninitialised.
    hit.dataLength = uint16_t(data ? length : 0);
    if (data && length)
        std::memcpy(hit.data, data, length);
    m_handler->HandleHit(this, hit);
}

void CView::SizeToFull()
{
    int32_t width, height;
    GetFullSize(width, height);
    // The top left corner stays put. With the default full size, bounds of 5, 5, 25, 15 give 20 by
    // 10 and the same rectangle again, so CView::SetBounds returns without a redraw.
    SetBounds({m_bounds.left, m_bounds.top, m_bounds.left + width, m_bounds.top + height});
}

void CView::SizeToFullHeight()
{
    SetBounds({m_bounds.left, m_bounds.top, m_bounds.right, m_bounds.top + GetFullHeight()});
}

void CView::SizeToFullWidth()
{
    SetBounds({m_bounds.left, m_bounds.top, m_bounds.left + GetFullWidth(), m_bounds.bottom});
}

void CView::GetOriginInWindow(int32_t& h, int32_t& v)
{
    if (m_handler) {
        m_handler->GetViewOrigin(this, h, v);
    } else {
        h = 0;
        v = 0;
    }
}

void CView::RevealRect(const Rect& rect, uint32_t flags)
{
    if (m_handler)
        m_handler->RevealViewRect(rect, flags);
}

void ViewTimerProc(void* context, void* object, uint32_t, const void*, uint32_t)
{
    // The context must have been a CView pointer when it became void, since the cast back cannot
    // adjust for another base.
    static_cast<CView*>(context)->Timer(static_cast<UTimerRef>(object));
}
