#pragma once

#include "framework/graphics/URect.h"
#include "framework/window/UMouse.h"
#include "framework/window/UTimer.h"

class CView;

// Scrolls a view towards the pointer while a selection is dragged beyond the part of it that
// is in sight. Once the pointer has left the view with the button held, no more moves reach
// it, so a repeating timer (the view's, its ticks arriving as the view's Timer calls) goes on
// scrolling at the pace of a held scroll arrow, through the view's handler, until the view
// ends it: the pointer came back, or the button was released.
class DragAutoScroll
{
public:
    explicit DragAutoScroll(CView& view) : m_view(view) {}
    ~DragAutoScroll();

    // The pointer left the view at the event's point, in the view's handler coordinates. The
    // timer starts when that point lies outside the part of the view in sight.
    void Begin(const MouseEvent& event);
    void End();
    bool IsRunning() const;
    bool Owns(UTimerRef timer) const { return timer && timer == m_timer; }
    // For a tick of this timer while it runs: one step towards the pointer where more of the
    // view lies that way. True when the view moved under the pointer; pointer is then where
    // it now lies in the view's handler coordinates, for the view to extend its selection to.
    bool Step(MouseEvent& pointer);

    DragAutoScroll(const DragAutoScroll&) = delete;
    DragAutoScroll& operator=(const DragAutoScroll&) = delete;

private:
    Point PointerInView();

    CView& m_view;
    UTimerRef m_timer = nullptr;
    // In window terms, which scrolling does not change.
    MouseEvent m_pointer{};
};
