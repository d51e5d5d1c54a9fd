/*
 * Draws the rectangle and the oval, both while they are dragged and once they are released. During
 * the drag DrawFeedback paints the shape over the board; Release paints it into the board itself
 * and hands the operation to the host. Both take pen width, colour and fill from the current
 * settings, and m_code chooses between the two shapes.
 */
#include "whiteboard/ShapeTool.h"

#include "whiteboard/ToolGeometry.h"
#include "whiteboard/ToolHost.h"

Point ShapeTool::ShiftConstrained(Point anchor, Point point) const
{
    return ToolGeometry::SquareCorner(anchor, point);
}

// The frame's pen hangs below and to the right of the rectangle's edges.
Rect ShapeTool::FeedbackArea(const Rect& rectangles) const
{
    Rect area = rectangles;
    area.right += Host().Settings().PenWidth();
    area.bottom += Host().Settings().PenWidth();
    return area;
}

void ShapeTool::Release(Point)
{
    if (!FinishDrag())
        return;
    const DrawingSettings& settings = Host().Settings();
    // Must be worked out as in DrawFeedback: Release asks for no redraw, so a difference between
    // the two would stay on screen.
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
    if (!IsTracking())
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
