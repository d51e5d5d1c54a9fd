#include "whiteboard/EyedropperTool.h"

#include "framework/graphics/URect.h"
#include "whiteboard/ToolHost.h"

void EyedropperTool::Press(Point point, uint16_t)
{
    m_tracking = true;
    Pick(point);
}

void EyedropperTool::Drag(Point point, uint16_t)
{
    if (m_tracking && Host().IsButtonHeld())
        Pick(point);
}

// A pointer held outside the board (the canvas keeps it during a press) has no colour to take.
void EyedropperTool::Pick(Point point)
{
    if (UGraphics::PointInRect(WhiteboardImage::bounds, point))
        Host().PickColour(Host().Board().PixelColour(point));
}

void EyedropperTool::Release(Point)
{
    if (!m_tracking)
        return;
    m_tracking = false;
    Host().OperationDone(NewOp(tool_Eyedropper));
}
