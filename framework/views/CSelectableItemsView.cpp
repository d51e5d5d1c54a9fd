/*
 * Answers questions about the selection and changes ranges of it without storing it: the walks
 * step through the items with GetNextItem and GetPreviousItem and ask or tell the subclass through
 * IsItemSelected and SetItemSelected. Item 0 stands for no item, so it both starts a walk from
 * either end and is the answer when nothing is selected. Drags and drops are passed to the drag
 * handler, and without one they are refused or ignored.
 */
#include "framework/views/CSelectableItemsView.h"

#include "framework/views/CDragAndDropHandler.h"

CSelectableItemsView::CSelectableItemsView(CViewHandler* handler, const Rect& bounds)
    : CItemsView(handler, bounds)
{
}

uint32_t CSelectableItemsView::GetFirstSelected()
{
    uint32_t item = 0;
    return GetNextSelected(item) ? item : 0;
}

uint32_t CSelectableItemsView::GetLastSelected()
{
    uint32_t item = 0;
    while (GetPreviousItem(item)) {
        if (IsItemSelected(item))
            return item;
    }
    return 0;
}

// The first item is set before any step, so equal ends change one item. First must not come after
// last in iteration order, or the walk runs on to the final item.
void CSelectableItemsView::SetRangeSelected(uint32_t first, uint32_t last, bool selected)
{
    uint32_t item = first;
    do {
        SetItemSelected(item, selected);
    } while (item != last && GetNextItem(item));
}

void CSelectableItemsView::SetItemBehaviour(uint16_t flags)
{
    m_behaviour = flags;
}

bool CSelectableItemsView::GetNextSelected(uint32_t& item)
{
    while (GetNextItem(item)) {
        if (IsItemSelected(item))
            return true;
    }
    return false;
}

void CSelectableItemsView::GetSelectionRegion(Region* region)
{
    UGraphics::SetRegionEmpty(region);
    // One scratch region serves all items; it is disposed of on both paths, since GetItemRegion is
    // overridable code that may throw.
    Region* itemRegion = UGraphics::NewRegion();
    try {
        uint32_t item = 0;
        while (GetNextSelected(item)) {
            GetItemRegion(item, itemRegion);
            UGraphics::UnionRegion(region, itemRegion);
        }
    } catch (...) {
        UGraphics::DisposeRegion(itemRegion);
        throw;
    }
    UGraphics::DisposeRegion(itemRegion);
}

void CSelectableItemsView::GetSelectionBounds(Rect& bounds)
{
    bounds = {};
    uint32_t item = 0;
    while (GetNextSelected(item)) {
        Rect rect;
        GetItemRect(item, rect);
        UGraphics::UnionRect(bounds, rect);
    }
}

void CSelectableItemsView::BeginItemDrag(uint32_t, const MouseEvent& event)
{
    if (CDragAndDropHandler* handler = DragHandler())
        handler->HandleBeginDrag(this, event);
}

bool CSelectableItemsView::CanBeChosen(uint32_t)
{
    return true;
}

bool CSelectableItemsView::AcceptsDrag(void* drag)
{
    CDragAndDropHandler* handler = DragHandler();
    return handler && handler->HandleAcceptsDrag(this, drag);
}

bool CSelectableItemsView::Drop(const DragEvent& event)
{
    CDragAndDropHandler* handler = DragHandler();
    return handler && handler->HandleDrop(this, event);
}

bool CSelectableItemsView::SetState(uint8_t state)
{
    if (!CItemsView::SetState(state))
        return false;
    // Reached only when the base class reports a changed state; a view being hidden needs no
    // redraw.
    if (m_redrawSelectionOnState && state != viewState_Hidden) {
        Rect selection;
        GetSelectionBounds(selection);
        Refresh(selection);
    }
    return true;
}

void CSelectableItemsView::DeselectAll()
{
    // Starting from 0, the two calls find the first and the last item. An empty view fails here,
    // so item 0 never reaches SetItemSelected.
    uint32_t first = 0, last = 0;
    if (GetNextItem(first) && GetPreviousItem(last))
        SetRangeSelected(first, last, false);
}

void CSelectableItemsView::ToggleItem(uint32_t item)
{
    SetItemSelected(item, !IsItemSelected(item));
}

void CSelectableItemsView::ReportChange()
{
    if (Has(itemBehav_ReportChanges))
        Hit(hit_ValueChanged, 1, 0);
}
