#pragma once

#include "whiteboard/CanvasTool.h"

// The pencil and the eraser. Each follows the pointer with segments drawn straight into the
// board and sends the points gathered so far when the button is released, when the stroke
// holds the canvas's points-per-operation limit, or when the pointer has rested for half a
// second. Every message after the first starts with the last point of the one before, twice,
// so receivers join the pieces without gaps.
class FreehandTool : public CanvasTool
{
public:
    enum class Kind
    {
        Pencil,
        Eraser,
    };

    FreehandTool(ToolHost& host, Kind kind) : CanvasTool(host), m_kind(kind) {}

    void Press(Point point, uint16_t modifiers) override;
    void Drag(Point point, uint16_t modifiers) override;
    void Release(Point point) override;
    void Tick() override;
    void Reset() override;

    const StrokeData& Stroke() const { return m_stroke; }

private:
    static constexpr uint32_t restingFlushMilliseconds = 500;

    void BeginStroke(Point point);
    void AddPoint(Point point);
    void SendStroke();
    // Sends the piece gathered so far and starts the next at its last point.
    void SendAndGoOn();
    int32_t PenWidth() const;
    Colour InkColour() const;
    int32_t RedrawMargin() const;

    Kind m_kind;
    StrokeData m_stroke{};
    bool m_tracking = false; // a press was accepted and its release has not come yet
};
