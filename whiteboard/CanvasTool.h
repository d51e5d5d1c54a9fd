#pragma once

#include "framework/graphics/UGraphics.h"
#include "whiteboard/DrawOp.h"

#include <cstdint>

class ToolHost;
struct KeyEvent;

// One of the whiteboard's tools. The canvas hands the current tool its pointer events in
// canvas coordinates; the tool draws into the board image, asks for redraws, and hands its
// finished operations over through the host.
class CanvasTool
{
public:
    explicit CanvasTool(ToolHost& host) : m_host(host) {}
    virtual ~CanvasTool() = default;
    CanvasTool(const CanvasTool&) = delete;
    CanvasTool& operator=(const CanvasTool&) = delete;

    virtual void Press(Point point, uint16_t modifiers) = 0;
    // Every pointer move over the canvas, button down or not.
    virtual void Drag(Point point, uint16_t modifiers);
    virtual void Release(Point point);
    virtual void Tick();
    // The tool is being left (or chosen again): work in progress is finished.
    virtual void Finish();
    // The tool has just been chosen.
    virtual void Reset();
    // Work in progress that the pen and fill-mode keys must not change under it.
    virtual bool IsBusy() const;
    // Live feedback drawn over the board's copy on screen, in canvas coordinates.
    virtual void DrawFeedback(GraphicsContext* context);
    // A key down or repeat; true when the tool took it, so the canvas's shortcuts do not apply.
    virtual bool KeyDown(const KeyEvent& event);

protected:
    ToolHost& Host() const { return m_host; }
    // An operation with the code and the current fill mode, pen index and colour.
    DrawOp NewOp(int32_t code) const;

private:
    ToolHost& m_host;
};
