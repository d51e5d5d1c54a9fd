#pragma once

#include "framework/views/CView.h"

#include <cstdint>

// How a strip of icon cells is laid out: rows x columns cells of one size, showing the icons
// from firstIcon on, cell index = row x columns + column.
struct ToolStripLayout
{
    int32_t rows = 1;
    int32_t columns = 1;
    int32_t cellWidth = 16;
    int32_t cellHeight = 16;
    int32_t firstIcon = 0;
};

// A strip of icon cells of which one is selected, shown sunken. Every press and every
// release reports a hit whose type carries the event's modifiers (with the double-click bit
// on the press); the owner reads the selection when the hit arrives.
class CToolsView : public CView
{
public:
    CToolsView(CViewHandler* handler, const Rect& bounds, const ToolStripLayout& layout);

    void Draw(GraphicsContext* context, const Rect& update, int16_t depth) override;
    void MouseDown(const MouseEvent& event) override;
    void MouseMove(const MouseEvent& event) override;
    void MouseUp(const MouseEvent& event) override;

    // item >= 0 selects that cell, making the old selection the previous one; -1 swaps the
    // selection and the previous one; -2 selects the next cell, wrapping to the first. Other
    // values and cells outside the strip are ignored. No hit is reported.
    void Select(int32_t item);
    int32_t Selected() const { return m_selected; }
    int32_t Previous() const { return m_previous; }
    int32_t CellCount() const { return m_layout.rows * m_layout.columns; }

private:
    Rect CellRect(int32_t index) const;
    // The cell under a point of the handler's space, or -1 outside every cell.
    int32_t CellAt(int32_t h, int32_t v) const;
    // Makes index the selection and redraws the cells that changed.
    void ShowSelection(int32_t index);

    int32_t m_selected = 0;
    int32_t m_previous = 1;
    int32_t m_indexAtPress = 0;
    ToolStripLayout m_layout;
};
