#pragma once

#include "whiteboard/CanvasTool.h"

// The rectangle and the oval, dragged out from the press to the release with a rubber band
// drawn over the board; the board changes only at the release. Shift makes the shape a square
// or a circle.
class ShapeTool : public CanvasTool
{
public:
    // code is tool_Rectangle or tool_Oval.
    ShapeTool(ToolHost& host, int32_t code) : CanvasTool(host), m_code(code) {}

    void Press(Point point, uint16_t modifiers) override;
    void Drag(Point point, uint16_t modifiers) override;
    void Release(Point point) override;
    void DrawFeedback(GraphicsContext* context) override;

    const ShapeData& Shape() const { return m_shape; }

private:
    int32_t m_code;
    ShapeData m_shape{};
    bool m_tracking = false;
};
