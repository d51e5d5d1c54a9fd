// Drawing the scroller: its background, the content through the view area, the frame and the
// bars.

#include "framework/views/CScrollerView.h"

#include "framework/graphics/UControlLookPanels.h"
#include "framework/graphics/UControlLookScrollBars.h"
#include "framework/graphics/UGraphicsRegion.h"
#include "framework/views/ViewRects.h"

#include <algorithm>

// Packs one axis for the scroll bar drawing and hit testing calls. Negative values become 0 before
// the casts, since -1 as uint32_t would read as 4294967295. It reads the cached rectangles as they
// are, so callers run EnsureRanges first.
ScrollState CScrollerView::BarState(bool vertical)
{
    const Axis& axis = vertical ? m_vertical : m_horizontal;
    ScrollState state;
    state.value = uint32_t(std::max(axis.value, 0));
    state.maximum = uint32_t(std::max(axis.maximum, 0));
    state.visible = uint32_t(vertical ? RectHeight(m_viewArea) : RectWidth(m_viewArea));
    state.total = uint32_t(vertical ? RectHeight(m_content) : RectWidth(m_content));
    return state;
}

void CScrollerView::DrawBar(GraphicsContext* context, const Rect& update, bool vertical)
{
    const Rect& bar = vertical ? m_verticalBar : m_horizontalBar;
    const Axis& axis = vertical ? m_vertical : m_horizontal;
    if (!UGraphics::RectsIntersect(bar, update))
        return;
    ScrollState state = BarState(vertical);
    // A bar with nothing to scroll keeps its place and is drawn inactive, without a pressed part.
    if (!axis.scrollable || m_inactiveLook)
        UGraphics::DrawScrollBarInactive(context, bar, state);
    else
        UGraphics::DrawScrollBar(context, bar, state, axis.pressedPart);
}

void CScrollerView::Draw(GraphicsContext* context, const Rect& update, int16_t depth)
{
    // Ranges and layout are settled before the cached rectangles are read below.
    EnsureRanges();
    if (!(m_options & scroller_NoBackground) && HasFrame()) {
        Rect field = m_viewArea;
        // A negative inset grows the rectangle, so the fill also covers the margin: with a margin
        // of 4, a view area from 10 to 110 is filled from 6 to 114.
        UGraphics::InsetRect(field, -int32_t(m_margin), -int32_t(m_margin));
        Rect fill;
        if (UGraphics::IntersectRect(field, update, fill)) {
            UGraphics::SetColour(context, m_background);
            UGraphics::FillRectangle(context, fill);
        }
    }
    if (CView* content = View()) {
        Region* savedClip = UGraphics::NewRegion();
        UGraphics::GetClipRegion(context, savedClip);
        Point savedOrigin = UGraphics::GetOrigin(context);
        Rect visible;
        if (UGraphics::IntersectRect(update, m_viewArea, visible)) {
            // The clip stays where the view area is on the device while the origin moves.
            UGraphics::IntersectClip(context, m_viewArea);
            // Moves the origin so that the content's 0,0 falls on the corner of m_content. With
            // m_content.top at -38, an update starting at 2 reaches the content as 40.
            UGraphics::SetOrigin(context,
                                 {savedOrigin.h + m_content.left, savedOrigin.v + m_content.top});
            try {
                // The content receives the whole update rectangle, not its visible part; the clip
                // set above keeps the drawing inside the view area.
                content->Draw(context, OffsetRectBy(update, -m_content.left, -m_content.top),
                              depth);
            } catch (...) {
                // A throwing content must not leave the shared context shifted or clipped. The
                // origin goes back first, so the saved clip is restored under the origin it was
                // read with.
                UGraphics::SetOrigin(context, savedOrigin);
                UGraphics::ClipToRegion(context, savedClip);
                UGraphics::DisposeRegion(savedClip);
                throw;
            }
            UGraphics::SetOrigin(context, savedOrigin);
            UGraphics::ClipToRegion(context, savedClip);
        }
        UGraphics::DisposeRegion(savedClip);
    }
    // Drawn after the content so that the highlight lies on top of it.
    if (HasFlag(flag_DragHighlight)) {
        Rect field = m_viewArea;
        UGraphics::InsetRect(field, -int32_t(m_margin), -int32_t(m_margin));
        UGraphics::FrameDropTarget(context, field);
    }
    const Rect& b = Bounds();
    // An update wholly inside the view area can't touch the frame or the bars, so a plain content
    // refresh ends here.
    if (update.left >= m_viewArea.left && update.top >= m_viewArea.top &&
        update.right <= m_viewArea.right && update.bottom <= m_viewArea.bottom)
        return;
    const bool inset = IsFocusable() && !(m_options & scroller_NoFocusFrame);
    if (m_options & scroller_SunkenFrame) {
        UGraphics::DrawFieldFrame(context, b, nullptr, !IsEnabled(), inset, m_focusFrameShown);
    } else if (m_options & scroller_PlainFrame) {
        // The plain frame moves in by one pixel to leave room for the focus frame. If both frame
        // options are set, the sunken one wins.
        Rect frame = b;
        if (inset)
            UGraphics::InsetRect(frame, 1, 1);
        UGraphics::SetColour(context, Colours::Black);
        UGraphics::SetPenSize(context, 1);
        UGraphics::FrameRectangle(context, frame);
    }
    if (m_options & scroller_VerticalBar)
        DrawBar(context, update, true);
    if (m_options & scroller_HorizontalBar)
        DrawBar(context, update, false);
}
