// Selecting with the mouse and the keyboard, by the behaviour flags.
#include "framework/data/Debug.h"
#include "framework/views/CSelectableItemsView.h"

#include <utility>

// Makes the selection run from its first item to the clicked one, or from the clicked one to its
// last when the click lies before it. Item numbers decide the case. With 3 to 8 selected, 10 gives
// 3 to 10, 1 gives 1 to 8, and 5 selects 3 to 5 and deselects 6 to 8.
void CSelectableItemsView::ExtendSelectionTo(uint32_t item)
{
    uint32_t first = GetFirstSelected();
    uint32_t last = GetLastSelected();
    if (!first) {
        SetItemSelected(item, true);
    } else if (item >= last) {
        SetRangeSelected(first, item, true);
    } else if (item < first) {
        SetRangeSelected(item, last, true);
    } else {
        SetRangeSelected(first, item, true);
        // Stepping past the item first keeps it out of the range being deselected.
        uint32_t after = item;
        if (GetNextItem(after))
            SetRangeSelected(after, last, false);
    }
}

// Shift is tested before command, and command before a double click, so a Shift double click does
// not activate. A modifier whose behaviour flags are off falls through to a plain click.
void CSelectableItemsView::ItemMouseDown(uint32_t item, const MouseEvent& event)
{
    if (event.modifiers & modifier_Shift) {
        if (Has(itemBehav_ShiftToggles)) {
            ToggleItem(item);
            ReportChange();
            return;
        }
        if (Has(itemBehav_ShiftExtends)) {
            ExtendSelectionTo(item);
            ReportChange();
            return;
        }
    } else if (event.modifiers & modifier_Command) {
        if (Has(itemBehav_ExtraToggles)) {
            ToggleItem(item);
            ReportChange();
            return;
        }
    } else if (event.modifiers & modifier_DoubleClick) {
        if (Has(itemBehav_DoubleClickActivates)) {
            Hit(hit_Activated, itemHitPart_DoubleClick, event.modifiers);
            return;
        }
    }
    PlainClick(item, event);
}

void CSelectableItemsView::PlainClick(uint32_t item, const MouseEvent& event)
{
    if (Has(itemBehav_ClickToggles)) {
        ToggleItem(item);
    } else if (Has(itemBehav_DragArrange)) {
        DebugMessage<QB_DEBUG_VIEWS>(
            "CSelectableItemsView - itemBehav_DragArrange is not yet implemented");
    } else if (Has(itemBehav_DragItems)) {
        // A press on an item already selected leaves the selection alone, so the other selected
        // items stay selected for the drag.
        if (!IsItemSelected(item)) {
            if (Has(itemBehav_SelectOne))
                DeselectAll();
            SetItemSelected(item, true);
        }
        // Nothing is dragged yet: ItemMouseMove starts the drag on a later move, and hands over
        // this point instead of the pointer's new place.
        m_dragItem = item;
        m_pressPoint = {event.h, event.v};
    } else {
        if (Has(itemBehav_SelectOne))
            DeselectAll();
        SetItemSelected(item, true);
        ReportChange();
        // Only this branch sets an anchor where there was none. Tracking, autoscroll and
        // activation on release all need one, so they do not follow a toggling or dragging press.
        m_anchorItem = item;
    }
}

void CSelectableItemsView::ItemMouseUp(uint32_t, const MouseEvent&)
{
    // The anchor is activated, not the item passed in; after a tracked move it is the last item
    // the pointer reached.
    if (Has(itemBehav_ReleaseActivates) && m_anchorItem && CanBeChosen(m_anchorItem))
        Hit(hit_Activated, m_anchorItem, 0);
    m_anchorItem = 0;
    m_dragItem = 0;
}

void CSelectableItemsView::MouseUp(const MouseEvent& event)
{
    m_autoScroll.End();
    CItemsView::MouseUp(event);
}

void CSelectableItemsView::MouseEnter(const MouseEvent& event)
{
    // With the pointer back inside, ordinary moves carry the selection on and the timer is no
    // longer needed.
    m_autoScroll.End();
    CItemsView::MouseEnter(event);
}

void CSelectableItemsView::MouseLeave(const MouseEvent& event)
{
    CItemsView::MouseLeave(event);
    if (IsButtonDown() && m_anchorItem)
        m_autoScroll.Begin(event);
}

// While the pointer is away the anchor follows the item under it as the view scrolls.
void CSelectableItemsView::Timer(UTimerRef timer)
{
    if (!m_autoScroll.Owns(timer))
        return;
    // The button state is checked on every tick, so scrolling also stops when no MouseUp arrived
    // here.
    if (!IsButtonDown() || !m_anchorItem) {
        m_autoScroll.End();
        return;
    }
    MouseEvent pointer{};
    if (!m_autoScroll.Step(pointer))
        return;
    if (uint32_t item = FindItemAt({pointer.h, pointer.v}))
        ItemMouseMove(item, pointer);
}

void CSelectableItemsView::ItemMouseEnter(uint32_t item, const MouseEvent& event)
{
    ItemMouseMove(item, event);
}

void CSelectableItemsView::ItemMouseMove(uint32_t item, const MouseEvent& event)
{
    if (IsButtonDown()) {
        if (m_anchorItem) {
            // The item may have gone since the press. Dropping the anchor ends tracking until
            // another click sets one.
            if (!IsValidItem(m_anchorItem)) {
                m_anchorItem = 0;
                return;
            }
            if (item == m_anchorItem)
                return;
            // Going from item 4 to 5 leaves only 5 selected of the two with this flag; without it
            // both stay selected.
            if (Has(itemBehav_TrackSelection))
                SetItemSelected(m_anchorItem, false);
            SetItemSelected(item, true);
            m_anchorItem = item;
        } else if (m_dragItem && Has(itemBehav_DragItems)) {
            // The drag item is cleared before the drag begins, so further moves of the same press
            // cannot start a second one.
            uint32_t dragged = std::exchange(m_dragItem, 0);
            MouseEvent atPress = event;
            atPress.h = m_pressPoint.h;
            atPress.v = m_pressPoint.v;
            BeginItemDrag(dragged, atPress);
        }
        return;
    }
    if (Has(itemBehav_HoverSelects)) {
        // With tracking only the item under the pointer stays selected; otherwise each item passed
        // over is added.
        if (Has(itemBehav_TrackSelection))
            DeselectAll();
        SetItemSelected(item, true);
    }
}

// Picks a start and a direction, then walks to the first item that CanBeChosen allows. Among items
// 1 to 5 with 2 selected, Down gives 3, Up gives 1, command-Down gives 5 and command-Up gives 1.
// With several selected, both directions start from the first of them.
uint32_t CSelectableItemsView::KeyTarget(const KeyEvent& event)
{
    const bool command = event.modifiers & modifier_Command;
    // The walk starts after start (0: from the first or the last item).
    uint32_t start = 0;
    bool forward = true;
    switch (event.keyCode) {
    case KeyCode::Up:
    case KeyCode::Left:
        if (!command)
            start = GetFirstSelected();
        // With no start, because nothing is selected or command is held, Up and Left walk forward
        // and so find the first item.
        forward = !start;
        break;
    case KeyCode::Down:
    case KeyCode::Right:
        if (!command)
            start = GetFirstSelected();
        forward = !command;
        break;
    case KeyCode::Home:
        break;
    case KeyCode::End:
        forward = false;
        break;
    default:
        return 0;
    }
    uint32_t target = start;
    while (forward ? GetNextItem(target) : GetPreviousItem(target)) {
        if (CanBeChosen(target))
            return target;
    }
    return 0;
}

void CSelectableItemsView::KeyDown(const KeyEvent& event)
{
    bool navigates = event.keyCode == KeyCode::Up || event.keyCode == KeyCode::Left ||
                     event.keyCode == KeyCode::Down || event.keyCode == KeyCode::Right ||
                     event.keyCode == KeyCode::Home || event.keyCode == KeyCode::End;
    if (!navigates) {
        bool activates = event.character == '\r' || event.keyCode == KeyCode::KeypadEnter;
        if (activates && Has(itemBehav_DoubleClickActivates))
            Hit(hit_Activated, itemHitPart_Key, 0);
        return;
    }
    // The target depends on the present selection, so it is found before DeselectAll. At either
    // end there is none, and the selection stays without a report.
    uint32_t target = KeyTarget(event);
    if (!target)
        return;
    DeselectAll();
    SetItemSelected(target, true);
    // The selection calls run subclass code, so the item is checked again before its rectangle is
    // asked for.
    if (IsValidItem(target)) {
        Rect rect;
        GetItemRect(target, rect);
        RevealRect(rect, align_InsideHorizontally | align_InsideVertically);
    }
    ReportChange();
}

void CSelectableItemsView::KeyRepeat(const KeyEvent& event)
{
    KeyDown(event);
}

void CSelectableItemsView::KeyUp(const KeyEvent&)
{
}
