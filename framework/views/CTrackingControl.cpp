/*
 * Keeps two flags, highlighted and dimmed, in step with the mouse, the enabled flag and the window
 * state. Mouse handlers call CView first so its button flags are current, then change the
 * highlight and ask for a redraw. A release reaches Released only while the highlight is on.
 */
#include "framework/views/CTrackingControl.h"

CTrackingControl::CTrackingControl(CViewHandler* handler, const Rect& bounds)
    : CView(handler, bounds)
{
}

bool CTrackingControl::UpdateDimmed()
{
    bool dimmed = !IsEnabled() || State() == viewState_Inactive;
    // A move from Active to Focused, for example, leaves dimmed alone, so it reports true without
    // a redraw.
    if (dimmed == m_dimmed)
        return true;
    m_dimmed = dimmed;
    if (dimmed) {
        m_highlighted = false;
        BecameDimmed();
    }
    Refresh(Bounds());
    return true;
}

bool CTrackingControl::SetEnabled(bool enabled)
{
    if (!CView::SetEnabled(enabled))
        return false;
    return UpdateDimmed();
}

bool CTrackingControl::SetState(uint8_t state)
{
    if (!CView::SetState(state))
        return false;
    return UpdateDimmed();
}

void CTrackingControl::RefreshHighlight()
{
    Refresh(Bounds());
}

void CTrackingControl::MouseDown(const MouseEvent& event)
{
    CView::MouseDown(event);
    if (!CanBePressed())
        return;
    PressStarted();
    m_highlighted = true;
    RefreshHighlight();
}

void CTrackingControl::MouseLeave(const MouseEvent& event)
{
    CView::MouseLeave(event);
    if (!m_highlighted)
        return;
    m_highlighted = false;
    RefreshHighlight();
}

void CTrackingControl::MouseEnter(const MouseEvent& event)
{
    CView::MouseEnter(event);
    // MouseLeave keeps the held button's flag, which lets a returning pointer restore the
    // highlight.
    if (m_highlighted || !IsButtonDown() || !CanBePressed())
        return;
    m_highlighted = true;
    RefreshHighlight();
}

void CTrackingControl::MouseUp(const MouseEvent& event)
{
    CView::MouseUp(event);
    if (!m_highlighted)
        return;
    m_highlighted = false;
    RefreshHighlight();
    Released(event);
}
