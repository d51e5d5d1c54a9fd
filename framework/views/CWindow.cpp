/*
 * Connects a native window to its root view. Native messages enter through WindowMessageProc and
 * NativeMessage, which checks and copies the payload, then calls the matching handler, and that
 * handler passes the event to the root if there is one. A hit from the tree is posted to the
 * native window, returns as msg_WindowHit, and WindowHit then either posts it to the application
 * or, once WaitForHit has made the window modal, stores it in m_hits for the TakeHit calls.
 * Drawing is driven by invalidated areas that msg_Update collects.
 */
#include "framework/views/CWindow.h"

#include "framework/data/SError.h"
#include "framework/views/CView.h"
#include "framework/window/ApplicationHitProc.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// A hit record from a message payload, or false when the payload is not a whole one.
bool ReadHit(const void* data, uint32_t size, HitRecord& hit)
{
    // The size is bounded on both sides before the copy: at least a full header, so that the
    // record's length can be read, and at most a whole record, so that the copy fits.
    if (!data || size < hitRecordHeaderSize || size > sizeof(HitRecord))
        return false;
    std::memcpy(&hit, data, size);
    // The length the record states must agree with the bytes received, so a truncated or padded
    // hit is refused.
    return HitRecordSize(hit) == size;
}

// Copies the event out, so the payload needs no particular alignment. A longer payload is accepted
// and its tail ignored; a shorter one leaves event untouched.
template <typename Event> bool ReadEvent(const void* data, uint32_t size, Event& event)
{
    if (!data || size < sizeof(Event))
        return false;
    std::memcpy(&event, data, sizeof event);
    return true;
}

} // namespace

CWindow::CWindow(const Rect& bounds, uint16_t kind, uint16_t flags, uint16_t value)
{
    m_native = UWindow::NewWindow(bounds, kind, flags, value);
    UWindow::SetOwner(m_native, this);
    // The context is passed as a CWindow pointer, the exact type WindowMessageProc casts it back
    // to.
    UWindow::SetHandler(m_native, WindowMessageProc, this);
}

CWindow::~CWindow()
{
    // Hits already posted to the application carry this window as their context, so they are
    // flushed before it goes away.
    UApplication::FlushMessages(ApplicationHitProc, this, nullptr);
    // Hits still on their first trip are addressed to this window as well.
    UWindow::SetHandler(m_native, nullptr, nullptr);
    ClearHits();
    UWindow::DisposeWindow(m_native);
    // Once this body ends, virtual calls from the base destructors no longer reach CWindow's
    // overrides, so removing the root there does not invalidate the disposed window.
    m_native = nullptr;
}

uint8_t CWindow::VisibilityState() const
{
    // The root is either focused or hidden; the states in between are not produced here.
    return UWindow::IsVisible(m_native) ? viewState_Focused : viewState_Hidden;
}

void CWindow::InstallView(CView* view)
{
    if (view == View())
        return;
    // The view learns the window's visibility before it is installed. A null view skips this step.
    if (view)
        view->SetState(VisibilityState());
    CSingleViewContainer::InstallView(view);
    UWindow::InvalidateWindow(m_native);
}

void CWindow::RemoveView(CView* view)
{
    if (!view || view != View())
        return;
    CSingleViewContainer::RemoveView(view);
    // Stored hits may point to views in the tree that is leaving, so they are dropped with it.
    ClearHits();
    UWindow::InvalidateWindow(m_native);
}

void CWindow::RefreshView(CView*, const Rect& area)
{
    // The root sits at 0, 0, so its handler coordinates serve directly as window coordinates.
    UWindow::InvalidateWindowRect(m_native, area);
}

void CWindow::HandleHit(CView*, const HitRecord& hit)
{
    // Only the used part of the record is sent, the size ReadHit later checks against.
    UWindow::PostToWindow(m_native, msg_WindowHit, &hit, HitRecordSize(hit), 10);
}

void CWindow::GetViewOrigin(CView*, int32_t& h, int32_t& v)
{
    Rect bounds = UWindow::GetBounds(m_native);
    h = bounds.left;
    v = bounds.top;
}

void CWindow::SetBounds(const Rect& bounds)
{
    UWindow::SetBounds(m_native, bounds);
    // The root gets the size without the position: window bounds of 100, 50, 500, 350 give it 0,
    // 0, 400, 300.
    if (CView* root = View())
        root->SetBounds({0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top});
}

void CWindow::DrawRect(const Rect& area)
{
    CView* root = View();
    if (!root || !UWindow::IsVisible(m_native))
        return;
    GraphicsContext* context = UWindow::BeginDraw(m_native, area);
    try {
        root->Draw(context, area, UWindow::GetDepth(m_native));
    } catch (...) {
        // BeginDraw has to be matched on both ways out: by AbortDraw when the tree throws, by
        // EndDraw otherwise.
        UWindow::AbortDraw(m_native);
        throw;
    }
    UWindow::EndDraw(m_native);
}

void CWindow::MouseDown(const MouseEvent& event)
{
    if (CView* root = View())
        root->MouseDown(event);
}

void CWindow::MouseUp(const MouseEvent& event)
{
    if (CView* root = View())
        root->MouseUp(event);
}

void CWindow::MouseEnter(const MouseEvent& event)
{
    // The arrow is set before the root hears of the entry, so a view can still choose its own
    // cursor afterwards.
    UMouse::SetCursor(Cursor::Arrow);
    if (CView* root = View())
        root->MouseEnter(event);
}

void CWindow::MouseMove(const MouseEvent& event)
{
    if (CView* root = View())
        root->MouseMove(event);
}

void CWindow::MouseLeave(const MouseEvent& event)
{
    if (CView* root = View())
        root->MouseLeave(event);
}

void CWindow::KeyDown(const KeyEvent& event)
{
    if (CView* root = View())
        root->KeyDown(event);
}

void CWindow::KeyUp(const KeyEvent& event)
{
    if (CView* root = View())
        root->KeyUp(event);
}

void CWindow::KeyRepeat(const KeyEvent& event)
{
    if (CView* root = View())
        root->KeyRepeat(event);
}

bool CWindow::AcceptsDrag(const DragEvent& event)
{
    CView* root = View();
    return root && root->AcceptsDrag(event.drag);
}

void CWindow::DragEnter(const DragEvent& event)
{
    // The question is asked once per entry, and the later drag calls go by the stored answer. They
    // test View() again because the root may have been removed meanwhile.
    m_acceptedDrag = AcceptsDrag(event);
    if (m_acceptedDrag)
        View()->DragEnter(event);
}

void CWindow::DragMove(const DragEvent& event)
{
    if (m_acceptedDrag && View())
        View()->DragMove(event);
}

void CWindow::DragLeave(const DragEvent& event)
{
    if (m_acceptedDrag && View())
        View()->DragLeave(event);
}

void CWindow::Drop(const DragEvent& event)
{
    // There is no native drop to confirm or refuse on this platform.
    if (m_acceptedDrag && View())
        View()->Drop(event);
}

void CWindow::CloseBox(const MouseEvent&)
{
    HitRecord hit;
    // No view stands behind this hit, so whoever receives it must allow for a null pointer.
    hit.view = nullptr;
    hit.reference = hitId_Window;
    hit.identifier = hitId_Window;
    hit.type = hit_CloseBox;
    hit.part = 1;
    hit.extra = 0;
    hit.dataLength = 0;
    // Calling WindowHit directly skips the first trip through the queue; a modal window has the
    // hit stored at once.
    WindowHit(hit);
}

void CWindow::Zoom()
{
    // The zoomed placement fills the frame, up to 5000 by 5000 pixels.
    Rect placed;
    UWindow::PositionWindow(m_native, Placement::TopLeft, placed);
    Rect desktop = UWindow::GetFrameClientArea();
    // A margin of 10 is kept at the right and bottom. Placed at 10, 10 in a client area of 1000 by
    // 700, the window ends at 990, 690, since 5010 is beyond both limits.
    placed.right = std::min(desktop.right - 10, placed.left + 5000);
    placed.bottom = std::min(desktop.bottom - 10, placed.top + 5000);
    // A frame too small to leave a positive size keeps the window as it was.
    if (placed.right > placed.left && placed.bottom > placed.top)
        SetBounds(placed);
}

void CWindow::BoundsChanged()
{
    CView* root = View();
    if (!root)
        return;
    Rect bounds = UWindow::GetBounds(m_native);
    root->SetBounds({0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top});
}

void CWindow::VisibilityChanged()
{
    if (CView* root = View())
        root->SetState(VisibilityState());
}

void CWindow::WindowHit(const HitRecord& hit)
{
    if (!m_modal) {
        // The application is handed the payload as a whole record, which it may copy; so the
        // message carries one, its unused data zeroed.
        HitRecord whole;
        std::memcpy(&whole, &hit, HitRecordSize(hit));
        std::memset(whole.data + hit.dataLength, 0, HitRecord::maximumData - hit.dataLength);
        UApplication::PostMessage(msg_Hit, &whole, sizeof whole, 10, ApplicationHitProc, this,
                                  nullptr);
        return;
    }
    // The plain null result is turned into the framework's own out-of-memory error. After
    // ListAppend the list owns the node, until TakeHit or ClearHits deletes it.
    auto* queued = new (std::nothrow) QueuedHit;
    if (!queued)
        ThrowOutOfMemory();
    std::memcpy(&queued->hit, &hit, HitRecordSize(hit));
    ListAppend(m_hits, queued);
}

bool CWindow::TakeHit(HitRecord& hit)
{
    // Hits are appended at the end and taken from the front, so they come out in order of arrival.
    // With none waiting, hit is left unwritten.
    auto* queued = ListPopFront<QueuedHit>(m_hits);
    if (!queued)
        return false;
    std::memcpy(&hit, &queued->hit, HitRecordSize(queued->hit));
    delete queued;
    return true;
}

void CWindow::ClearHits()
{
    while (auto* queued = ListPopFront<QueuedHit>(m_hits))
        delete queued;
}

uint32_t CWindow::TakeHitReference()
{
    HitRecord hit;
    // Taking the reference discards the whole hit, its identifier included. A 0 can also be a real
    // hit's reference, so HasQueuedHits is the way to tell the two apart.
    return TakeHit(hit) ? hit.reference : 0;
}

uint32_t CWindow::TakeHitIdentifier()
{
    HitRecord hit;
    return TakeHit(hit) ? hit.identifier : 0;
}

void CWindow::WaitForHit()
{
    m_modal = true;
    // Quitting ends every modal loop, however deeply they are nested.
    while (!HasQueuedHits() && !UApplication::QuitFlag()) {
        UApplication::ProcessEvents();
        // ProcessEvents may just have queued the awaited hit or set the quit flag. Without this
        // second test the loop would go to sleep in WaitEvent with its answer already there.
        if (HasQueuedHits() || UApplication::QuitFlag())
            break;
        UApplication::WaitEvent();
    }
}

void CWindow::PlaceWindow(int placement)
{
    Rect placed;
    // When no position is found the window stays where it is.
    if (UWindow::PositionWindow(m_native, placement, placed))
        SetBounds(placed);
}

void CWindow::MoveBy(const Point& by)
{
    Rect bounds = UWindow::GetBounds(m_native);
    // Both corners shift alike, so the size holds: 10, 10, 110, 60 moved by 5, -3 becomes 15, 7,
    // 115, 57, and the root is given 0, 0, 100, 50 as before.
    SetBounds({bounds.left + by.h, bounds.top + by.v, bounds.right + by.h, bounds.bottom + by.v});
}

void CWindow::NativeMessage(void*, uint32_t type, const void* data, uint32_t size)
{
    MouseEvent mouse;
    KeyEvent key;
    DragEvent drag;
    HitRecord hit;
    switch (type) {
    case msg_Update:
        // The root's state is matched to the window's visibility before drawing, in case no
        // visibility message has been handled yet.
        if (CView* root = View())
            root->SetState(VisibilityState());
        // Areas are drawn one at a time until none is left, each with its own BeginDraw and
        // EndDraw.
        for (Rect area; UWindow::TakeUpdateRect(m_native, area);)
            DrawRect(area);
        break;
    case msg_KeyDown:
        if (ReadEvent(data, size, key))
            KeyDown(key);
        break;
    case msg_KeyUp:
        if (ReadEvent(data, size, key))
            KeyUp(key);
        break;
    case msg_KeyRepeat:
        if (ReadEvent(data, size, key))
            KeyRepeat(key);
        break;
    case msg_MouseDown:
        if (ReadEvent(data, size, mouse))
            MouseDown(mouse);
        break;
    case msg_MouseUp:
        if (ReadEvent(data, size, mouse))
            MouseUp(mouse);
        break;
    case msg_MouseEnter:
        if (ReadEvent(data, size, mouse))
            MouseEnter(mouse);
        break;
    case msg_MouseMove:
        if (ReadEvent(data, size, mouse))
            MouseMove(mouse);
        break;
    case msg_MouseLeave:
        if (ReadEvent(data, size, mouse))
            MouseLeave(mouse);
        break;
    case msg_DragEnter:
        if (ReadEvent(data, size, drag))
            DragEnter(drag);
        break;
    case msg_DragMove:
        if (ReadEvent(data, size, drag))
            DragMove(drag);
        break;
    case msg_DragLeave:
        if (ReadEvent(data, size, drag))
            DragLeave(drag);
        break;
    case msg_Drop:
        if (ReadEvent(data, size, drag))
            Drop(drag);
        break;
    case msg_CloseBox:
        if (ReadEvent(data, size, mouse))
            CloseBox(mouse);
        break;
    case msg_Zoom:
        Zoom();
        break;
    case msg_BoundsChanged:
        BoundsChanged();
        break;
    case msg_WindowHit:
        // This ends a hit's first trip; a malformed record is dropped here without notice.
        if (ReadHit(data, size, hit))
            WindowHit(hit);
        break;
    case msg_VisibilityChanged:
        VisibilityChanged();
        break;
    default:
        break;
    }
}

void WindowMessageProc(void* context, void* object, uint32_t type, const void* data, uint32_t size)
{
    static_cast<CWindow*>(context)->NativeMessage(object, type, data, size);
}
