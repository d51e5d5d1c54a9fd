#pragma once

#include "framework/views/CView.h"

#include <cstdint>

// A grid of colour swatches, one of them selected. Pressing or dragging over the grid moves
// the selection; every release reports a hit, and so does SelectNearest, so the owner can
// take the selected colour.
class CPaletteView : public CView
{
public:
    static constexpr int32_t pitch = 15;

    CPaletteView(CViewHandler* handler, const Rect& bounds);

    void Draw(GraphicsContext* context, const Rect& update, int16_t depth) override;
    void MouseDown(const MouseEvent& event) override;
    void MouseMove(const MouseEvent& event) override;
    void MouseUp(const MouseEvent& event) override;

    // table holds 3 bytes (red, green, blue) per entry, row after row; the caller keeps it.
    void SetTable(const uint8_t* table, uint32_t columns, uint32_t rows);
    Colour SelectedColour() const;
    uint32_t SelectedIndex() const { return m_selected; }
    // Selects the entry nearest to colour and reports a hit.
    void SelectNearest(const Colour& colour);

private:
    uint32_t EntryCount() const { return m_columns * m_rows; }
    // The area the selection frame of entry index covers, in the handler's space.
    Rect HighlightRect(uint32_t index) const;
    void ShowSelection(uint32_t index);
    void TrackPointer(const MouseEvent& event);

    uint32_t m_selected = 1;
    Rect m_highlight;
    const uint8_t* m_table = nullptr;
    uint32_t m_columns = 0;
    uint32_t m_rows = 0;
};
