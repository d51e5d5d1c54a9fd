// The tabs and the framed pane area.
#include "framework/graphics/UGraphicsFont.h"
#include "framework/graphics/UGraphicsFontDrawing.h"
#include "framework/views/CTabbedView.h"
#include "framework/views/ChildDrawing.h"
#include "framework/views/ViewRects.h"

#include <algorithm>

namespace {

constexpr Colour paneFace = Colours::Grey(13); // 0xDDDD
constexpr Colour activeShadow{0xAAAA, 0xAAAA, 0xAAAA};
constexpr Colour inactiveShadow = Colours::Grey(11); // 0xBBBB
constexpr uint32_t boldStyle = 1;

// One-pixel lines and dots as filled rectangles: every end is drawn.
void Fill(GraphicsContext* context, int32_t left, int32_t top, int32_t right, int32_t bottom,
          const Colour& colour)
{
    UGraphics::SetColour(context, colour);
    UGraphics::FillRectangle(context, {left, top, right, bottom});
}

void Dot(GraphicsContext* context, int32_t h, int32_t v, const Colour& colour)
{
    Fill(context, h, v, h + 1, v + 1, colour);
}

} // namespace

// Draws the tab from its face outwards, with the light and shadow edges laid beside the face and
// the title last. No line is drawn along the bottom, which leaves DrawPaneFrame to close the tab
// off or open it into the pane.
void CTabbedView::DrawTab(GraphicsContext* context, const Rect& rect, const char* title,
                          int32_t length, const Colour& outline, const Colour& face,
                          const Colour& light, const Colour& shadow, const Colour& text)
{
    int32_t l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    Fill(context, l + 3, t + 3, r - 3, b, face);
    // The outline: both sides, the top, and the two cut corners.
    Fill(context, l, t + 3, l + 1, b, outline);
    Fill(context, r - 1, t + 3, r, b, outline);
    Fill(context, l + 3, t, r - 3, t + 1, outline);
    // Each corner is a diagonal of three dots. For a tab from 0 to 50 with its top at 0 they lie
    // at (2,1), (1,2), (0,3) and (47,1), (48,2), (49,3), joining the top line to the sides.
    for (int32_t step = 1; step <= 3; ++step) {
        Dot(context, l + 3 - step, t + step, outline);
        Dot(context, r - 4 + step, t + step, outline);
    }
    Fill(context, l + 1, t + 3, l + 2, b, light);
    Fill(context, l + 2, t + 2, l + 3, b, light);
    Fill(context, l + 3, t + 1, r - 5, t + 3, light);
    Dot(context, l + 3, t + 3, light);
    Fill(context, r - 2, t + 3, r - 1, b, shadow);
    Fill(context, r - 3, t + 2, r - 2, b, shadow);
    Fill(context, r - 5, t + 1, r - 3, t + 3, shadow);
    Dot(context, r - 4, t + 3, shadow);
    UGraphics::SetColour(context, text);
    UGraphics::DrawTextInRect(context, rect, title, length,
                              textFlag_Centre | textFlag_VerticalCentre);
}

// Active refers to the look of the whole view, not to the current tab. The current tab is passed
// as highlighted, and a pressed tab gets the same colours.
void CTabbedView::DrawActiveTab(GraphicsContext* context, const Rect& rect, const char* title,
                                int32_t length, bool highlighted)
{
    if (highlighted)
        DrawTab(context, rect, title, length, Colours::Black, paneFace, Colours::White,
                activeShadow, Colours::Black);
    else
        DrawTab(context, rect, title, length, Colours::Grey(3), Colours::Grey(12),
                Colours::Grey(14), Colours::Grey(9), Colours::Black);
}

void CTabbedView::DrawInactiveTab(GraphicsContext* context, const Rect& rect, const char* title,
                                  int32_t length, bool highlighted)
{
    // Highlighting changes only the light edge here; outline and title share one grey.
    DrawTab(context, rect, title, length, Colours::Grey(7), Colours::Grey(11),
            highlighted ? Colours::White : Colours::Grey(14), Colours::Grey(13), Colours::Grey(7));
}

void CTabbedView::DrawTabAt(GraphicsContext* context, uint16_t index, bool highlighted)
{
    Rect rect;
    GetTabRect(index, rect);
    // Tab indexes count from 1 and the vector from 0, so index must be between 1 and the tab
    // count.
    const std::string& title = m_tabs[index - 1].title;
    UGraphics::SetTextStyle(context, m_tabFont);
    if (index == m_current)
        UGraphics::SetFontStyle(context, boldStyle);
    if (m_inactiveLook)
        DrawInactiveTab(context, rect, title.data(), int32_t(title.size()), highlighted);
    else
        DrawActiveTab(context, rect, title.data(), int32_t(title.size()), highlighted);
}

// Draws one black pixel and two shaded ones on each side, which together fill frameWidth. The
// order matters: the gap under the current tab is painted over the white top edge's neighbouring
// outline row at the end.
void CTabbedView::DrawPaneFrame(GraphicsContext* context)
{
    const Rect& bounds = Bounds();
    int32_t l = bounds.left, r = bounds.right, b = bounds.bottom;
    int32_t t = bounds.top + m_tabHeight;
    const Colour& shadow = m_inactiveLook ? inactiveShadow : activeShadow;
    Fill(context, l, t, l + 1, b, Colours::Black);
    Fill(context, r - 1, t, r, b, Colours::Black);
    Fill(context, l, b - 1, r, b, Colours::Black);
    // The top outline stops under the current tab, which opens into the pane.
    int32_t gapLeft = r, gapRight = r;
    // Without a current tab both gap ends stay at the right edge, so the first top line below
    // spans the full width.
    if (m_current) {
        gapLeft = TabLeft(m_current);
        gapRight = TabRight(m_current);
    }
    // For a view from 0 to 200 and a current tab from 40 to 90, the line covers 0 to 41 and 89 to
    // 200. Clamping keeps it within the view when a tab reaches beyond the edge.
    Fill(context, l, t, std::clamp(gapLeft + 1, l, r), t + 1, Colours::Black);
    Fill(context, std::clamp(gapRight - 1, l, r), t, r, t + 1, Colours::Black);
    Fill(context, l + 1, t + 1, r - 1, t + 3, Colours::White);
    Fill(context, l + 1, t + 1, l + 3, b - 1, Colours::White);
    Fill(context, r - 3, t + 3, r - 1, b - 1, shadow);
    Fill(context, l + 3, b - 3, r - 1, b - 1, shadow);
    if (m_current) {
        // Carries the tab's own edges down through the outline row. For a tab from 40 to 90 the
        // face fills 41 to 89, then white covers 41 to 43 and shadow 87 to 89, the same columns
        // DrawTab uses.
        Fill(context, gapLeft + 1, t, gapRight - 1, t + 1, paneFace);
        Fill(context, gapLeft + 1, t, gapLeft + 3, t + 1, Colours::White);
        Fill(context, gapRight - 3, t, gapRight - 1, t + 1, shadow);
    }
}

void CTabbedView::Draw(GraphicsContext* context, const Rect& update, int16_t depth)
{
    Rect pane = PaneArea();
    UGraphics::SetColour(context, paneFace);
    UGraphics::FillRectangle(context, pane);
    for (uint16_t index = 1; index <= m_tabs.size(); ++index) {
        Rect rect;
        GetTabRect(index, rect);
        // The current tab is left for last: neighbours share a pixel column, and its outline has
        // to win there.
        if (index != m_current && UGraphics::RectsIntersect(rect, update))
            DrawTabAt(context, index, index == m_pressedTab);
    }
    if (m_current)
        DrawTabAt(context, m_current, true);
    // The frame follows the tabs and needs the current tab's position for its gap; the pane view
    // is drawn after both.
    DrawPaneFrame(context);
    CView* current = CurrentPane();
    Rect visible;
    if (!current || !current->IsVisible() || !UGraphics::IntersectRect(update, pane, visible))
        return;
    Point origin = PaneOrigin();
    ChildDrawing drawing(context, origin);
    // Moves the visible part into the pane's own coordinates and then limits it to the pane's
    // bounds. With an origin of (3, 23), a corner at (10, 30) becomes (7, 7). A pane that does not
    // meet the update area is not drawn.
    Rect local = OffsetRectBy(visible, -origin.h, -origin.v), area;
    if (UGraphics::IntersectRect(current->Bounds(), local, area))
        drawing.DrawChild(current, area, depth);
}
