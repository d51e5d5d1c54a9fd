#pragma once

#include "whiteboard/CanvasTool.h"

// The polygon: each click adds a vertex (up to 20), a rubber band follows the pointer from the
// last vertex, and a double click, or choosing a tool, finishes it into the board and sends it.
class PolygonTool : public CanvasTool
{
public:
    explicit PolygonTool(ToolHost& host) : CanvasTool(host) {}

    void Press(Point point, uint16_t modifiers) override;
    void Drag(Point point, uint16_t modifiers) override;
    void Finish() override;
    void Reset() override;
    bool IsBusy() const override;
    void DrawFeedback(GraphicsContext* context) override;

    const PolygonData& Polygon() const { return m_polygon; }

private:
    void Abandon();

    PolygonData m_polygon{};
};
