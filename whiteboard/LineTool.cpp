#include "whiteboard/LineTool.h"

#include "framework/window/UKeyboard.h"
#include "whiteboard/ToolGeometry.h"
#include "whiteboard/ToolHost.h"

void LineTool::Press(Point point, uint16_t)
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

void LineTool::Drag(Point point, uint16_t modifiers)
{
    if (!m_tracking || !Host().IsButtonHeld())
        return;
    m_shape.previous = m_shape.rect;
    m_shape.current =
        (modifiers & modifier_Shift) ? ToolGeometry::SnapLineEnd(m_shape.anchor, point) : point;
    m_shape.rect = ToolGeometry::DraggedRect(m_shape.anchor, m_shape.current);
    Rect touched;
    UGraphics::UnionRectInto(m_shape.previous, m_shape.rect, touched);
    Host().RedrawArea(ToolGeometry::Enlarged(touched, Host().Settings().penIndex / 2 + 1));
}

void LineTool::Release(Point)
{
    if (!m_tracking)
        return;
    m_tracking = false;
    const DrawingSettings& settings = Host().Settings();
    Host().Board().DrawLine(m_shape.anchor, m_shape.current, settings.PenWidth(), settings.colour);
    DrawOp op = NewOp(tool_Line);
    op.data.shape = m_shape;
    Host().OperationDone(op);
}

void LineTool::DrawFeedback(GraphicsContext* context)
{
    if (!m_tracking)
        return;
    const DrawingSettings& settings = Host().Settings();
    UGraphics::SetPenSize(context, uint32_t(settings.PenWidth()));
    UGraphics::SetColour(context, settings.colour);
    UGraphics::DrawLine(context, m_shape.anchor, m_shape.current, 0);
}
