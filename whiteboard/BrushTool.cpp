#include "whiteboard/BrushTool.h"

#include "whiteboard/StrokeLimit.h"
#include "whiteboard/ToolGeometry.h"
#include "whiteboard/ToolHost.h"

void BrushTool::Press(Point point, uint16_t)
{
    if (!Host().CheckDrawPrivilege())
        return;
    m_tracking = true;
    BeginStroke(point);
}

void BrushTool::BeginStroke(Point point)
{
    m_stroke.count = 1;
    m_stroke.points[0] = point;
    m_stroke.points[1] = point;
    m_stroke.shape = Host().Settings().brushShape;
    AddPoint(point);
}

void BrushTool::Drag(Point point, uint16_t)
{
    if (!m_tracking || m_stroke.count == 0 || !Host().IsButtonHeld())
        return;
    if (m_stroke.count >= StrokeLimit(Host().Settings())) {
        // Unlike the pencil, the next stroke starts at the pointer: the brush draws nothing
        // between points, so there is no segment to join.
        SendStroke();
        // Without the privilege any later piece would be dropped by the host: the stroke ends.
        m_tracking = Host().CheckDrawPrivilege();
        if (m_tracking)
            BeginStroke(point);
        return;
    }
    AddPoint(point);
}

void BrushTool::AddPoint(Point point)
{
    Point previous = m_stroke.points[m_stroke.count - 1];
    m_stroke.points[m_stroke.count] = point;
    Host().Board().StampBrush(m_stroke.shape, point, Host().Settings().colour);
    ++m_stroke.count;
    Host().RedrawArea(ToolGeometry::Enlarged(ToolGeometry::Span(previous, point), redrawMargin));
}

void BrushTool::Release(Point)
{
    if (!m_tracking)
        return;
    m_tracking = false;
    if (m_stroke.count > 0)
        SendStroke();
}

void BrushTool::SendStroke()
{
    Host().StopTimer();
    DrawOp op = NewOp(tool_Brush);
    op.data.brush = m_stroke;
    Host().OperationDone(op);
}

void BrushTool::Reset()
{
    m_stroke.count = 0;
    m_tracking = false;
}
