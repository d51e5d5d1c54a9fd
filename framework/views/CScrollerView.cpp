#include "framework/views/CScrollerView.h"

#include "framework/views/ContainerResize.h"
#include "framework/views/ViewRects.h"

#include <algorithm>

CScrollerView::CScrollerView(CViewHandler* handler, const Rect& bounds, uint16_t options,
                             uint16_t margin)
    : CView(handler, bounds), m_options(options), m_margin(margin)
{
}

CScrollerView::~CScrollerView()
{
    UTimer::Dispose(m_timer);
}

// The sunken frame wins if both frame options are set. A focusable view with a sunken frame is
// inset by 2 + 1 = 3, unless the focus frame is turned off.
int32_t CScrollerView::FrameInset() const
{
    int32_t inset = 0;
    if (m_options & scroller_SunkenFrame)
        inset = 2;
    else if (m_options & scroller_PlainFrame)
        inset = 1;
    if (IsFocusable() && !(m_options & scroller_NoFocusFrame))
        ++inset;
    return inset;
}

void CScrollerView::LayoutScroller()
{
    const Rect& b = Bounds();
    const int32_t e = FrameInset();
    const int32_t g = e + m_margin;
    const int32_t f = HasFrame() ? 1 : 0;
    const int32_t bar = scrollBarSize;
    const bool horizontal = m_options & scroller_HorizontalBar;
    const bool vertical = m_options & scroller_VerticalBar;

    Rect oldView = m_viewArea;
    m_viewArea = {b.left + g, b.top + g, b.right - g, b.bottom - g};
    m_horizontalBar = {};
    m_verticalBar = {};
    if (vertical) {
        m_viewArea.right = b.right - g + f - bar;
        m_verticalBar = {b.right + f - e - bar, b.top + e - f, b.right + f - e,
                         horizontal ? b.bottom - e - 14 : b.bottom + f - e};
    }
    if (horizontal) {
        m_viewArea.bottom = b.bottom - g + f - bar;
        m_horizontalBar = {b.left + e - f, b.bottom + f - e - bar,
                           vertical ? b.right - e - 14 : b.right + f - e, b.bottom + f - e};
    }

    int32_t width = 0, height = 0;
    if (CView* content = View()) {
        width = RectWidth(content->Bounds());
        height = RectHeight(content->Bounds());
    }
    int32_t left = m_viewArea.left, top = m_viewArea.top;
    if (m_content != Rect{}) {
        left = m_viewArea.left + m_content.left - oldView.left;
        top = m_viewArea.top + m_content.top - oldView.top;
    }
    m_content = {left, top, left + width, top + height};
    m_layoutValid = true;
    // The view area may have a new size, and with it the maxima.
    m_rangesValid = false;
}

// A 250-pixel content in a 100-pixel viewport has a maximum of 150, and its value is how far its
// top lies above the viewport's. The maximum is negative for content that is smaller, so
// scrollable must be checked before it is used.
void CScrollerView::ComputeScrollRanges()
{
    const int32_t viewWidth = RectWidth(m_viewArea), viewHeight = RectHeight(m_viewArea);
    const int32_t contentWidth = RectWidth(m_content), contentHeight = RectHeight(m_content);
    m_vertical.maximum = contentHeight - viewHeight;
    m_vertical.value = m_viewArea.top - m_content.top;
    m_vertical.scrollable = viewHeight < contentHeight;
    m_horizontal.maximum = contentWidth - viewWidth;
    m_horizontal.value = m_viewArea.left - m_content.left;
    m_horizontal.scrollable = viewWidth < contentWidth;
    m_rangesValid = true;
}

void CScrollerView::EnsureLayout()
{
    if (!m_layoutValid)
        LayoutScroller();
}

void CScrollerView::EnsureRanges()
{
    if (m_rangesValid)
        return;
    EnsureLayout();
    ComputeScrollRanges();
    // An axis that has nothing to scroll is brought back to 0. ComputeScrollRanges has already
    // marked the ranges valid, so the EnsureRanges call inside ScrollTo returns at once instead of
    // recursing.
    if (!m_vertical.scrollable)
        ScrollTo(m_horizontal.value, 0);
    if (!m_horizontal.scrollable)
        ScrollTo(0, m_vertical.value);
}

void CScrollerView::InvalidateLayout()
{
    m_layoutValid = false;
    m_rangesValid = false;
}

bool CScrollerView::ScrollTo(int32_t h, int32_t v)
{
    EnsureRanges();
    auto clamp = [](int32_t value, const Axis& axis) {
        if (!axis.scrollable)
            return 0;
        // The unsigned comparison turns a negative value into a very large one, so -1 means the
        // end: with a maximum of 150 it gives 150. UpdateBars relies on this.
        return int32_t(std::min(uint32_t(value), uint32_t(axis.maximum)));
    };
    const int32_t width = RectWidth(m_content), height = RectHeight(m_content);
    int32_t left = std::min(m_viewArea.left - clamp(h, m_horizontal), m_viewArea.left);
    int32_t top = std::min(m_viewArea.top - clamp(v, m_vertical), m_viewArea.top);
    Rect moved{left, top, left + width, top + height};
    // Returning here when nothing moves also ends the mutual calls between ScrollTo and
    // UpdateBars.
    if (moved == m_content)
        return false;
    m_content = moved;
    m_rangesValid = false;
    Refresh(m_viewArea);
    UpdateBars();
    return true;
}

void CScrollerView::UpdateBars()
{
    // The old axes are copied before the recomputation overwrites them, so that only bars whose
    // state differs are refreshed.
    const Axis oldHorizontal = m_horizontal, oldVertical = m_vertical;
    EnsureLayout();
    ComputeScrollRanges();
    Rect changed;
    if (!(m_vertical == oldVertical))
        UGraphics::UnionRect(changed, m_verticalBar);
    if (!(m_horizontal == oldHorizontal))
        UGraphics::UnionRect(changed, m_horizontalBar);
    if (!UGraphics::IsEmptyRect(changed))
        Refresh(changed);
    // Content that has shrunk is pulled back, so no empty space shows after its end.
    if (m_content.bottom < m_viewArea.bottom)
        ScrollTo(m_horizontal.value, -1);
    // If a 300-pixel content scrolled by 200 shrinks to 250 in a 100-pixel viewport, its end lies
    // at 50; scrolling to -1 sets the value to 150 and the ends meet.
    if (m_content.right < m_viewArea.right)
        ScrollTo(-1, m_vertical.value);
}

void CScrollerView::SetScrollerOptions(uint16_t options)
{
    if (options == m_options)
        return;
    m_options = options;
    InvalidateLayout();
    Refresh(Bounds());
}

void CScrollerView::SetMargin(uint16_t margin)
{
    if (margin == m_margin)
        return;
    m_margin = margin;
    m_layoutValid = false;
    Refresh(Bounds());
}

int32_t CScrollerView::ViewAreaWidth()
{
    return RectWidth(ViewArea());
}

int32_t CScrollerView::ViewAreaHeight()
{
    return RectHeight(ViewArea());
}

const Rect& CScrollerView::ViewArea()
{
    EnsureLayout();
    return m_viewArea;
}

// Reading this can scroll the content and cause a refresh, since EnsureRanges resets an axis that
// no longer scrolls. The same goes for the value and maximum getters.
const Rect& CScrollerView::ContentRect()
{
    EnsureRanges();
    return m_content;
}

int32_t CScrollerView::HorizontalValue()
{
    EnsureRanges();
    return m_horizontal.value;
}

int32_t CScrollerView::VerticalValue()
{
    EnsureRanges();
    return m_vertical.value;
}

int32_t CScrollerView::HorizontalMaximum()
{
    EnsureRanges();
    return m_horizontal.maximum;
}

int32_t CScrollerView::VerticalMaximum()
{
    EnsureRanges();
    return m_vertical.maximum;
}

const Rect& CScrollerView::HorizontalBar()
{
    EnsureLayout();
    return m_horizontalBar;
}

const Rect& CScrollerView::VerticalBar()
{
    EnsureLayout();
    return m_verticalBar;
}

bool CScrollerView::SetBounds(const Rect& bounds)
{
    const Rect old = Bounds();
    if (!CView::SetBounds(bounds))
        return false;
    InvalidateLayout();
    const bool resized =
        RectWidth(old) != RectWidth(bounds) || RectHeight(old) != RectHeight(bounds);
    CView* content = View();
    if (content && resized) {
        uint8_t flags = content->sizingFlags;
        Rect r = FollowResize(content->Bounds(), flags, old, bounds);
        if (flags & sizing_HeightFollowsContent)
            r.bottom = r.top + content->GetFullHeight();
        if (flags & sizing_WidthFollowsContent)
            r.right = r.left + content->GetFullWidth();
        // The content's bounds change reaches ViewBoundsChanged, which updates the bars.
        if (content->SetBounds(r))
            return true;
    }
    UpdateBars();
    return true;
}

bool CScrollerView::SetVisible(bool shown)
{
    if (!shown) {
        // The pointer is cleared so the destructor does not dispose of the same timer again.
        // Dropping the pressed parts means the scroller comes back with no part held down.
        UTimer::Dispose(m_timer);
        m_timer = nullptr;
        m_horizontal.pressedPart = scrollPart_None;
        m_vertical.pressedPart = scrollPart_None;
    }
    return CView::SetVisible(shown);
}

bool CScrollerView::SetEnabled(bool enabled)
{
    bool changed = CView::SetEnabled(enabled);
    if (CView* content = View())
        content->SetEnabled(enabled);
    UpdateInactiveLook();
    return changed;
}

void CScrollerView::SetFocusable(bool focusable)
{
    if (focusable == IsFocusable())
        return;
    // Focusability is part of the frame inset, so the viewport and bars have to be laid out again.
    CView::SetFocusable(focusable);
    InvalidateLayout();
    Refresh(Bounds());
}

bool CScrollerView::SetState(uint8_t state)
{
    bool changed = CView::SetState(state);
    if (CView* content = View())
        content->SetState(state);
    UpdateInactiveLook();
    return changed;
}

// Compares the look that the current state calls for with the one last recorded, so repeated state
// changes cause no extra refresh. A change of the focus frame refreshes the whole view, which
// includes the bars; otherwise only the bars that can scroll are refreshed.
void CScrollerView::UpdateInactiveLook()
{
    const bool inactive = !IsEnabled() || State() == viewState_Inactive;
    const bool focusFrame = !inactive && IsFocusable() && State() == viewState_Focused &&
                            (m_options & scroller_SunkenFrame) &&
                            !(m_options & scroller_NoFocusFrame);
    const bool lookChanged = inactive != m_inactiveLook;
    const bool frameChanged = focusFrame != m_focusFrameShown;
    m_inactiveLook = inactive;
    m_focusFrameShown = focusFrame;
    if (frameChanged) {
        Refresh(Bounds());
    } else if (lookChanged) {
        EnsureRanges();
        if (m_vertical.scrollable)
            Refresh(m_verticalBar);
        if (m_horizontal.scrollable)
            Refresh(m_horizontalBar);
    }
}

void CScrollerView::InstallView(CView* view)
{
    if (view == View())
        return;
    // The new content takes on the scroller's state before it is installed.
    if (view)
        view->SetState(State());
    CSingleViewContainer::InstallView(view);
    InvalidateLayout();
    Refresh(Bounds());
}

void CScrollerView::RemoveView(CView* view)
{
    if (view != View())
        return;
    CSingleViewContainer::RemoveView(view);
    InvalidateLayout();
    Refresh(Bounds());
}

void CScrollerView::ViewBoundsChanged(CView* view, const Rect&)
{
    if (view != View())
        return;
    // The content's size is read during layout, so the cached layout must be dropped before the
    // bars are updated.
    InvalidateLayout();
    UpdateBars();
}

void CScrollerView::RefreshView(CView* view, const Rect& area)
{
    if (view != View())
        return;
    // ContentToHandler uses the content rectangle as it stands, so the layout has to be current
    // first. The area is then clipped, and content scrolled out of view causes no refresh.
    EnsureLayout();
    Rect visible;
    if (UGraphics::IntersectRect(ContentToHandler(area), m_viewArea, visible))
        Refresh(visible);
}

void CScrollerView::HandleHit(CView*, const HitRecord& hit)
{
    // The hit keeps the view that raised it, so the outer handler sees the original source and not
    // the scroller.
    if (CViewHandler* handler = Handler())
        handler->HandleHit(hit.view, hit);
}

void CScrollerView::GetViewOrigin(CView*, int32_t& h, int32_t& v)
{
    // The ranges are settled first because doing so can move the content, and its origin includes
    // the scroll offset.
    EnsureRanges();
    GetOriginInWindow(h, v);
    h += m_content.left;
    v += m_content.top;
}

// Gives the visible part in the content's coordinates: a viewport top of 2 with the content at -48
// gives 2 + 48 = 50.
void CScrollerView::GetViewBounds(CView*, Rect& bounds)
{
    EnsureRanges();
    bounds = OffsetRectBy(m_viewArea, -m_content.left, -m_content.top);
}

Rect CScrollerView::ContentToHandler(const Rect& rect) const
{
    return OffsetRectBy(rect, m_content.left, m_content.top);
}
