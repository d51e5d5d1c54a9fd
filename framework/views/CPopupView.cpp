/*
 * Runs a separate pop-up window that displays the content view. Opening measures the content,
 * places the window against the anchor and then shows it; the window's messages come back through
 * PopupMessageProc and are passed to the content as typed events. Towards the content this class
 * acts as the handler, turning its refreshes into window updates and passing its hits to the outer
 * handler. The content sits at 0, 0 in the window, so its coordinates are also the window's.
 */
#include "framework/views/CPopupView.h"

#include "framework/views/CWindow.h"

#include <algorithm>
#include <cstring>

CPopupView::CPopupView(CViewHandler* handler, const Rect& bounds) : CView(handler, bounds)
{
    m_window = UWindow::NewWindow({0, 0, emptySize, emptySize}, windowKind_Popup, 0, 0);
    UWindow::SetSizeLimits(m_window, minimumSize, minimumSize, 0x7FFF, 0x7FFF);
    UWindow::SetHandler(m_window, PopupMessageProc, this);
}

CPopupView::~CPopupView()
{
    UWindow::DisposeWindow(m_window);
}

void CPopupView::GetAnchorRect(Rect& rect)
{
    rect = Bounds();
}

Rect CPopupView::PlacePopup(int32_t width, int32_t height)
{
    Rect anchor;
    GetAnchorRect(anchor);
    int32_t originH = 0, originV = 0;
    GetOriginInWindow(originH, originV);
    // Below an anchor with left 10 and bottom 30, in a view whose origin is 100, 50, the pop-up
    // starts at 112, 83.
    int32_t left = m_opensToTheRight ? anchor.right + originH + 1 : anchor.left + originH + 2;
    int32_t top = m_opensToTheRight ? anchor.top + originV + 1 : anchor.bottom + originV + 3;
    // A pop-up that would leave the frame is moved back in, unless it is larger than the frame.
    Rect frame = UWindow::GetFrameClientArea();
    // The frame's left edge is applied last, so a pop-up wider than the frame starts there and
    // overflows on the right; the same holds for the top.
    left = std::max(std::min(left, frame.right - width), frame.left);
    top = std::max(std::min(top, frame.bottom - height), frame.top);
    return {left, top, left + width, top + height};
}

void CPopupView::OpenPopup()
{
    CView* content = View();
    int32_t width = emptySize, height = emptySize;
    if (content)
        content->GetFullSize(width, height);
    width = std::max(width, minimumSize);
    height = std::max(height, minimumSize);
    UWindow::SetBounds(m_window, PlacePopup(width, height));
    if (content)
        content->SetBounds({0, 0, width, height});
    UWindow::SetVisibility(m_window, windowVisibility_ShowOnTop);
    // The content is fetched again in case showing the window has changed it.
    if (CView* shown = View())
        shown->SetState(uint8_t(UWindow::GetState(m_window)));
}

void CPopupView::ClosePopup()
{
    UWindow::SetVisibility(m_window, windowVisibility_Hidden);
    if (CView* content = View())
        content->SetState(viewState_Hidden);
}

void CPopupView::RefreshView(CView*, const Rect& area)
{
    UWindow::InvalidateWindowRect(m_window, area);
}

// The pop-up is hidden before the hit goes on, so the handler can open something else without this
// call closing it afterwards.
void CPopupView::HandleHit(CView*, const HitRecord& hit)
{
    ClosePopup();
    if (CViewHandler* handler = Handler())
        handler->HandleHit(hit.view, hit);
}

void CPopupView::GetViewOrigin(CView*, int32_t& h, int32_t& v)
{
    Rect bounds = UWindow::GetBounds(m_window);
    h = bounds.left;
    v = bounds.top;
}

void CPopupView::DrawPopup()
{
    Rect area;
    // Each pending rectangle is taken and drawn in turn until none is left; without content, the
    // drawing is still begun and ended.
    while (UWindow::TakeUpdateRect(m_window, area)) {
        GraphicsContext* context = UWindow::BeginDraw(m_window, area);
        try {
            if (CView* content = View())
                content->Draw(context, area, UWindow::GetDepth(m_window));
        } catch (...) {
            // A drawing that was begun must be closed on the exception path too.
            UWindow::AbortDraw(m_window);
            throw;
        }
        UWindow::EndDraw(m_window);
    }
}

namespace {

// The payload as an event record, when it is one.
template <typename Event> bool ReadEvent(const void* payload, uint32_t size, Event& event)
{
    if (!payload || size < sizeof event)
        return false;
    std::memcpy(&event, payload, sizeof event);
    return true;
}

void DeliverMouse(CView& content, uint32_t type, const MouseEvent& event)
{
    switch (type) {
    case msg_MouseDown:
        content.MouseDown(event);
        break;
    case msg_MouseUp:
        content.MouseUp(event);
        break;
    case msg_MouseEnter:
        content.MouseEnter(event);
        break;
    case msg_MouseLeave:
        content.MouseLeave(event);
        break;
    case msg_MouseMove:
        content.MouseMove(event);
        break;
    }
}

void DeliverDrag(CView& content, uint32_t type, const DragEvent& event)
{
    switch (type) {
    case msg_DragEnter:
        content.DragEnter(event);
        break;
    case msg_DragMove:
        content.DragMove(event);
        break;
    case msg_DragLeave:
        content.DragLeave(event);
        break;
    case msg_Drop:
        content.Drop(event);
        break;
    }
}

} // namespace

void CPopupView::HandlePopupMessage(uint32_t type, const void* payload, uint32_t size)
{
    // The update is taken even without content, so that later ones still arrive.
    if (type == msg_Update) {
        DrawPopup();
        return;
    }
    CView* content = View();
    if (!content)
        return;
    MouseEvent mouse;
    KeyEvent key;
    DragEvent drag;
    if (type == msg_PopupDismissed)
        ClosePopup();
    else if (type >= msg_MouseDown && type <= msg_MouseMove && ReadEvent(payload, size, mouse))
        DeliverMouse(*content, type, mouse);
    else if (type == msg_KeyDown && ReadEvent(payload, size, key))
        content->KeyDown(key);
    else if (type == msg_KeyUp && ReadEvent(payload, size, key))
        content->KeyUp(key);
    else if (type == msg_KeyRepeat && ReadEvent(payload, size, key))
        content->KeyRepeat(key);
    else if (ReadEvent(payload, size, drag))
        DeliverDrag(*content, type, drag);
}

// context must be the CPopupView pointer itself: the class has two bases, and a pointer to one of
// them may hold a different address.
void PopupMessageProc(void* context, void*, uint32_t type, const void* data, uint32_t size)
{
    static_cast<CPopupView*>(context)->HandlePopupMessage(type, data, size);
}
