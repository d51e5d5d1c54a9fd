#pragma once

#include "framework/views/CListView.h"

#include <cstdint>
#include <string>

// A list of text titles: the menu of a pop-up button. A title that is the single character
// "-" is a separator, drawn as an etched line and never highlighted.
class CMenuListView : public CListView
{
public:
    static constexpr uint16_t rowHeight = 18;

    CMenuListView(CViewHandler* handler, const Rect& bounds);
    ~CMenuListView() override;

    // CView
    void Draw(GraphicsContext* context, const Rect& update, int16_t depth) override;
    int32_t GetFullWidth() override;

    // CItemsView
    uint32_t GetItemCount() override;
    void DrawItem(uint32_t item, GraphicsContext* context, const Rect& itemRect, const Rect& update,
                  int32_t mode) override;

    // CSelectableItemsView: the keys pass over separators, and a release on one chooses nothing.
    bool CanBeChosen(uint32_t item) override;

    // count items with the same title at index (below 1: at 1; above the count: appended);
    // returns the index used. More than 65535 items, or a title over 65535 bytes, raise 1/2.
    uint32_t InsertItems(uint32_t index, uint32_t count, const void* title, uint32_t length);
    uint32_t InsertItem(uint32_t index, const void* title, uint32_t length);
    uint32_t AppendItem(const void* title, uint32_t length);
    // Copies at most capacity bytes of the title; returns how many. An index outside 1 to
    // count raises 1/2.
    uint32_t GetItemTitle(uint32_t index, void* buffer, uint32_t capacity);

    // The whole title; an index outside 1 to count raises 1/2.
    std::string ItemTitle(uint32_t index);
    bool IsSeparator(uint32_t item);
    // The keyboard's choice: reports the selected item as a release on it does; false when
    // no item (or a separator) is selected.
    bool ChooseSelected();

private:
    uint32_t RecordOffset(uint32_t item) const;
    uint16_t TitleLength(uint32_t recordOffset) const;
    void RecomputeOffsets(uint32_t fromItem);

    // A 22-byte header whose bytes 20 and 21 hold the count, then per item a 34-byte record
    // header whose bytes 32 and 33 hold the title length, then the title bytes.
    Handle m_items = nullptr;
    // count + 1 offsets into m_items: where each record starts, then where they end.
    Handle m_offsets = nullptr;
};
