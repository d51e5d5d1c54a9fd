/*
 * Draws a colour table as a grid of swatches and turns pointer positions into a selected entry.
 * Pointer tracking and SelectNearest both go through ShowSelection, which stores the index and
 * asks for the redraw; Draw then paints from the table and that index. Until SetTable supplies a
 * table with entries, drawing and selecting do nothing.
 */
#include "whiteboard/CPaletteView.h"

#include "framework/views/ViewRects.h"
#include "whiteboard/PaletteColours.h"

#include <algorithm>

namespace {

// These two add up to pitch (3 + 12 = 15), so neighbouring swatches stand margin apart.
constexpr int32_t margin = 3;
constexpr int32_t swatchSize = 12;

} // namespace

// m_highlight starts as the whole view, so the first ShowSelection redraws everything.
CPaletteView::CPaletteView(CViewHandler* handler, const Rect& bounds)
    : CView(handler, bounds), m_highlight(bounds)
{
}

void CPaletteView::SetTable(const uint8_t* table, uint32_t columns, uint32_t rows)
{
    m_table = table;
    // A null table gives zero entries, the condition tested before the table is read or an index
    // is divided by m_columns.
    m_columns = table ? columns : 0;
    m_rows = table ? rows : 0;
    if (m_selected >= EntryCount())
        m_selected = 0;
    Refresh(Bounds());
}

Colour CPaletteView::SelectedColour() const
{
    if (m_selected >= EntryCount())
        return Colours::Black;
    return PaletteColours::EntryColour(m_table, m_selected);
}

Rect CPaletteView::HighlightRect(uint32_t index) const
{
    int32_t left = Bounds().left + int32_t(index % m_columns) * pitch;
    int32_t top = Bounds().top + int32_t(index / m_columns) * pitch;
    return {left, top, left + 18, top + 18};
}

void CPaletteView::Draw(GraphicsContext* context, const Rect& update, int16_t)
{
    if (EntryCount() == 0)
        return;
    const Rect& bounds = Bounds();
    Rect area = OffsetRectBy(update, -bounds.left, -bounds.top);
    // Limits painting to the swatches near update; the last column and row are exclusive. An
    // update from x 20 to 40 gives 17 / 15 = 1 and 37 / 15 + 1 = 3, so columns 1 and 2 are
    // painted.
    int32_t firstColumn = std::max((area.left - margin) / pitch, 0);
    int32_t lastColumn = std::min((area.right - margin) / pitch + 1, int32_t(m_columns));
    int32_t firstRow = std::max((area.top - margin) / pitch, 0);
    int32_t lastRow = std::min((area.bottom - margin) / pitch + 1, int32_t(m_rows));
    UGraphics::SetPenSize(context, 1);
    for (int32_t row = firstRow; row < lastRow; ++row) {
        for (int32_t column = firstColumn; column < lastColumn; ++column) {
            int32_t left = bounds.left + margin + pitch * column;
            int32_t top = bounds.top + margin + pitch * row;
            Rect swatch{left, top, left + swatchSize, top + swatchSize};
            uint32_t index = uint32_t(row) * m_columns + uint32_t(column);
            UGraphics::SetColour(context, PaletteColours::EntryColour(m_table, index));
            UGraphics::FillRectangle(context, swatch);
            UGraphics::SetColour(context, Colours::Black);
            UGraphics::FrameRectangle(context, swatch);
        }
    }
    // A thick black frame around the selected swatch, whose own border turns white.
    Rect frame = HighlightRect(m_selected);
    UGraphics::InsetRect(frame, 1, 1);
    UGraphics::SetColour(context, Colours::Black);
    UGraphics::SetPenSize(context, 2);
    UGraphics::FrameRectangle(context, frame);
    // Inset by 3 in all, which is margin, the frame now matches the swatch's own rectangle.
    UGraphics::InsetRect(frame, 2, 2);
    UGraphics::SetColour(context, Colours::White);
    UGraphics::SetPenSize(context, 1);
    UGraphics::FrameRectangle(context, frame);
}

void CPaletteView::ShowSelection(uint32_t index)
{
    m_selected = index;
    // One redraw covers the old frame, which has to be erased, and the new one.
    Rect touched = m_highlight;
    Rect highlight = HighlightRect(index);
    UGraphics::UnionRect(touched, highlight);
    Refresh(touched);
    m_highlight = highlight;
}

void CPaletteView::TrackPointer(const MouseEvent& event)
{
    if (!IsButtonDown() || EntryCount() == 0)
        return;
    int32_t x = event.h - Bounds().left;
    int32_t y = event.v - Bounds().top;
    // Ending the grid margin short of the full width keeps x / pitch below m_columns. With 10
    // columns, the point (20, 32) selects 2 * 10 + 1 = 21.
    Rect grid{margin, margin, int32_t(m_columns) * pitch - margin,
              int32_t(m_rows) * pitch - margin};
    if (!UGraphics::PointInRect(grid, {x, y}))
        return;
    ShowSelection(uint32_t(y / pitch) * m_columns + uint32_t(x / pitch));
}

void CPaletteView::MouseDown(const MouseEvent& event)
{
    CView::MouseDown(event);
    TrackPointer(event);
}

void CPaletteView::MouseMove(const MouseEvent& event)
{
    CView::MouseMove(event);
    TrackPointer(event);
}

void CPaletteView::MouseUp(const MouseEvent& event)
{
    CView::MouseUp(event);
    Hit(hit_Activated, 0, 0);
}

void CPaletteView::SelectNearest(const Colour& colour)
{
    if (EntryCount() == 0)
        return;
    ShowSelection(PaletteColours::NearestEntry(m_table, EntryCount(), colour));
    Hit(hit_Activated, 0, 0);
}
