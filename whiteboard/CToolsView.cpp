/*
 * Shows a strip of icon cells and keeps two indices, the selection and the one before it. A press
 * notes the selection, dragging moves it from cell to cell, and the release settles which one
 * counts as previous; Select does the same for callers in one step. ShowSelection makes the change
 * on both routes and leaves the previous index to its callers.
 */
#include "whiteboard/CToolsView.h"

#include "framework/graphics/UControlLook.h"
#include "framework/graphics/UIconDrawing.h"

CToolsView::CToolsView(CViewHandler* handler, const Rect& bounds, const ToolStripLayout& layout)
    : CView(handler, bounds), m_layout(layout)
{
}

Rect CToolsView::CellRect(int32_t index) const
{
    int32_t column = index % m_layout.columns;
    int32_t row = index / m_layout.columns;
    int32_t left = Bounds().left + column * m_layout.cellWidth;
    int32_t top = Bounds().top + row * m_layout.cellHeight;
    return {left, top, left + m_layout.cellWidth, top + m_layout.cellHeight};
}

int32_t CToolsView::CellAt(int32_t h, int32_t v) const
{
    int32_t x = h - Bounds().left;
    int32_t y = v - Bounds().top;
    // Division truncates toward zero, so without this test x = -5 with cells 16 wide would land in
    // column 0.
    if (x < 0 || y < 0)
        return -1;
    int32_t column = x / m_layout.cellWidth;
    int32_t row = y / m_layout.cellHeight;
    if (column >= m_layout.columns || row >= m_layout.rows)
        return -1;
    return row * m_layout.columns + column;
}

void CToolsView::Draw(GraphicsContext* context, const Rect& update, int16_t)
{
    Colour selectedFill;
    UGraphics::GetSystemColour(systemColour_ButtonShadow, selectedFill);
    for (int32_t index = 0; index < CellCount(); ++index) {
        Rect cell = CellRect(index);
        if (!UGraphics::RectsIntersect(cell, update))
            continue;
        if (index == m_selected) {
            UGraphics::SetColour(context, selectedFill);
            UGraphics::FillRectangle(context, cell);
        } else {
            UGraphics::DrawRaisedPanel(context, cell);
        }
        URez::DrawIconByID(m_layout.firstIcon + index, context, cell,
                           align_CentreHorizontally | align_CentreVertically);
    }
}

void CToolsView::ShowSelection(int32_t index)
{
    if (index == m_selected)
        return;
    int32_t old = m_selected;
    m_selected = index;
    if (old >= 0 && old < CellCount())
        Refresh(CellRect(old));
    Refresh(CellRect(index));
}

void CToolsView::Select(int32_t item)
{
    int32_t old = m_selected;
    int32_t chosen;
    if (item >= 0)
        chosen = item;
    else if (item == -1)
        chosen = m_previous;
    else if (item == -2)
        chosen = old >= CellCount() - 1 ? 0 : old + 1;
    else
        return;
    // Catches m_previous too: it starts at 1, which is no cell in a strip of one.
    if (chosen < 0 || chosen >= CellCount())
        return;
    ShowSelection(chosen);
    m_previous = old;
}

void CToolsView::MouseDown(const MouseEvent& event)
{
    CView::MouseDown(event);
    // The hit goes out before the press moves the selection, so it is reported while the old one
    // still stands.
    Hit(event.modifiers, 0, 0);
    m_indexAtPress = m_selected;
    if (int32_t cell = CellAt(event.h, event.v); cell >= 0)
        ShowSelection(cell);
}

void CToolsView::MouseMove(const MouseEvent& event)
{
    CView::MouseMove(event);
    if (!IsButtonDown())
        return;
    // Outside the cells the selection stays where it was.
    if (int32_t cell = CellAt(event.h, event.v); cell >= 0)
        ShowSelection(cell);
}

void CToolsView::MouseUp(const MouseEvent& event)
{
    CView::MouseUp(event);
    // Cells crossed on the way are not remembered: pressing with 0 selected and sliding over 1 and
    // 2 to 3 leaves 0 as previous. This comes before the hit so that both indices are settled when
    // it is reported.
    if (m_selected != m_indexAtPress)
        m_previous = m_indexAtPress;
    Hit(event.modifiers, 0, 0);
}
