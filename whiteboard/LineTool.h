#pragma once

#include "whiteboard/DraggedShapeTool.h"

// The line, dragged out from the press to the release with a rubber band; Shift snaps it to a
// multiple of 45 degrees.
class LineTool : public DraggedShapeTool
{
public:
    explicit LineTool(ToolHost& host) : DraggedShapeTool(host) {}

    void Release(Point point) override;
    void DrawFeedback(GraphicsContext* context) override;

private:
    Point ShiftConstrained(Point anchor, Point point) const override;
    Rect FeedbackArea(const Rect& rectangles) const override;
};
