/*
 * Turns row numbers into rectangles and back by arithmetic on the row height, and refreshes the
 * area that a change can affect. Drawing and hit testing divide the distance from the top of the
 * bounds by the row height, while RowsRect does the reverse. The item-change calls adjust the
 * selection flags first, then refresh, and resize the view when rows were added or removed.
 * GetItemCount is asked afresh each time, so a subclass must have updated its count before making
 * those calls.
 */
#include "framework/views/CListView.h"

#include "framework/data/SError.h"
#include "framework/views/ViewRects.h"

#include <algorithm>

CListView::CListView(CViewHandler* handler, const Rect& bounds)
    : CSelectableItemsView(handler, bounds)
{
}

// Both ends are inclusive: with top 0 and height 18, rows 2 to 3 span 18 to 54.
Rect CListView::RowsRect(uint32_t first, uint32_t last) const
{
    const Rect& bounds = Bounds();
    return {bounds.left, bounds.top + int32_t(first - 1) * m_rowHeight, bounds.right,
            bounds.top + int32_t(last) * m_rowHeight};
}

void CListView::Draw(GraphicsContext* context, const Rect& update, int16_t)
{
    uint32_t count = GetItemCount();
    const Rect& bounds = Bounds();
    if (!count || !m_rowHeight)
        return;
    // An update top of 40 with 18-pixel rows from 0 gives 40 / 18 + 1 = 3, the row spanning 36 to
    // 54.
    int64_t first = update.top <= bounds.top ? 1 : (update.top - bounds.top) / m_rowHeight + 1;
    if (first > count)
        return;
    int64_t bottom = std::min(update.bottom, bounds.bottom);
    int64_t last = std::min<int64_t>((bottom - bounds.top) / m_rowHeight + 1, count);
    for (int64_t row = first; row <= last; ++row)
        DrawItem(uint32_t(row), context, RowsRect(uint32_t(row), uint32_t(row)), update,
                 drawMode_List);
}

void CListView::GetFullSize(int32_t& width, int32_t& height)
{
    width = GetFullWidth();
    height = GetFullHeight();
}

int32_t CListView::GetFullHeight()
{
    return int32_t(GetItemCount() * m_rowHeight);
}

int32_t CListView::GetFullWidth()
{
    return RectWidth(Bounds());
}

bool CListView::IsValidItem(uint32_t item)
{
    return item >= 1 && item <= GetItemCount();
}

// Starting from 0 yields row 1; item is advanced even when the result is false.
bool CListView::GetNextItem(uint32_t& item)
{
    ++item;
    return item <= GetItemCount();
}

// From 0 the walk starts at the last row; from row 1 it leaves item at 0 and returns false.
bool CListView::GetPreviousItem(uint32_t& item)
{
    uint32_t count = GetItemCount();
    if (item == 0) {
        item = count;
        return count != 0;
    }
    --item;
    return item >= 1 && item <= count;
}

void CListView::GetItemRect(uint32_t item, Rect& rect)
{
    rect = RowsRect(item, item);
}

// A point above the rows gives row 1 and one below them the last row; an empty list gives 0.
uint32_t CListView::FindItemAt(const Point& point)
{
    if (!m_rowHeight)
        return 0;
    int32_t dv = point.v - Bounds().top;
    uint32_t item = dv <= 0 ? 1 : uint32_t(dv / m_rowHeight) + 1;
    return std::min(item, GetItemCount());
}

void CListView::RefreshFromRow(uint32_t row)
{
    Rect area = Bounds();
    area.top += int32_t(row - 1) * m_rowHeight;
    Refresh(area);
}

void CListView::ItemsInserted(uint32_t index, uint32_t count)
{
    uint32_t used = m_selection.InsertFlags(index, count, false);
    RefreshFromRow(used);
    SizeToContent();
}

void CListView::ItemsRemoved(uint32_t index, uint32_t count)
{
    m_selection.RemoveFlags(index, count);
    RefreshFromRow(std::max<uint32_t>(index, 1));
    SizeToContent();
}

// Rows between the two places shift as well: moving 3 rows from 2 to 6 refreshes rows 2 to 8.
void CListView::ItemsMoved(uint32_t to, uint32_t from, uint32_t count)
{
    m_selection.MoveItems(to, from, count);
    if (count)
        Refresh(RowsRect(std::min(to, from), std::max(to, from) + count - 1));
}

void CListView::ItemsSwapped(uint32_t first, uint32_t second, uint32_t count)
{
    m_selection.SwapItems(first, second, count);
    if (count)
        Refresh(RowsRect(std::min(first, second), std::max(first, second) + count - 1));
}

void CListView::SetItemSelected(uint32_t item, bool selected)
{
    if (!IsValidItem(item))
        ThrowMissingObject();
    if (m_selection.GetFlag(item) == selected)
        return;
    m_selection.SetFlag(item, selected);
    Refresh(RowsRect(item, item));
}

bool CListView::IsItemSelected(uint32_t item)
{
    return m_selection.GetFlag(item);
}

uint32_t CListView::GetFirstSelected()
{
    return m_selection.FirstSetFlag();
}

uint32_t CListView::GetLastSelected()
{
    return m_selection.LastSetFlag();
}

void CListView::SetRangeSelected(uint32_t first, uint32_t last, bool selected)
{
    if (first > last)
        std::swap(first, last);
    uint32_t count = GetItemCount();
    if (!count)
        return;
    first = std::max<uint32_t>(first, 1);
    last = std::min(last, count);
    // Only set flags can be cleared, so a long list with a short selection is not walked whole.
    if (!selected) {
        // If no flag is set and both calls give 0, last drops below first and the loop does not
        // run.
        first = std::max(first, m_selection.FirstSetFlag());
        last = std::min(last, m_selection.LastSetFlag());
    }
    Rect changed;
    for (uint32_t item = first; item <= last; ++item) {
        if (m_selection.GetFlag(item) == selected)
            continue;
        m_selection.SetFlag(item, selected);
        UGraphics::UnionRect(changed, RowsRect(item, item));
    }
    Refresh(changed);
}

// Unselected rows in between are included: with rows 2 and 5 selected, the bounds cover rows 2 to
// 5.
void CListView::GetSelectionBounds(Rect& bounds)
{
    uint32_t first = GetFirstSelected();
    uint32_t last = GetLastSelected();
    bounds = first && last ? RowsRect(first, last) : Rect{};
}
