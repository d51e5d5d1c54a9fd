#pragma once

#include "framework/views/CView.h"

// What buttons, icon buttons and check boxes share: a press highlights the control, leaving
// it with the button held unhighlights it and coming back highlights it again, and a release
// while highlighted activates it. Disabled controls, and controls of an inactive window, draw
// dimmed and cannot be pressed.
class CTrackingControl : public CView
{
public:
    CTrackingControl(CViewHandler* handler, const Rect& bounds);

    bool SetEnabled(bool enabled) override;
    bool SetState(uint8_t state) override;
    void MouseDown(const MouseEvent& event) override;
    void MouseUp(const MouseEvent& event) override;
    void MouseEnter(const MouseEvent& event) override;
    void MouseLeave(const MouseEvent& event) override;

    bool IsHighlighted() const { return m_highlighted; }
    bool IsDimmed() const { return m_dimmed; }

protected:
    // Redraws what the highlight changes (the whole control unless overridden).
    virtual void RefreshHighlight();
    // A release with the control highlighted; the highlight is already off.
    virtual void Released(const MouseEvent& event) = 0;
    // A press is about to highlight the control.
    virtual void PressStarted() {}
    // The control has just become dimmed.
    virtual void BecameDimmed() {}

private:
    bool CanBePressed() const { return IsEnabled() && IsLive(); }
    bool UpdateDimmed();

    bool m_highlighted = false;
    bool m_dimmed = false;
};
