#pragma once

#include "framework/views/CListView.h"
#include "tests/views/ViewProbe.h"

#include <string>
#include <vector>

// A list of a given number of rows, 19 pixels high, that records what it is asked to draw and
// which drags it is asked to begin.
class RowList : public CListView
{
public:
    static constexpr int32_t rowHeight = 19;

    RowList(CViewHandler* handler, const Rect& bounds, uint32_t rows) : CListView(handler, bounds)
    {
        SetRowHeight(rowHeight);
        SetRows(rows);
    }

    uint32_t GetItemCount() override { return m_rows; }
    void DrawItem(uint32_t item, GraphicsContext*, const Rect& rect, const Rect&, int32_t) override
    {
        drawn.push_back(item);
        drawnRects.push_back(rect);
    }
    void BeginItemDrag(uint32_t item, const MouseEvent& event) override
    {
        dragged.push_back({item, {event.h, event.v}});
    }

    void SetRows(uint32_t rows)
    {
        if (rows > m_rows) {
            uint32_t first = m_rows + 1;
            m_rows = rows;
            ItemsInserted(first, rows - first + 1);
        } else if (rows < m_rows) {
            uint32_t removed = m_rows - rows;
            m_rows = rows;
            ItemsRemoved(rows + 1, removed);
        }
    }
    void InsertRows(uint32_t index, uint32_t count)
    {
        m_rows += count;
        ItemsInserted(index, count);
    }

    // The selected rows, top to bottom.
    std::vector<uint32_t> Selected()
    {
        std::vector<uint32_t> rows;
        for (uint32_t row = 0; GetNextSelected(row);)
            rows.push_back(row);
        return rows;
    }
    void Select(std::initializer_list<uint32_t> rows)
    {
        for (uint32_t row : rows)
            SetItemSelected(row, true);
    }

    struct Drag
    {
        uint32_t item;
        Point at;
    };
    std::vector<uint32_t> drawn;
    std::vector<Rect> drawnRects;
    std::vector<Drag> dragged;

private:
    uint32_t m_rows = 0;
};

// The middle of a row of a RowList whose top lies at 0.
inline int32_t RowMiddle(uint32_t row)
{
    return int32_t(row - 1) * RowList::rowHeight + RowList::rowHeight / 2;
}
