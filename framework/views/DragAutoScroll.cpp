/*
 * Keeps the last pointer position in window coordinates and scrolls the view beneath it on timer
 * ticks. Begin stores the position and starts the timer, Step turns one tick into one scroll and
 * reports where the pointer now lies in the view, and End stops the timer but keeps it for the
 * next Begin. Begin and Step do nothing while the view has no handler.
 */
#include "framework/views/DragAutoScroll.h"

#include "framework/views/CScrollerView.h"
#include "framework/views/CViewHandler.h"
#include "framework/views/ViewRects.h"

namespace {

constexpr uint32_t reveal_KeepInside = align_InsideHorizontally | align_InsideVertically;

// -1, 0 or +1: which way the pointer lies beyond the visible span [first, last), counting
// only a way in which the view goes on beyond it.
int32_t Direction(int32_t pointer, int32_t visibleFirst, int32_t visibleLast, int32_t viewFirst,
                  int32_t viewLast)
{
    // With 0 to 100 in sight of a view spanning 0 to 300, a pointer at 120 gives 1, but one at -5
    // gives 0 because nothing lies before 0.
    if (pointer < visibleFirst && viewFirst < visibleFirst)
        return -1;
    if (pointer >= visibleLast && viewLast > visibleLast)
        return 1;
    return 0;
}

} // namespace

DragAutoScroll::~DragAutoScroll()
{
    UTimer::Dispose(m_timer);
}

Point DragAutoScroll::PointerInView()
{
    int32_t h = 0, v = 0;
    m_view.GetOriginInWindow(h, v);
    return {m_pointer.h - h, m_pointer.v - v};
}

void DragAutoScroll::Begin(const MouseEvent& event)
{
    CViewHandler* handler = m_view.Handler();
    if (!handler)
        return;
    int32_t h = 0, v = 0;
    m_view.GetOriginInWindow(h, v);
    m_pointer = event;
    // PointerInView subtracts the view's current origin again, so the stored point stays valid
    // while scrolling changes that origin.
    m_pointer.h += h;
    m_pointer.v += v;
    Rect visible;
    handler->GetViewBounds(&m_view, visible);
    if (UGraphics::PointInRect(visible, {event.h, event.v}))
        return;
    if (!m_timer)
        m_timer = UTimer::NewStopped(ViewTimerProc, &m_view);
    UTimer::Start(m_timer, CScrollerView::arrowRepeatMilliseconds, true);
}

void DragAutoScroll::End()
{
    if (m_timer)
        UTimer::Stop(m_timer);
}

bool DragAutoScroll::IsRunning() const
{
    return m_timer && UTimer::IsRunning(m_timer);
}

bool DragAutoScroll::Step(MouseEvent& pointer)
{
    // A tick queued before the timer stopped may still arrive.
    CViewHandler* handler = m_view.Handler();
    if (!handler || !IsRunning())
        return false;
    Rect visible;
    handler->GetViewBounds(&m_view, visible);
    const Rect& bounds = m_view.Bounds();
    const Point before = PointerInView();
    const int32_t step = CScrollerView::arrowRepeatStep;
    const int32_t dh =
        step * Direction(before.h, visible.left, visible.right, bounds.left, bounds.right);
    const int32_t dv =
        step * Direction(before.v, visible.top, visible.bottom, bounds.top, bounds.bottom);
    if (!dh && !dv)
        return false;
    m_view.RevealRect(OffsetRectBy(visible, dh, dv), reveal_KeepInside);
    const Point after = PointerInView();
    // The same position as before means nothing scrolled, so the caller has no new point to extend
    // to.
    if (after.h == before.h && after.v == before.v)
        return false;
    pointer = m_pointer;
    pointer.h = after.h;
    pointer.v = after.v;
    return true;
}
