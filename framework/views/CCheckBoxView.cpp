/*
 * Draws and operates a titled box with a mark, either alone or as one of a linked group. Released
 * decides the new value, SetValue stores it, flags the change and repaints the mark, and Hit then
 * reports it. Setting a value from code takes the same path without the report.
 */
#include "framework/views/CCheckBoxView.h"

#include "framework/graphics/UControlLook.h"
#include "framework/graphics/UGraphicsFont.h"

CCheckBoxView::CCheckBoxView(CViewHandler* handler, const Rect& bounds)
    : CTrackingControl(handler, bounds)
{
}

void CCheckBoxView::SetTitle(const void* title, uint32_t length)
{
    m_title.SetText(title, length);
    Refresh(Bounds());
}

void CCheckBoxView::SetFont(TextStyle* font)
{
    m_title.SetFont(font);
    Refresh(Bounds());
}

void CCheckBoxView::SetStyle(uint8_t style)
{
    if (style == m_style)
        return;
    m_style = style;
    RefreshMark();
}

void CCheckBoxView::SetValue(uint8_t value)
{
    if (value == m_value)
        return;
    m_value = value;
    SetChanged(true);
    RefreshMark();
}

Rect CCheckBoxView::MarkRect() const
{
    const Rect& bounds = Bounds();
    // Centres the mark vertically: bounds from 10 to 30 have their middle at 20, and half of
    // markSize is taken off that.
    int32_t top = bounds.top + (bounds.bottom - bounds.top) / 2 - markSize / 2;
    return {bounds.left + 2, top, bounds.left + 2 + markSize, top + markSize};
}

void CCheckBoxView::RefreshMark()
{
    Refresh(MarkRect());
}

void CCheckBoxView::RefreshHighlight()
{
    RefreshMark();
}

void CCheckBoxView::Released(const MouseEvent& event)
{
    if (groupLink) {
        if (m_value != 0)
            return;
        // Follows the links until they come back here or end. In a ring of A, B and C, releasing B
        // clears C and A before B is set, and only B reports. In a chain ending in null, boxes
        // ahead of this one would not be reached.
        for (CCheckBoxView* box = groupLink; box && box != this; box = box->groupLink)
            box->SetValue(0);
        SetValue(1);
        Hit(hit_ValueChanged, 1, 0);
        return;
    }
    if (toggles && IsPointInside({event.h, event.v})) {
        // Any nonzero value counts as on, so 2 also turns to 0.
        SetValue(m_value == 0 ? 1 : 0);
        Hit(hit_ValueChanged, 1, 0);
    }
}

void CCheckBoxView::Draw(GraphicsContext* context, const Rect&, int16_t)
{
    if (m_title.Font())
        UGraphics::SetTextStyle(context, m_title.Font());
    std::string_view title = m_title.Text();
    ButtonState look{int16_t(m_style), int16_t(m_value != 0), title.data(), int32_t(title.size())};
    if (IsDimmed())
        UGraphics::DrawCheckBoxDisabled(context, Bounds(), look);
    else if (IsHighlighted())
        UGraphics::DrawCheckBoxPressed(context, Bounds(), look);
    else
        UGraphics::DrawCheckBox(context, Bounds(), look);
}
