// The scroller's mouse, keys, repeat timer, reveal requests and drags.

#include "framework/views/CScrollerView.h"

#include "framework/views/ViewRects.h"

#include <algorithm>

// Undoes the origin shift used in Draw: with m_content.top at -38, a press at v 50 becomes 88 in
// the content. The caller's event stays unchanged because a copy is moved.
MouseEvent CScrollerView::ToContent(const MouseEvent& event) const
{
    MouseEvent moved = event;
    moved.h -= m_content.left;
    moved.v -= m_content.top;
    return moved;
}

DragEvent CScrollerView::ToContent(const DragEvent& event) const
{
    DragEvent moved = event;
    moved.h -= m_content.left;
    moved.v -= m_content.top;
    return moved;
}

// One timer, created at the first press that needs it, serves both bars and is restarted with the
// period of the pressed part.
void CScrollerView::StartRepeat(uint32_t period)
{
    if (!m_timer)
        m_timer = UTimer::NewStopped(ViewTimerProc, this);
    UTimer::Start(m_timer, period, true);
}

// The sum is held at 0 because ScrollTo takes a negative value as the maximum: from 10, a step of
// -16 would give -6 and jump to the far end. Overshoot at the other end is left to ScrollTo.
void CScrollerView::ScrollBy(bool vertical, int32_t delta)
{
    if (vertical)
        ScrollTo(m_horizontal.value, std::max(m_vertical.value + delta, 0));
    else
        ScrollTo(std::max(m_horizontal.value + delta, 0), m_vertical.value);
}

// A page is the visible extent along the axis. Parts other than TrackBefore page forward, so
// callers pass track parts only.
void CScrollerView::ScrollPage(bool vertical, int16_t part)
{
    int32_t page = vertical ? RectHeight(m_viewArea) : RectWidth(m_viewArea);
    ScrollBy(vertical, part == scrollPart_TrackBefore ? -page : page);
}

// Returns true when the press belongs to this bar, which stops MouseDown from trying the other
// one. It needs current ranges, because it tests against the cached bar rectangle.
bool CScrollerView::PressBar(bool vertical, Point point)
{
    const Rect& bar = vertical ? m_verticalBar : m_horizontalBar;
    Axis& axis = vertical ? m_vertical : m_horizontal;
    const uint16_t option = vertical ? scroller_VerticalBar : scroller_HorizontalBar;
    if (!(m_options & option) || !axis.scrollable || !UGraphics::PointInRect(bar, point))
        return false;
    const int16_t part = UGraphics::ScrollBarHitTest(bar, BarState(vertical), point);
    // A part that is already down counts as handled, without a second step or a timer restart.
    if (part == axis.pressedPart)
        return true;
    // Set before scrolling, since DrawBar shows the pressed part from it and Timer picks its
    // action from it.
    axis.pressedPart = part;
    switch (part) {
    case scrollPart_FirstArrow:
    // The extra arrows pair crosswise: ExtraLastArrow steps back like FirstArrow, and
    // ExtraFirstArrow steps forward like LastArrow. Timer must keep the same pairing.
    case scrollPart_ExtraLastArrow:
        ScrollBy(vertical, -arrowStep);
        break;
    case scrollPart_LastArrow:
    case scrollPart_ExtraFirstArrow:
        ScrollBy(vertical, arrowStep);
        break;
    case scrollPart_Thumb:
        // Remembers where the thumb was grabbed, so that MouseMove can work out the value relative
        // to that point.
        m_grabOffset = UGraphics::ScrollBarThumbOffset(bar, BarState(vertical), point);
        break;
    default:
        break;
    }
    Refresh(UGraphics::ScrollBarPartRect(bar, BarState(vertical), part));
    // Relies on the arrow parts having consecutive numbers from FirstArrow to ExtraFirstArrow.
    if (part >= scrollPart_FirstArrow && part <= scrollPart_ExtraFirstArrow) {
        StartRepeat(arrowRepeatMilliseconds);
    } else if (part == scrollPart_TrackBefore || part == scrollPart_TrackAfter) {
        // A press on the track doesn't scroll yet. The page comes from the first timer tick or, if
        // the button is released before that, from ReleaseBar; this flag tells the two apart so
        // that a short click pages exactly once.
        m_pageScrolled = false;
        StartRepeat(pageRepeatMilliseconds);
    }
    return true;
}

void CScrollerView::ReleaseBar(bool vertical)
{
    Axis& axis = vertical ? m_vertical : m_horizontal;
    const int16_t part = axis.pressedPart;
    // A thumb drag starts no timer, so there is none to stop.
    if (m_timer && part != scrollPart_Thumb)
        UTimer::Stop(m_timer);
    if ((part == scrollPart_TrackBefore || part == scrollPart_TrackAfter) && !m_pageScrolled)
        ScrollPage(vertical, part);
    const Rect& bar = vertical ? m_verticalBar : m_horizontalBar;
    // The part rectangle is computed after the possible page scroll, so it matches the new value.
    Refresh(UGraphics::ScrollBarPartRect(bar, BarState(vertical), part));
    axis.pressedPart = scrollPart_None;
}

void CScrollerView::MouseDown(const MouseEvent& event)
{
    CView::MouseDown(event);
    if (!IsEnabled() || !IsLive())
        return;
    EnsureRanges();
    const Point point{event.h, event.v};
    // The content gets presses inside the view area only; presses on the margin, frame or bars
    // stay with the scroller.
    if (UGraphics::PointInRect(m_viewArea, point)) {
        if (CView* content = View())
            content->MouseDown(ToContent(event));
        return;
    }
    if (!PressBar(true, point))
        PressBar(false, point);
}

void CScrollerView::Timer(UTimerRef timer)
{
    // With the pointer outside or the button up, the tick is skipped but the timer keeps running,
    // so scrolling resumes when the pointer returns. ReleaseBar is what stops it.
    if (timer != m_timer || !IsMouseInside() || !IsButtonDown())
        return;
    EnsureRanges();
    const bool vertical = m_vertical.pressedPart != scrollPart_None;
    const int16_t part = vertical ? m_vertical.pressedPart : m_horizontal.pressedPart;
    switch (part) {
    case scrollPart_FirstArrow:
    case scrollPart_ExtraLastArrow:
        // Repeats move 32 units against 16 for the first press; at one tick per 25 ms that is
        // about 1280 units a second.
        ScrollBy(vertical, -arrowRepeatStep);
        break;
    case scrollPart_LastArrow:
    case scrollPart_ExtraFirstArrow:
        ScrollBy(vertical, arrowRepeatStep);
        break;
    case scrollPart_TrackBefore:
    case scrollPart_TrackAfter:
        ScrollPage(vertical, part);
        m_pageScrolled = true;
        break;
    default:
        break;
    }
}

void CScrollerView::MouseMove(const MouseEvent& event)
{
    if (!IsEnabled() || !IsLive())
        return;
    EnsureRanges();
    const Point point{event.h, event.v};
    // A thumb drag takes the moves for itself, even over the view area, so the content sees none
    // until the release.
    if (m_vertical.pressedPart == scrollPart_Thumb) {
        ScrollTo(m_horizontal.value, int32_t(UGraphics::ScrollBarValueForThumb(
                                         m_verticalBar, BarState(true), point, m_grabOffset)));
        return;
    }
    if (m_horizontal.pressedPart == scrollPart_Thumb) {
        ScrollTo(int32_t(UGraphics::ScrollBarValueForThumb(m_horizontalBar, BarState(false), point,
                                                           m_grabOffset)),
                 m_vertical.value);
        return;
    }
    CView* content = View();
    if (!content)
        return;
    // The content fills only part of the scroller, so its enter and leave events are made here
    // from its own inside state and the pointer's position.
    if (UGraphics::PointInRect(m_viewArea, point)) {
        if (content->IsMouseInside())
            content->MouseMove(ToContent(event));
        else
            content->MouseEnter(ToContent(event));
    } else if (content->IsMouseInside()) {
        content->MouseLeave(ToContent(event));
    }
}

void CScrollerView::MouseEnter(const MouseEvent& event)
{
    CView::MouseEnter(event);
    // The move passes the entry on to the content if the pointer is already over the view area.
    MouseMove(event);
}

// Unlike MouseDown, this doesn't check for an enabled view, so a bar or content pressed before the
// scroller was disabled still gets its release.
void CScrollerView::MouseUp(const MouseEvent& event)
{
    CView::MouseUp(event);
    EnsureRanges();
    if (m_vertical.pressedPart != scrollPart_None)
        ReleaseBar(true);
    else if (m_horizontal.pressedPart != scrollPart_None)
        ReleaseBar(false);
    CView* content = View();
    // Sent wherever the pointer is now, as long as the content still holds the button; otherwise a
    // press dragged out of the view area would stay down.
    if (content && content->IsButtonDown())
        content->MouseUp(ToContent(event));
}

void CScrollerView::MouseLeave(const MouseEvent& event)
{
    CView::MouseLeave(event);
    CView* content = View();
    if (content && content->IsMouseInside())
        content->MouseLeave(ToContent(event));
}

void CScrollerView::KeyDown(const KeyEvent& event)
{
    EnsureRanges();
    const int32_t page = RectHeight(m_viewArea);
    switch (event.keyCode) {
    case KeyCode::Home:
        ScrollTo(m_horizontal.value, 0);
        break;
    case KeyCode::End:
        // -1 stands for the maximum, which makes this a jump to the end.
        ScrollTo(m_horizontal.value, -1);
        break;
    case KeyCode::PageUp:
        // Held at 0, because a negative result would scroll to the end instead of the start.
        ScrollTo(m_horizontal.value, std::max(m_vertical.value - page, 0));
        break;
    case KeyCode::PageDown:
        ScrollTo(m_horizontal.value, std::max(m_vertical.value + page, 0));
        break;
    default:
        if (CView* content = View()) {
            if (event.modifiers & modifier_Repeat)
                content->KeyRepeat(event);
            else
                content->KeyDown(event);
        }
        break;
    }
}

// Marks a copy as a repeat and sends it through KeyDown, so held scrolling keys keep scrolling and
// other keys reach the content's KeyRepeat.
void CScrollerView::KeyRepeat(const KeyEvent& event)
{
    KeyEvent repeat = event;
    repeat.modifiers |= modifier_Repeat;
    KeyDown(repeat);
}

void CScrollerView::KeyUp(const KeyEvent& event)
{
    switch (event.keyCode) {
    case KeyCode::Home:
    case KeyCode::End:
    case KeyCode::PageUp:
    case KeyCode::PageDown:
        // KeyDown kept these keys for scrolling, so the content must not get a release without a
        // press.
        return;
    default:
        if (CView* content = View())
            content->KeyUp(event);
    }
}

// AlignRect finds where the rectangle should sit in the visible part, and the distance from the
// visible edge gives the new scroll value. If 100 to 200 is visible and a rectangle at 250 is
// placed at 180, the value becomes 250 - (180 - 100) = 170.
void CScrollerView::RevealViewRect(const Rect& rect, uint32_t flags)
{
    EnsureRanges();
    const Rect visible = OffsetRectBy(m_viewArea, -m_content.left, -m_content.top);
    if ((flags & reveal_OnlyWhenHidden) && rect.left >= visible.left && rect.top >= visible.top &&
        rect.right <= visible.right && rect.bottom <= visible.bottom)
        return;
    Rect placed = rect;
    UGraphics::AlignRect(placed, flags | align_InsideHorizontally | align_InsideVertically,
                         visible);
    const int32_t h = rect.left - (placed.left - visible.left);
    const int32_t v = rect.top - (placed.top - visible.top);
    // A rectangle near the start can give a negative value, which ScrollTo would take as the
    // maximum.
    ScrollTo(std::max(h, 0), std::max(v, 0));
}

bool CScrollerView::AcceptsDrag(void* drag)
{
    CView* content = View();
    return content && content->AcceptsDrag(drag);
}

void CScrollerView::DragEnter(const DragEvent& event)
{
    CView::DragEnter(event);
    CView* content = View();
    if (!content)
        return;
    content->DragEnter(ToContent(event));
    if (!content->DrawsOwnDragHighlight(event.drag)) {
        // Draw reads this flag. The scroller supplies the highlight just for content that doesn't
        // draw its own.
        ChangeFlag(flag_DragHighlight, true);
        Refresh(Bounds());
    }
}

void CScrollerView::DragMove(const DragEvent& event)
{
    if (CView* content = View())
        content->DragMove(ToContent(event));
}

void CScrollerView::DragLeave(const DragEvent& event)
{
    CView::DragLeave(event);
    if (CView* content = View())
        content->DragLeave(ToContent(event));
    // Tests the flag instead of asking the content again, so what DragEnter switched on is
    // switched off.
    if (HasFlag(flag_DragHighlight)) {
        ChangeFlag(flag_DragHighlight, false);
        Refresh(Bounds());
    }
}

bool CScrollerView::Drop(const DragEvent& event)
{
    CView* content = View();
    bool accepted = content && content->Drop(ToContent(event));
    // The highlight goes whether or not the content took the drop.
    if (HasFlag(flag_DragHighlight)) {
        ChangeFlag(flag_DragHighlight, false);
        Refresh(Bounds());
    }
    return accepted;
}
