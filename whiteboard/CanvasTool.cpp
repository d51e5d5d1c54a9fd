/*
 * Gives each optional tool event a default that does nothing or answers false, so a tool overrides
 * just those it needs.
 */
#include "whiteboard/CanvasTool.h"

#include "whiteboard/ToolHost.h"

void CanvasTool::Drag(Point, uint16_t)
{
}

void CanvasTool::Release(Point)
{
}

void CanvasTool::Tick()
{
}

void CanvasTool::Finish()
{
}

void CanvasTool::Reset()
{
}

bool CanvasTool::IsBusy() const
{
    return false;
}

void CanvasTool::DrawFeedback(GraphicsContext*)
{
}

bool CanvasTool::KeyDown(const KeyEvent&)
{
    return false;
}

// Reads the settings at the call, so later changes leave the operation as it was.
DrawOp CanvasTool::NewOp(int32_t code) const
{
    const DrawingSettings& settings = m_host.Settings();
    DrawOp op;
    op.code = code;
    op.fillMode = settings.fillMode;
    op.penIndex = settings.penIndex;
    op.colour = settings.colour;
    return op;
}
