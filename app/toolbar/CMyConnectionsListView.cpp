/*
 * Keeps one user identifier per row and looks the rest up in the connections list whenever a row
 * is drawn or asked for. Synchronize compares those identifiers with the list's entries and tells
 * the base class about each row removed or inserted, so it has to run after every change to the
 * list. Drawing works inwards from both edges: the privilege marks fix where the name must stop,
 * and the name's width decides whether the round-trip time still fits.
 */
#include "app/toolbar/CMyConnectionsListView.h"

#include "app/toolbar/PrivilegeMarks.h"
#include "framework/graphics/UFontIdentifier.h"
#include "framework/graphics/UGraphicsColour.h"
#include "framework/graphics/UGraphicsFont.h"
#include "framework/graphics/UGraphicsFontDrawing.h"
#include "framework/graphics/UIconDrawing.h"
#include "framework/window/UKeyboard.h"
#include "shared/SharedNumbers.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int32_t iconHeight = 12;
constexpr int32_t iconGap = 2;
constexpr int32_t nameLeft = 35;

const Colour black{0, 0, 0};
const Colour red{0xFFFF, 0, 0};
const Colour grey{0x7777, 0x7777, 0x7777};

// The privilege marks from the right edge leftwards; returns the left edge of the last one.
int32_t DrawPrivilegeIcons(GraphicsContext* context, const Rect& row, uint32_t privileges)
{
    int32_t right = row.right - 8;
    // Centres the mark in the row: (19 - 12) / 2 puts it 3 units below the top.
    int32_t top = row.top + (CMyConnectionsListView::rowHeight - iconHeight) / 2;
    for (const PrivilegeMark& mark : PrivilegeMarks(privileges)) {
        URez::DrawIconByID(mark.icon, context, {right - mark.width, top, right, top + iconHeight},
                           0);
        right -= mark.width + iconGap;
    }
    // The loop has already stepped one gap past the last mark, so the gap is added back. Without
    // marks the result is row.right - 6.
    return right + iconGap;
}

// The round trip stands right-aligned after the name, and only where the whole name leaves room.
void DrawRoundTrip(GraphicsContext* context, const Rect& namePlace, int32_t nameEnd,
                   int32_t milliseconds)
{
    constexpr int32_t gap = 4;
    char text[16];
    int length = std::snprintf(text, sizeof text, "%d ms", int(milliseconds));
    UGraphics::SetFont(context, FontIdentifier(fontId_System), 8, 0);
    // nameEnd comes from the name's full width, even when it was drawn shortened, so a shortened
    // name never gets a time beside it. With the place ending at 150 and a name ending at 115, a
    // text 31 wide still fits (115 + 4 + 31 = 150) and one 32 wide is left out.
    if (nameEnd + gap + UGraphics::TextWidth(context, text, length) > namePlace.right)
        return;
    UGraphics::SetColour(context, grey);
    UGraphics::DrawTextInRect(context, namePlace, text, length,
                              textFlag_Right | textFlag_VerticalCentre);
}

} // namespace

CMyConnectionsListView::CMyConnectionsListView(CViewHandler* handler, const Rect& bounds)
    : CListView(handler, bounds)
{
    SetRowHeight(rowHeight);
    SetItemBehaviour(itemBehav_SelectOne | itemBehav_TrackSelection);
    // DrawItem fills the selection while the view is active and only frames it otherwise, so a
    // change of state alters how it must look.
    SetRedrawsSelectionOnStateChange(true);
    identifier = listIdentifier;
}

void CMyConnectionsListView::SetConnections(const ConnectionsList* connections)
{
    m_connections = connections;
    Synchronize();
}

// The list keeps its order and only ever grows at its end, so one pass over the rows and the
// entries side by side finds the rows of users who left, whatever the length of the list.
void CMyConnectionsListView::Synchronize()
{
    static const std::vector<ConnectionsList::Entry> none;
    const auto& entries = m_connections ? m_connections->Entries() : none;
    size_t row = 0;
    for (const ConnectionsList::Entry& entry : entries) {
        // A row that differs from the entry belongs to a user who left. With rows 5, 7, 9 and
        // entries 7, 9, 12, row 1 is removed, 7 and 9 match, and 12 is inserted as row 3. An entry
        // put in the middle of the list would instead remove every row after it and add them anew.
        while (row < m_shownUsers.size() && m_shownUsers[row] != entry.userId) {
            m_shownUsers.erase(m_shownUsers.begin() + long(row));
            // The base class counts rows from 1, the vector from 0. The vector changes first, so
            // GetItemCount already gives the new count during this call.
            ItemsRemoved(uint32_t(row + 1), 1);
        }
        if (row == m_shownUsers.size()) {
            m_shownUsers.push_back(entry.userId);
            ItemsInserted(uint32_t(m_shownUsers.size()), 1);
        }
        ++row;
    }
    // Rows left beyond the last entry are users who left from the end of the list; with no list
    // set, that is every row. The vector has already shrunk here, so size + 1 is the number of the
    // row just dropped.
    while (m_shownUsers.size() > row) {
        m_shownUsers.pop_back();
        ItemsRemoved(uint32_t(m_shownUsers.size() + 1), 1);
    }
    Refresh(Bounds());
}

const ConnectionsList::Entry* CMyConnectionsListView::EntryOfRow(uint32_t row) const
{
    // Rows count from 1, so row 0 has no entry.
    if (!m_connections || row < 1 || row > m_shownUsers.size())
        return nullptr;
    // Looking up by identifier rather than position keeps a row from showing another user's entry
    // when the list has changed since the last Synchronize.
    return m_connections->Find(m_shownUsers[row - 1]);
}

const ConnectionsList::Entry* CMyConnectionsListView::SelectedEntry()
{
    return EntryOfRow(GetFirstSelected());
}

uint32_t CMyConnectionsListView::GetItemCount()
{
    return uint32_t(m_shownUsers.size());
}

int32_t CMyConnectionsListView::GetFullHeight()
{
    return CListView::GetFullHeight() + 1;
}

void CMyConnectionsListView::GetFullSize(int32_t& width, int32_t& height)
{
    width = GetFullWidth();
    height = GetFullHeight();
}

void CMyConnectionsListView::DrawItem(uint32_t item, GraphicsContext* context, const Rect& itemRect,
                                      const Rect&, int32_t)
{
    const ConnectionsList::Entry* entry = EntryOfRow(item);
    if (!entry)
        return;
    // Neighbouring rows share their outline.
    Rect row = itemRect;
    row.bottom += 1;
    UGraphics::ResetPen(context);
    if (IsItemSelected(item)) {
        Colour highlight;
        UGraphics::GetSystemColour(systemColour_SelectionHighlight, highlight);
        UGraphics::SetColour(context, highlight);
        // Inset by one unit on each side so that the outline drawn next does not cover the
        // highlight.
        Rect inner{row.left + 1, row.top + 1, row.right - 1, row.bottom - 1};
        if (State() == viewState_Active)
            UGraphics::FillRectangle(context, inner);
        else
            UGraphics::FrameRectangle(context, inner);
    }
    Colour outline;
    UGraphics::GetSystemColour(systemColour_ButtonHighlight, outline);
    UGraphics::SetColour(context, outline);
    UGraphics::FrameRectangle(context, row);

    // With the extra unit at the bottom a row is 20 high, so the swatch comes out 10 by 10.
    Rect swatch{row.left + 10, row.top + 5, row.left + 20, row.bottom - 5};
    UGraphics::SetColour(context, entry->colour);
    UGraphics::FillRectangle(context, swatch);
    UGraphics::SetColour(context, black);
    UGraphics::FrameRectangle(context, swatch);

    // The marks are drawn before the name because their left edge sets where it has to end.
    int32_t iconsLeft = DrawPrivilegeIcons(context, itemRect, entry->privileges);
    const std::string& name = entry->name;
    Rect namePlace{row.left + nameLeft, itemRect.top, iconsLeft - 4, itemRect.bottom};
    UGraphics::SetFont(context, FontIdentifier(fontId_System), 9, 0);
    // Measured while the name's font is set; DrawRoundTrip switches to a smaller one, which is why
    // it comes last.
    int32_t nameWidth = UGraphics::TextWidth(context, name.data(), int32_t(name.size()));
    UGraphics::SetColour(context, (entry->privileges & Privilege::ChangeOthers) ? red : black);
    UGraphics::DrawTextInRectEllipsis(context, namePlace, name.data(), int32_t(name.size()),
                                      textFlag_VerticalCentre);
    // A negative round trip shows no time.
    if (entry->roundTripMs >= 0)
        DrawRoundTrip(context, namePlace, namePlace.left + nameWidth, entry->roundTripMs);
}

void CMyConnectionsListView::ItemMouseDown(uint32_t item, const MouseEvent& event)
{
    // The base class gets every press first, and a double click then reports its hit in addition.
    CListView::ItemMouseDown(item, event);
    if (event.modifiers & modifier_DoubleClick)
        Hit(event.modifiers, 0, 0);
}
