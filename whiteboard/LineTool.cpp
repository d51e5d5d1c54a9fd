/*
 * Draws the dragged line as feedback, then on release draws it into the board and reports it with
 * the same end points.
 */
#include "whiteboard/LineTool.h"

#include "whiteboard/ToolGeometry.h"
#include "whiteboard/ToolHost.h"

Point LineTool::ShiftConstrained(Point anchor, Point point) const
{
    return ToolGeometry::SnapLineEnd(anchor, point);
}

Rect LineTool::FeedbackArea(const Rect& rectangles) const
{
    // Half the pen width, rounded up, on each side: width 1 gives 1, width 6 (penIndex 5) gives 3.
    return ToolGeometry::Enlarged(rectangles, Host().Settings().penIndex / 2 + 1);
}

void LineTool::Release(Point)
{
    // Without a finished drag, nothing is drawn or sent.
    if (!FinishDrag())
        return;
    const DrawingSettings& settings = Host().Settings();
    Host().Board().DrawLine(m_shape.anchor, m_shape.current, settings.PenWidth(), settings.colour);
    DrawOp op = NewOp(tool_Line);
    op.data.shape = m_shape;
    Host().OperationDone(op);
}

void LineTool::DrawFeedback(GraphicsContext* context)
{
    if (!IsTracking())
        return;
    const DrawingSettings& settings = Host().Settings();
    UGraphics::SetPenSize(context, uint32_t(settings.PenWidth()));
    UGraphics::SetColour(context, settings.colour);
    UGraphics::DrawLine(context, m_shape.anchor, m_shape.current, 0);
}
