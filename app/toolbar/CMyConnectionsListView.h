#pragma once

#include "collab/ConnectionsList.h"
#include "framework/views/CListView.h"

#include <cstdint>
#include <vector>

// The people of the group, one row each: a swatch of the colour they last drew with, their
// name (red when they may change others' privileges), the link's round-trip time and a mark
// for each privilege. A double click reports a hit whose type is the mouse modifiers.
class CMyConnectionsListView : public CListView
{
public:
    static constexpr uint32_t listIdentifier = 236;
    static constexpr uint16_t rowHeight = 19;

    CMyConnectionsListView(CViewHandler* handler, const Rect& bounds);

    // The list shown; Synchronize must follow each of its changes.
    void SetConnections(const ConnectionsList* connections);
    // Brings the rows in step with the list: rows of users who left go (the selection of the
    // others stays), new users are added at the end, and everything is redrawn.
    void Synchronize();
    // The selected row's entry; none without a selection.
    const ConnectionsList::Entry* SelectedEntry();

    uint32_t GetItemCount() override;
    // One unit more than the rows, for the last row's bottom outline.
    int32_t GetFullHeight() override;
    void GetFullSize(int32_t& width, int32_t& height) override;
    void DrawItem(uint32_t item, GraphicsContext* context, const Rect& itemRect, const Rect& update,
                  int32_t mode) override;
    void ItemMouseDown(uint32_t item, const MouseEvent& event) override;

private:
    const ConnectionsList::Entry* EntryOfRow(uint32_t row) const;

    const ConnectionsList* m_connections = nullptr;
    std::vector<uint32_t> m_shownUsers; // the user identifier of each row
};
