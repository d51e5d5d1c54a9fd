#pragma once

#include "whiteboard/CanvasTool.h"

// A shape dragged out from the press to the release with a rubber band drawn over the board;
// the board changes only at the release. Shift constrains the dragged corner, as each shape
// says.
class DraggedShapeTool : public CanvasTool
{
public:
    explicit DraggedShapeTool(ToolHost& host) : CanvasTool(host) {}

    void Press(Point point, uint16_t modifiers) override;
    void Drag(Point point, uint16_t modifiers) override;

    const ShapeData& Shape() const { return m_shape; }
    bool IsTracking() const { return m_tracking; }

protected:
    // Where the dragged corner goes when Shift is held.
    virtual Point ShiftConstrained(Point anchor, Point point) const = 0;
    // The area a rubber band between these rectangles may have drawn on.
    virtual Rect FeedbackArea(const Rect& rectangles) const = 0;
    // Ends the drag; true when a drag was under way.
    bool FinishDrag();

    ShapeData m_shape{};

private:
    bool m_tracking = false;
};
