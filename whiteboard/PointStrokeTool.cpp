/*
 * Collects the points of a stroke into one record and sends it as one operation. Press starts the
 * record, Drag adds points or splits the stroke at the limit, and Release sends what is left.
 * Derived tools supply TakeSettings and DrawPoint; m_tracking tells whether a press still has a
 * stroke open.
 */
#include "whiteboard/PointStrokeTool.h"

#include "whiteboard/StrokeLimit.h"
#include "whiteboard/ToolGeometry.h"
#include "whiteboard/ToolHost.h"

namespace {

// The overloads pick the data member by record type, so SendStroke is written once for both tools.
void PutStroke(DrawOpData& data, const BrushStrokeData& stroke)
{
    data.brush = stroke;
}

void PutStroke(DrawOpData& data, const SprayData& stroke)
{
    data.spray = stroke;
}

} // namespace

template <typename Record> void PointStrokeTool<Record>::Press(Point point, uint16_t)
{
    if (!Host().CheckDrawPrivilege())
        return;
    m_tracking = true;
    BeginStroke(point);
}

template <typename Record> void PointStrokeTool<Record>::BeginStroke(Point point)
{
    TakeSettings();
    m_stroke.count = 1;
    m_stroke.points[0] = point;
    m_stroke.points[1] = point;
    AddPoint(point);
}

template <typename Record> void PointStrokeTool<Record>::Drag(Point point, uint16_t)
{
    if (!m_tracking || m_stroke.count == 0 || !Host().IsButtonHeld())
        return;
    // Checked before adding, so AddPoint's index stays below the limit: with a limit of 20 the
    // last point goes to index 19.
    if (m_stroke.count >= StrokeLimit(Host().Settings())) {
        // Unlike the pencil, the next stroke starts at the pointer: nothing is drawn between
        // points, so there is no segment to join.
        SendStroke();
        // Without the privilege any later piece would be dropped by the host: the stroke ends.
        m_tracking = Host().CheckDrawPrivilege();
        // When tracking ends here the count stays above zero, but Release tests m_tracking first
        // and does not send the piece again.
        if (m_tracking)
            BeginStroke(point);
        return;
    }
    AddPoint(point);
}

template <typename Record> void PointStrokeTool<Record>::AddPoint(Point point)
{
    int32_t index = m_stroke.count;
    // Stored before DrawPoint, which finds the point in the record by its index.
    m_stroke.points[index] = point;
    int32_t margin = DrawPoint(index);
    ++m_stroke.count;
    Rect touched = ToolGeometry::Span(m_stroke.points[index - 1], point);
    Host().RedrawArea(ToolGeometry::Enlarged(touched, margin));
}

template <typename Record> void PointStrokeTool<Record>::Release(Point)
{
    if (!m_tracking)
        return;
    m_tracking = false;
    if (m_stroke.count > 0)
        SendStroke();
}

template <typename Record> void PointStrokeTool<Record>::SendStroke()
{
    Host().StopTimer();
    DrawOp op = NewOp(m_code);
    PutStroke(op.data, m_stroke);
    Host().OperationDone(op);
}

template <typename Record> void PointStrokeTool<Record>::Reset()
{
    m_stroke.count = 0;
    m_tracking = false;
}

// The member bodies live in this file, so a new record type needs its own instantiation here and a
// PutStroke overload.
template class PointStrokeTool<BrushStrokeData>;
template class PointStrokeTool<SprayData>;
