/*
 * Draws strokes into the board segment by segment while collecting their points in m_stroke, and
 * hands them to the host in pieces. An accepted press begins a stroke and drags extend it; a full
 * stroke or a timer tick sends the piece and begins another at its last point. Release sends what
 * is left. Drag, Tick and Release do nothing unless m_tracking is set.
 */
#include "whiteboard/FreehandTool.h"

#include "whiteboard/StrokeLimit.h"
#include "whiteboard/ToolGeometry.h"
#include "whiteboard/ToolHost.h"

namespace {

constexpr int32_t eraserWidth = 16;
constexpr int32_t eraserRedrawMargin = 8;

} // namespace

void FreehandTool::Press(Point point, uint16_t)
{
    if (!Host().CheckDrawPrivilege())
        return;
    m_tracking = true;
    BeginStroke(point);
}

void FreehandTool::BeginStroke(Point point)
{
    // AddPoint joins a new point to the one before it, so the start is stored first and then added
    // again: a fresh stroke holds 2 points.
    m_stroke.count = 1;
    m_stroke.points[0] = point;
    m_stroke.points[1] = point;
    AddPoint(point);
}

void FreehandTool::Drag(Point point, uint16_t)
{
    if (!m_tracking || m_stroke.count == 0 || !Host().IsButtonHeld())
        return;
    // With a limit of 7, the press leaves 2 points, five drags make it 7, and the sixth drag
    // sends.
    if (m_stroke.count >= StrokeLimit(Host().Settings())) {
        // The pointer position of this step is not recorded: the next stroke starts where this
        // one ended.
        SendAndGoOn();
        return;
    }
    AddPoint(point);
}

void FreehandTool::SendAndGoOn()
{
    Point last = m_stroke.points[m_stroke.count - 1];
    SendStroke();
    // The privilege may have been taken away during the stroke: the host would drop every
    // further piece, so the stroke ends here.
    m_tracking = Host().CheckDrawPrivilege();
    if (m_tracking)
        BeginStroke(last);
}

void FreehandTool::AddPoint(Point point)
{
    Point& previous = m_stroke.points[m_stroke.count - 1];
    // Stored before drawing, because DrawStroke reads two consecutive points beginning at
    // previous.
    m_stroke.points[m_stroke.count] = point;
    Host().StartTimer(restingFlushMilliseconds);
    Host().Board().DrawStroke(&previous, 2, PenWidth(), InkColour());
    ++m_stroke.count;
    Host().RedrawArea(ToolGeometry::Enlarged(ToolGeometry::Span(previous, point), RedrawMargin()));
}

void FreehandTool::Release(Point)
{
    if (!m_tracking)
        return;
    m_tracking = false;
    if (m_stroke.count > 0)
        SendStroke();
}

void FreehandTool::SendStroke()
{
    Host().StopTimer();
    DrawOp op = NewOp(m_kind == Kind::Pencil ? tool_Pencil : tool_Eraser);
    op.data.stroke = m_stroke;
    Host().OperationDone(op);
}

void FreehandTool::Tick()
{
    if (!m_tracking || m_stroke.count == 0 || !Host().IsPointerInside() || !Host().IsButtonHeld())
        return;
    SendAndGoOn();
}

void FreehandTool::Reset()
{
    // Drops the piece unsent. The timer is not stopped here, but Tick ignores it while m_tracking
    // is false.
    m_stroke.count = 0;
    m_tracking = false;
}

int32_t FreehandTool::PenWidth() const
{
    return m_kind == Kind::Eraser ? eraserWidth : Host().Settings().PenWidth();
}

Colour FreehandTool::InkColour() const
{
    return m_kind == Kind::Eraser ? Colours::White : Host().Settings().colour;
}

int32_t FreehandTool::RedrawMargin() const
{
    return m_kind == Kind::Eraser ? eraserRedrawMargin : Host().Settings().PenWidth() / 2 + 1;
}
