/*
 * Builds drawing, hit testing, measuring and per-item mouse events on two things a subclass
 * supplies: an iteration over its items and a rectangle for each. Every pass starts from item 0
 * and runs until GetNextItem answers false. Mouse events are mapped to an item by FindItemAt,
 * while the pressed and mouse-over items are remembered so that releases and leaves go to the item
 * that got the press or enter.
 */
#include "framework/views/CItemsView.h"

#include <algorithm>
#include <utility>

CItemsView::CItemsView(CViewHandler* handler, const Rect& bounds) : CView(handler, bounds)
{
}

void CItemsView::Draw(GraphicsContext* context, const Rect& update, int16_t)
{
    uint32_t item = 0;
    while (GetNextItem(item)) {
        Rect itemRect;
        GetItemRect(item, itemRect);
        if (UGraphics::RectsIntersect(itemRect, update))
            DrawItem(item, context, itemRect, update, drawMode_List);
    }
}

void CItemsView::GetItemRegion(uint32_t item, Region* region)
{
    Rect rect;
    GetItemRect(item, rect);
    UGraphics::SetRegionToRect(region, rect);
}

uint32_t CItemsView::FindItemAt(const Point& point)
{
    uint32_t item = 0;
    while (GetNextItem(item)) {
        Rect rect;
        GetItemRect(item, rect);
        // Left and top edges are inside, right and bottom are not. An item spanning 10 to 20 holds
        // 10 but not 20, so a neighbour starting at 20 does not compete for that point.
        if (point.h >= rect.left && point.h < rect.right && point.v >= rect.top &&
            point.v < rect.bottom)
            return item;
    }
    return 0;
}

void CItemsView::GetFullSize(int32_t& width, int32_t& height)
{
    width = GetFullWidth();
    height = GetFullHeight();
}

int32_t CItemsView::GetFullHeight()
{
    // Starting from the present bottom means the result is never less than the current height. For
    // bounds from 100 to 200, an item ending at 260 gives 160, and one ending at 150 gives 100.
    int32_t bottom = Bounds().bottom;
    uint32_t item = 0;
    while (GetNextItem(item)) {
        Rect rect;
        GetItemRect(item, rect);
        bottom = std::max(bottom, rect.bottom);
    }
    return bottom - Bounds().top;
}

int32_t CItemsView::GetFullWidth()
{
    int32_t right = Bounds().right;
    uint32_t item = 0;
    while (GetNextItem(item)) {
        Rect rect;
        GetItemRect(item, rect);
        right = std::max(right, rect.right);
    }
    return right - Bounds().left;
}

void CItemsView::DrawItem(uint32_t, GraphicsContext*, const Rect&, const Rect&, int32_t)
{
}

void CItemsView::ItemMouseDown(uint32_t, const MouseEvent&)
{
}

void CItemsView::ItemMouseUp(uint32_t, const MouseEvent&)
{
}

void CItemsView::ItemMouseEnter(uint32_t, const MouseEvent&)
{
}

void CItemsView::ItemMouseMove(uint32_t, const MouseEvent&)
{
}

void CItemsView::ItemMouseLeave(uint32_t, const MouseEvent&)
{
}

void CItemsView::ItemsInserted(uint32_t, uint32_t)
{
    SizeToContent();
}

void CItemsView::ItemsRemoved(uint32_t, uint32_t)
{
    SizeToContent();
}

void CItemsView::ItemsMoved(uint32_t, uint32_t, uint32_t)
{
}

void CItemsView::ItemsSwapped(uint32_t, uint32_t, uint32_t)
{
}

void CItemsView::SizeToContent()
{
    bool height = sizingFlags & sizing_HeightFollowsContent;
    bool width = sizingFlags & sizing_WidthFollowsContent;
    // With neither flag set the view keeps its size.
    if (height && width)
        SizeToFull();
    else if (height)
        SizeToFullHeight();
    else if (width)
        SizeToFullWidth();
}

bool CItemsView::TrackMouseOver(uint32_t item, const MouseEvent& event)
{
    if (item == m_mouseOverItem)
        return false;
    // The old item is cleared before its leave handler runs, so during that call no item counts as
    // being under the mouse.
    if (uint32_t old = std::exchange(m_mouseOverItem, 0))
        ItemMouseLeave(old, event);
    if (item) {
        m_mouseOverItem = item;
        ItemMouseEnter(item, event);
    }
    return true;
}

void CItemsView::MouseDown(const MouseEvent& event)
{
    CView::MouseDown(event);
    // While one item is held, a further press is ignored, so the held item cannot be replaced
    // before its release.
    if (m_pressedItem)
        return;
    uint32_t item = FindItemAt({event.h, event.v});
    TrackMouseOver(item, event);
    if (item) {
        m_pressedItem = item;
        ItemMouseDown(item, event);
    }
}

void CItemsView::MouseUp(const MouseEvent& event)
{
    CView::MouseUp(event);
    // The release goes to the item that took the press, wherever the pointer is now.
    if (uint32_t item = std::exchange(m_pressedItem, 0))
        ItemMouseUp(item, event);
}

void CItemsView::MouseEnter(const MouseEvent& event)
{
    CView::MouseEnter(event);
    MouseMove(event);
}

void CItemsView::MouseMove(const MouseEvent& event)
{
    uint32_t item = FindItemAt({event.h, event.v});
    // TrackMouseOver answers false when the item is unchanged; only then is this a move, since a
    // new item has just had its enter.
    if (!TrackMouseOver(item, event) && item)
        ItemMouseMove(item, event);
}

void CItemsView::MouseLeave(const MouseEvent& event)
{
    CView::MouseLeave(event);
    if (uint32_t old = std::exchange(m_mouseOverItem, 0))
        ItemMouseLeave(old, event);
}
