#pragma once

#include "whiteboard/CanvasTool.h"

// The spray: dots scattered in a circle around each point the pointer passes, and, while the
// pointer rests with the button held, around the last point at the timer's fastest rate. Each
// stroke draws a seed from the running generator; its steps are repeatable from that seed and
// the points alone, so the dots themselves are never sent.
class SprayTool : public CanvasTool
{
public:
    explicit SprayTool(ToolHost& host) : CanvasTool(host) {}

    void Press(Point point, uint16_t modifiers) override;
    void Drag(Point point, uint16_t modifiers) override;
    void Release(Point point) override;
    void Tick() override;
    void Reset() override;

    const SprayData& Stroke() const { return m_stroke; }

private:
    static constexpr uint32_t stepMilliseconds = 1;

    void BeginStroke(Point point);
    void AddPoint(Point point);
    void SendStroke();

    SprayData m_stroke{};
    bool m_tracking = false;
};
