#pragma once

#include "framework/views/CDragAndDroppable.h"
#include "framework/views/CItemsView.h"
#include "framework/views/DragAutoScroll.h"

#include <cstdint>

// Item behaviour flags: how clicks, keys and the pointer change the selection.
constexpr uint16_t itemBehav_SelectOne = 0x0001;    // a plain click deselects every item first
constexpr uint16_t itemBehav_ClickToggles = 0x0002; // a plain click only toggles the item
constexpr uint16_t itemBehav_ShiftExtends = 0x0004; // Shift-click extends as a range
constexpr uint16_t itemBehav_ShiftToggles = 0x0008; // Shift-click toggles (before 0x0004)
constexpr uint16_t itemBehav_ExtraToggles = 0x0010; // command-click toggles
constexpr uint16_t itemBehav_DoubleClickActivates = 0x0020; // and Return, keypad Enter
constexpr uint16_t itemBehav_TrackSelection = 0x0040;       // the selection follows a held button
constexpr uint16_t itemBehav_DragArrange = 0x0080;          // not provided
constexpr uint16_t itemBehav_DragItems = 0x0100;            // a press then a move drags the item
constexpr uint16_t itemBehav_ReleaseActivates = 0x0200;
constexpr uint16_t itemBehav_ReportChanges = 0x0400;
constexpr uint16_t itemBehav_HoverSelects = 0x0800; // with no button held

// Hit parts of the activation hits: Return or keypad Enter, a double click.
constexpr uint32_t itemHitPart_Key = 1;
constexpr uint32_t itemHitPart_DoubleClick = 0;

// Items the user selects by mouse and keys, by the rules its behaviour flags choose. It reports
// selection changes (type 3, part 1) and activations (type 1) as hits. A selection dragged
// beyond the part of the view in sight scrolls it, where its handler scrolls.
class CSelectableItemsView : public CItemsView, public CDragAndDroppable
{
public:
    CSelectableItemsView(CViewHandler* handler, const Rect& bounds);

    // CView
    void MouseUp(const MouseEvent& event) override;
    void MouseEnter(const MouseEvent& event) override;
    void MouseLeave(const MouseEvent& event) override;
    void Timer(UTimerRef timer) override;
    void KeyDown(const KeyEvent& event) override;
    void KeyUp(const KeyEvent& event) override;
    void KeyRepeat(const KeyEvent& event) override;
    bool AcceptsDrag(void* drag) override;
    bool Drop(const DragEvent& event) override;
    bool SetState(uint8_t state) override;

    // CItemsView
    void ItemMouseDown(uint32_t item, const MouseEvent& event) override;
    void ItemMouseUp(uint32_t item, const MouseEvent& event) override;
    void ItemMouseEnter(uint32_t item, const MouseEvent& event) override;
    void ItemMouseMove(uint32_t item, const MouseEvent& event) override;

    virtual void SetItemSelected(uint32_t item, bool selected) = 0;
    virtual bool IsItemSelected(uint32_t item) = 0;
    virtual uint32_t GetFirstSelected();
    virtual uint32_t GetLastSelected();
    // first to last inclusive, in iteration order.
    virtual void SetRangeSelected(uint32_t first, uint32_t last, bool selected);
    virtual void SetItemBehaviour(uint16_t flags);
    virtual bool GetNextSelected(uint32_t& item);
    virtual void GetSelectionRegion(Region* region);
    virtual void GetSelectionBounds(Rect& bounds);
    virtual void BeginItemDrag(uint32_t item, const MouseEvent& event);
    // Whether the arrow, Home and End keys may stop on the item (they pass over the others) and a
    // release on it may activate it.
    virtual bool CanBeChosen(uint32_t item);

    uint16_t ItemBehaviour() const { return m_behaviour; }
    uint32_t AnchorItem() const { return m_anchorItem; }
    // The selection is redrawn on every change of the view state, for subclasses that draw it
    // differently by state.
    void SetRedrawsSelectionOnStateChange(bool redraws) { m_redrawSelectionOnState = redraws; }

private:
    bool Has(uint16_t flag) const { return m_behaviour & flag; }
    void DeselectAll();
    void ToggleItem(uint32_t item);
    void ReportChange();
    void ExtendSelectionTo(uint32_t item);
    void PlainClick(uint32_t item, const MouseEvent& event);
    // The item an arrow, Home or End key selects; 0 for none.
    uint32_t KeyTarget(const KeyEvent& event);

    uint16_t m_behaviour = 0;
    uint32_t m_anchorItem = 0;
    uint32_t m_dragItem = 0;
    Point m_pressPoint;
    bool m_redrawSelectionOnState = false;
    DragAutoScroll m_autoScroll{*this};
};
