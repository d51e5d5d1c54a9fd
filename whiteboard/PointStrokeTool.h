#pragma once

#include "whiteboard/CanvasTool.h"

// A stroke whose points are each drawn on their own, with nothing between them: the brush's
// stamps and the spray's steps. The stroke starts at the press with its first point twice,
// takes a point at every move while the button is held and is sent at the release. A stroke
// that holds the points-per-operation limit is sent at the next move, and the next one starts
// at the pointer. Record is the stroke data of the tool's operation.
template <typename Record> class PointStrokeTool : public CanvasTool
{
public:
    void Press(Point point, uint16_t modifiers) override;
    void Drag(Point point, uint16_t modifiers) override;
    void Release(Point point) override;
    void Reset() override;

    const Record& Stroke() const { return m_stroke; }

protected:
    PointStrokeTool(ToolHost& host, ToolId code) : CanvasTool(host), m_code(code) {}

    // Takes the settings a stroke keeps from its start into the record.
    virtual void TakeSettings() = 0;
    // Draws the stroke's point of that index into the board; gives how far around the point
    // the board may have changed.
    virtual int32_t DrawPoint(int32_t index) = 0;

    bool IsTracking() const { return m_tracking; }

    Record m_stroke{};

private:
    void BeginStroke(Point point);
    void AddPoint(Point point);
    void SendStroke();

    ToolId m_code;
    bool m_tracking = false;
};

extern template class PointStrokeTool<BrushStrokeData>;
extern template class PointStrokeTool<SprayData>;
