#pragma once

#include "whiteboard/CanvasTool.h"

// The flood fill: the press paints the connected area of the colour under the pointer, and
// the release sends the point.
class FillTool : public CanvasTool
{
public:
    explicit FillTool(ToolHost& host) : CanvasTool(host) {}

    void Press(Point point, uint16_t modifiers) override;
    void Release(Point point) override;

private:
    Point m_point{};
    bool m_tracking = false;
};
