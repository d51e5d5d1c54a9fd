#pragma once

#include "whiteboard/CanvasTool.h"

// The line, dragged out from the press to the release with a rubber band; Shift snaps it to a
// multiple of 45 degrees.
class LineTool : public CanvasTool
{
public:
    explicit LineTool(ToolHost& host) : CanvasTool(host) {}

    void Press(Point point, uint16_t modifiers) override;
    void Drag(Point point, uint16_t modifiers) override;
    void Release(Point point) override;
    void DrawFeedback(GraphicsContext* context) override;

    const ShapeData& Shape() const { return m_shape; }

private:
    ShapeData m_shape{};
    bool m_tracking = false;
};
