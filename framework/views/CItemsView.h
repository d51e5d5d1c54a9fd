#pragma once

#include "framework/views/CView.h"

#include <cstdint>

// A view showing a collection of items: a subclass says how many there are, where each lies
// and how to draw one; this class turns mouse events into per-item events. An item is any
// non-zero value the subclass chooses; 0 means none. Iteration: GetNextItem from 0 yields the
// first item, GetPreviousItem from 0 the last; both answer false when there is no such item.
class CItemsView : public CView
{
public:
    // DrawItem modes: list drawing, then the chosen item on a pop-up button's face.
    static constexpr int32_t drawMode_List = 0;
    static constexpr int32_t drawMode_Normal = 1;
    static constexpr int32_t drawMode_Pressed = 2;
    static constexpr int32_t drawMode_Inactive = 3;

    CItemsView(CViewHandler* handler, const Rect& bounds);

    // CView
    void Draw(GraphicsContext* context, const Rect& update, int16_t depth) override;
    void MouseDown(const MouseEvent& event) override;
    void MouseUp(const MouseEvent& event) override;
    void MouseEnter(const MouseEvent& event) override;
    void MouseMove(const MouseEvent& event) override;
    void MouseLeave(const MouseEvent& event) override;
    void GetFullSize(int32_t& width, int32_t& height) override;
    int32_t GetFullHeight() override;
    int32_t GetFullWidth() override;

    virtual bool IsValidItem(uint32_t item) = 0;
    virtual bool GetNextItem(uint32_t& item) = 0;
    virtual bool GetPreviousItem(uint32_t& item) = 0;
    virtual uint32_t GetItemCount() = 0;
    // In the view's handler coordinates, the space of its bounds.
    virtual void GetItemRect(uint32_t item, Rect& rect) = 0;
    virtual void GetItemRegion(uint32_t item, Region* region);
    // The first item in iteration order whose rectangle holds the point; 0 for none.
    virtual uint32_t FindItemAt(const Point& point);
    virtual void DrawItem(uint32_t item, GraphicsContext* context, const Rect& itemRect,
                          const Rect& update, int32_t mode);
    virtual void ItemMouseDown(uint32_t item, const MouseEvent& event);
    virtual void ItemMouseUp(uint32_t item, const MouseEvent& event);
    virtual void ItemMouseEnter(uint32_t item, const MouseEvent& event);
    virtual void ItemMouseMove(uint32_t item, const MouseEvent& event);
    virtual void ItemMouseLeave(uint32_t item, const MouseEvent& event);
    // A subclass calls these after changing its items; the defaults size the view to its
    // content by its sizing flags.
    virtual void ItemsInserted(uint32_t index, uint32_t count);
    virtual void ItemsRemoved(uint32_t index, uint32_t count);
    virtual void ItemsMoved(uint32_t to, uint32_t from, uint32_t count);
    virtual void ItemsSwapped(uint32_t first, uint32_t second, uint32_t count);

    uint32_t PressedItem() const { return m_pressedItem; }
    uint32_t MouseOverItem() const { return m_mouseOverItem; }

protected:
    // SizeToFull, SizeToFullHeight or SizeToFullWidth as the content-following flags ask.
    void SizeToContent();

private:
    // Makes item the mouse-over item, giving leave and enter to the items concerned; false when
    // it already was.
    bool TrackMouseOver(uint32_t item, const MouseEvent& event);

    uint32_t m_pressedItem = 0;
    uint32_t m_mouseOverItem = 0;
};
