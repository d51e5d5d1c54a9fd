// Choosing tabs with the mouse, and passing events on to the current pane.
#include "framework/views/CTabbedView.h"
#include "framework/views/ViewRects.h"

#include <utility>

MouseEvent CTabbedView::ToPaneSpace(const MouseEvent& event) const
{
    // The event is copied, so the caller's stays in this view's coordinates. With the pane origin
    // at (3, 23), a point at (20, 40) becomes (17, 17).
    Point origin = PaneOrigin();
    MouseEvent moved = event;
    moved.h -= origin.h;
    moved.v -= origin.v;
    return moved;
}

DragEvent CTabbedView::ToPaneSpace(const DragEvent& event) const
{
    Point origin = PaneOrigin();
    DragEvent moved = event;
    moved.h -= origin.h;
    moved.v -= origin.v;
    return moved;
}

void CTabbedView::TrackPanePointer(const MouseEvent& event)
{
    CView* pane = CurrentPane();
    if (!pane)
        return;
    MouseEvent moved = ToPaneSpace(event);
    // Comparing the point with what the pane believes picks the event: an enter precedes moves, a
    // leave follows when the pointer goes out, and nothing is sent while it stays outside.
    bool inside = pane->IsPointInside({moved.h, moved.v});
    if (inside && pane->IsMouseInside())
        pane->MouseMove(moved);
    else if (inside)
        pane->MouseEnter(moved);
    else if (pane->IsMouseInside())
        pane->MouseLeave(moved);
}

void CTabbedView::MouseDown(const MouseEvent& event)
{
    CView::MouseDown(event);
    m_pressStartTab = 0;
    RefreshTab(std::exchange(m_pressedTab, 0));
    uint16_t tab = FindTab({event.h, event.v}, nullptr);
    if (tab && tab != m_current) {
        m_pressStartTab = m_pressedTab = tab;
        RefreshTab(tab);
        return;
    }
    CView* pane = CurrentPane();
    if (tab || !pane || !UGraphics::PointInRect(PaneArea(), {event.h, event.v}))
        return;
    MouseEvent moved = ToPaneSpace(event);
    if (!pane->IsPointInside({moved.h, moved.v}))
        return;
    if (!pane->IsMouseInside())
        pane->MouseEnter(moved);
    pane->MouseDown(moved);
}

void CTabbedView::MouseMove(const MouseEvent& event)
{
    if (IsButtonDown() && m_pressStartTab) {
        // Only the tab the press began on can look pressed; sliding onto a neighbour does not
        // transfer the press.
        bool over = FindTab({event.h, event.v}, nullptr) == m_pressStartTab;
        uint16_t pressed = over ? m_pressStartTab : 0;
        if (pressed != m_pressedTab) {
            // Both the old and the new tab are redrawn. One of them is 0, which RefreshTab
            // ignores.
            RefreshTab(m_pressedTab);
            m_pressedTab = pressed;
            RefreshTab(m_pressedTab);
        }
    }
    TrackPanePointer(event);
}

void CTabbedView::MouseEnter(const MouseEvent& event)
{
    CView::MouseEnter(event);
    // Coming back with the button still held can thus show the tab as pressed again.
    MouseMove(event);
}

void CTabbedView::MouseUp(const MouseEvent& event)
{
    CView::MouseUp(event);
    CView* pane = CurrentPane();
    // Cleared before anything else, so every way out below ends the press.
    uint16_t started = std::exchange(m_pressStartTab, 0);
    if (started) {
        // The release point is tested as well as the last tracked state: pressing tab 3 and
        // releasing over tab 2 selects nothing.
        bool chosen = m_pressedTab == started && FindTab({event.h, event.v}, nullptr) == started;
        uint16_t pressed = std::exchange(m_pressedTab, 0);
        if (!chosen) {
            RefreshTab(pressed);
            return;
        }
        // The outgoing pane must get its release and leave now; after SelectTab, CurrentPane names
        // another one and these would never arrive.
        if (pane) {
            MouseEvent moved = ToPaneSpace(event);
            if (pane->IsButtonDown())
                pane->MouseUp(moved);
            if (pane->IsMouseInside())
                pane->MouseLeave(moved);
        }
        SelectTab(started);
        return;
    }
    // No test of the point: a pane that took the press gets the release even outside its area.
    if (pane && pane->IsButtonDown())
        pane->MouseUp(ToPaneSpace(event));
}

void CTabbedView::MouseLeave(const MouseEvent& event)
{
    CView::MouseLeave(event);
    // Only the pressed look ends here. m_pressStartTab is kept, so the press can resume when the
    // pointer returns.
    RefreshTab(std::exchange(m_pressedTab, 0));
    CView* pane = CurrentPane();
    if (pane && pane->IsMouseInside())
        pane->MouseLeave(ToPaneSpace(event));
}

void CTabbedView::KeyDown(const KeyEvent& event)
{
    // Keys go straight to the current pane, and are dropped when there is none.
    if (CView* pane = CurrentPane())
        pane->KeyDown(event);
}

void CTabbedView::KeyUp(const KeyEvent& event)
{
    if (CView* pane = CurrentPane())
        pane->KeyUp(event);
}

void CTabbedView::KeyRepeat(const KeyEvent& event)
{
    if (CView* pane = CurrentPane())
        pane->KeyRepeat(event);
}

bool CTabbedView::AcceptsDrag(void* drag)
{
    CView* pane = CurrentPane();
    return pane && pane->AcceptsDrag(drag);
}

void CTabbedView::DragEnter(const DragEvent& event)
{
    CView::DragEnter(event);
    // The point isn't tested against the pane area, so a drag over the tabs reaches the pane with
    // a negative position: (5, 5) becomes (2, -18) with the origin at (3, 23).
    if (CView* pane = CurrentPane())
        pane->DragEnter(ToPaneSpace(event));
}

void CTabbedView::DragMove(const DragEvent& event)
{
    if (CView* pane = CurrentPane())
        pane->DragMove(ToPaneSpace(event));
}

void CTabbedView::DragLeave(const DragEvent& event)
{
    CView::DragLeave(event);
    if (CView* pane = CurrentPane())
        pane->DragLeave(ToPaneSpace(event));
}

bool CTabbedView::Drop(const DragEvent& event)
{
    CView* pane = CurrentPane();
    // Without a pane the drop is declined, matching AcceptsDrag.
    return pane && pane->Drop(ToPaneSpace(event));
}
