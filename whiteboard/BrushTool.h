#pragma once

#include "whiteboard/CanvasTool.h"

// The brush: a stamp of the stroke's brush shape at every point the pointer passes, nothing
// between them. A shape chosen during a stroke applies from the next stroke on.
class BrushTool : public CanvasTool
{
public:
    explicit BrushTool(ToolHost& host) : CanvasTool(host) {}

    void Press(Point point, uint16_t modifiers) override;
    void Drag(Point point, uint16_t modifiers) override;
    void Release(Point point) override;
    void Reset() override;

    const BrushStrokeData& Stroke() const { return m_stroke; }

private:
    static constexpr int32_t redrawMargin = 10;

    void BeginStroke(Point point);
    void AddPoint(Point point);
    void SendStroke();

    BrushStrokeData m_stroke{};
    bool m_tracking = false;
};
