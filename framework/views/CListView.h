#pragma once

#include "framework/views/CBoolArray.h"
#include "framework/views/CSelectableItemsView.h"

#include <cstdint>

// Rows of one height numbered from 1, top to bottom, with one selection flag per row. Drawing
// and hit testing work by arithmetic on the row height, so their cost does not grow with the
// number of rows. A subclass owns the items: it sets a non-zero row height in its constructor,
// answers GetItemCount and calls the item-change operations after every change so that the
// selection flags stay aligned with its rows.
class CListView : public CSelectableItemsView
{
public:
    CListView(CViewHandler* handler, const Rect& bounds);

    // CView
    void Draw(GraphicsContext* context, const Rect& update, int16_t depth) override;
    void GetFullSize(int32_t& width, int32_t& height) override;
    int32_t GetFullHeight() override;
    int32_t GetFullWidth() override;

    // CItemsView
    bool IsValidItem(uint32_t item) override;
    bool GetNextItem(uint32_t& item) override;
    bool GetPreviousItem(uint32_t& item) override;
    void GetItemRect(uint32_t item, Rect& rect) override;
    uint32_t FindItemAt(const Point& point) override;
    void ItemsInserted(uint32_t index, uint32_t count) override;
    void ItemsRemoved(uint32_t index, uint32_t count) override;
    void ItemsMoved(uint32_t to, uint32_t from, uint32_t count) override;
    void ItemsSwapped(uint32_t first, uint32_t second, uint32_t count) override;

    // CSelectableItemsView; an item outside 1 to count raises 1/2.
    void SetItemSelected(uint32_t item, bool selected) override;
    bool IsItemSelected(uint32_t item) override;
    uint32_t GetFirstSelected() override;
    uint32_t GetLastSelected() override;
    void SetRangeSelected(uint32_t first, uint32_t last, bool selected) override;
    void GetSelectionBounds(Rect& bounds) override;

    uint16_t RowHeight() const { return m_rowHeight; }

protected:
    void SetRowHeight(uint16_t height) { m_rowHeight = height; }
    // Rows first to last, across the view.
    Rect RowsRect(uint32_t first, uint32_t last) const;

private:
    void RefreshFromRow(uint32_t row);

    CBoolArray m_selection;
    uint16_t m_rowHeight = 0;
};
