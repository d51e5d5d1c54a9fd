/*
 * Gathers a polygon click by click and shows it as feedback until Finish draws it into the board
 * and reports it. While one is in progress, the first count points are its vertices and the point
 * after them is the rubber band's end. Press therefore writes both, Drag moves only the end, and
 * Finish leaves it out.
 */
#include "whiteboard/PolygonTool.h"

#include "framework/window/UKeyboard.h"
#include "whiteboard/ToolGeometry.h"
#include "whiteboard/ToolHost.h"

void PolygonTool::Press(Point point, uint16_t modifiers)
{
    if (!Host().CheckDrawPrivilege()) {
        Abandon();
        return;
    }
    // The press marked as a double click adds no vertex of its own.
    if (modifiers & modifier_DoubleClick) {
        Finish();
        return;
    }
    if (!m_polygon.inProgress) {
        m_polygon.inProgress = 1;
        m_polygon.count = 0;
    }
    // Past the vertex limit a click only moves the rubber band.
    if (m_polygon.count < polygonVertexLimit)
        m_polygon.points[m_polygon.count++] = point;
    // After three clicks count is 3 and this is points[3], so the array needs one place beyond the
    // vertex limit.
    m_polygon.points[m_polygon.count] = point;
    Host().RedrawArea(WhiteboardImage::bounds);
}

void PolygonTool::Drag(Point point, uint16_t)
{
    if (!m_polygon.inProgress)
        return;
    // The first press stores a vertex, so count is at least 1 here.
    Point last = m_polygon.points[m_polygon.count - 1];
    Point& rubberBand = m_polygon.points[m_polygon.count];
    Rect touched;
    UGraphics::UnionRectInto(ToolGeometry::Span(last, rubberBand), ToolGeometry::Span(last, point),
                             touched);
    Host().RedrawArea(ToolGeometry::Enlarged(touched, Host().Settings().penIndex / 2 + 1));
    rubberBand = point;
}

void PolygonTool::Finish()
{
    if (!m_polygon.inProgress)
        return;
    const DrawingSettings& settings = Host().Settings();
    Host().Board().DrawPolygon(m_polygon.points, m_polygon.count, settings.fillMode,
                               settings.PenWidth(), settings.colour);
    DrawOp op = NewOp(tool_Polygon);
    // Copied before the fields are cleared, or the message would carry no vertices.
    op.data.polygon = m_polygon;
    m_polygon.count = 0;
    m_polygon.inProgress = 0;
    Host().OperationDone(op);
    Host().RedrawArea(WhiteboardImage::bounds);
}

void PolygonTool::Abandon()
{
    m_polygon.count = 0;
    m_polygon.inProgress = 0;
    Host().RedrawArea(WhiteboardImage::bounds);
}

void PolygonTool::Reset()
{
    // Unlike Abandon, this asks for no redraw.
    m_polygon.count = 0;
    m_polygon.inProgress = 0;
}

bool PolygonTool::IsBusy() const
{
    return m_polygon.inProgress;
}

void PolygonTool::DrawFeedback(GraphicsContext* context)
{
    if (!m_polygon.inProgress)
        return;
    const DrawingSettings& settings = Host().Settings();
    // A polygon to be filled is outlined with a pen of 1 until it is finished.
    UGraphics::SetPenSize(context, settings.fillMode ? 1 : uint32_t(settings.PenWidth()));
    UGraphics::SetColour(context, settings.colour);
    UGraphics::DrawPolygon(context, m_polygon.points, m_polygon.count + 1, shapeMode_Frame);
}
