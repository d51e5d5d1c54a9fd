#include "whiteboard/ShapeTool.h"

#include "framework/window/UKeyboard.h"
#include "whiteboard/ToolGeometry.h"
#include "whiteboard/ToolHost.h"

void ShapeTool::Press(Point point, uint16_t)
{
    if (!Host().CheckDrawPrivilege())
        return;
    m_tracking = true;
    m_shape.anchor = point;
    m_shape.current = point;
    m_shape.rect = {point.h, point.v, point.h, point.v};
    m_shape.previous = m_shape.rect;
    Drag(point, 0);
}

void ShapeTool::Drag(Point point, uint16_t modifiers)
{
    if (!m_tracking || !Host().IsButtonHeld())
        return;
    m_shape.previous = m_shape.rect;
    m_shape.current =
        (modifiers & modifier_Shift) ? ToolGeometry::SquareCorner(m_shape.anchor, point) : point;
    m_shape.rect = ToolGeometry::DraggedRect(m_shape.anchor, m_shape.current);
    // The frame's pen hangs below and to the right of the rectangle's edges.
    Rect touched;
    UGraphics::UnionRectInto(m_shape.previous, m_shape.rect, touched);
    touched.right += Host().Settings().PenWidth();
    touched.bottom += Host().Settings().PenWidth();
    Host().RedrawArea(touched);
}

void ShapeTool::Release(Point)
{
    if (!m_tracking)
        return;
    m_tracking = false;
    const DrawingSettings& settings = Host().Settings();
    int32_t mode = settings.fillMode + shapeMode_ClosedFrame;
    if (m_code == tool_Oval)
        Host().Board().DrawOval(m_shape.rect, mode, settings.PenWidth(), settings.colour);
    else
        Host().Board().DrawRectangle(m_shape.rect, mode, settings.PenWidth(), settings.colour);
    // No redraw: the last rubber band on screen already shows this shape.
    DrawOp op = NewOp(m_code);
    op.data.shape = m_shape;
    Host().OperationDone(op);
}

void ShapeTool::DrawFeedback(GraphicsContext* context)
{
    if (!m_tracking)
        return;
    const DrawingSettings& settings = Host().Settings();
    UGraphics::SetPenSize(context, uint32_t(settings.PenWidth()));
    UGraphics::SetColour(context, settings.colour);
    int32_t mode = settings.fillMode + shapeMode_ClosedFrame;
    if (m_code == tool_Oval)
        UGraphics::DrawOval(context, m_shape.rect, mode);
    else
        UGraphics::DrawRectangle(context, m_shape.rect, mode);
}
