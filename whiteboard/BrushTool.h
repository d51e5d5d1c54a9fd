#pragma once

#include "whiteboard/PointStrokeTool.h"

// The brush: a stamp of the stroke's brush shape at every point the pointer passes, nothing
// between them. A shape chosen during a stroke applies from the next stroke on.
class BrushTool : public PointStrokeTool<BrushStrokeData>
{
public:
    explicit BrushTool(ToolHost& host) : PointStrokeTool(host, tool_Brush) {}

private:
    static constexpr int32_t redrawMargin = 10;

    void TakeSettings() override;
    int32_t DrawPoint(int32_t index) override;
};
