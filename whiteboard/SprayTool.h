#pragma once

#include "whiteboard/PointStrokeTool.h"

// The spray: dots scattered in a circle around each point the pointer passes, and, while the
// pointer rests with the button held, around the last point at the timer's fastest rate. Each
// stroke draws a seed from the running generator; its steps are repeatable from that seed and
// the points alone, so the dots themselves are never sent.
class SprayTool : public PointStrokeTool<SprayData>
{
public:
    explicit SprayTool(ToolHost& host) : PointStrokeTool(host, tool_Spray) {}

    void Tick() override;

private:
    static constexpr uint32_t stepMilliseconds = 1;

    void TakeSettings() override;
    int32_t DrawPoint(int32_t index) override;
};
