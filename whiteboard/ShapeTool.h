#pragma once

#include "whiteboard/DraggedShapeTool.h"

// The rectangle and the oval, dragged out from the press to the release; Shift makes the shape
// a square or a circle.
class ShapeTool : public DraggedShapeTool
{
public:
    // code is tool_Rectangle or tool_Oval.
    ShapeTool(ToolHost& host, int32_t code) : DraggedShapeTool(host), m_code(code) {}

    void Release(Point point) override;
    void DrawFeedback(GraphicsContext* context) override;

private:
    Point ShiftConstrained(Point anchor, Point point) const override;
    Rect FeedbackArea(const Rect& rectangles) const override;

    int32_t m_code;
};
