/*
 * Sprays dots into the board at once, as the pointer moves or the timer ticks, and records the
 * points so that the stroke can be sent afterwards. Press begins a stroke, Drag and Tick add
 * points through the same path, and Release sends what has been gathered. A stroke that reaches
 * the point limit is sent and a new one begins under the pointer.
 */
#include "whiteboard/SprayTool.h"

#include "framework/window/UApplication.h"
#include "whiteboard/StrokeLimit.h"
#include "whiteboard/ToolGeometry.h"
#include "whiteboard/ToolHost.h"

#include <limits>

void SprayTool::Press(Point point, uint16_t)
{
    if (!Host().CheckDrawPrivilege())
        return;
    m_tracking = true;
    BeginStroke(point);
}

void SprayTool::BeginStroke(Point point)
{
    m_stroke.seed = UApplication::Random(std::numeric_limits<int32_t>::min(),
                                         std::numeric_limits<int32_t>::max());
    // Radius and flow are fixed for the whole stroke, since the record has one value of each for
    // all its points.
    m_stroke.radius = Host().Settings().sprayRadius;
    m_stroke.flow = Host().Settings().sprayFlow;
    m_stroke.count = 1;
    m_stroke.points[0] = point;
    m_stroke.points[1] = point;
    AddPoint(point);
}

void SprayTool::Drag(Point point, uint16_t)
{
    if (!m_tracking || m_stroke.count == 0 || !Host().IsButtonHeld())
        return;
    // With a limit of 5, the press brings count to 2, three drags bring it to 5, and the fourth
    // sends the stroke and begins another. This also keeps AddPoint's index inside the points
    // array.
    if (m_stroke.count >= StrokeLimit(Host().Settings())) {
        SendStroke();
        // Without the privilege any later piece would be dropped by the host: the stroke ends.
        m_tracking = Host().CheckDrawPrivilege();
        if (m_tracking)
            BeginStroke(point);
        return;
    }
    AddPoint(point);
}

// Point 0 repeats point 1 and is never sprayed, so the step of index k is the k-th point.
void SprayTool::AddPoint(Point point)
{
    int32_t index = m_stroke.count;
    m_stroke.points[index] = point;
    Host().StartTimer(stepMilliseconds);
    Host().Board().SprayStep(index, m_stroke.seed, point, m_stroke.radius, m_stroke.flow,
                             Host().Settings().colour);
    ++m_stroke.count;
    Rect touched = ToolGeometry::Span(m_stroke.points[index - 1], point);
    // The extra pixel is needed because the sprayed circle sits one pixel right and down: radius 5
    // at 50 covers 46 to 56, and the redraw 44 to 56.
    Host().RedrawArea(ToolGeometry::Enlarged(touched, m_stroke.radius + 1));
}

void SprayTool::Tick()
{
    if (!m_tracking || m_stroke.count == 0 || !Host().IsPointerInside() || !Host().IsButtonHeld())
        return;
    // The same point gets a new index, and so a different step seed and other dots.
    Drag(m_stroke.points[m_stroke.count - 1], 0);
}

void SprayTool::Release(Point)
{
    if (!m_tracking)
        return;
    m_tracking = false;
    if (m_stroke.count > 0)
        SendStroke();
}

void SprayTool::SendStroke()
{
    Host().StopTimer();
    DrawOp op = NewOp(tool_Spray);
    op.data.spray = m_stroke;
    Host().OperationDone(op);
}

void SprayTool::Reset()
{
    // Drops the unsent stroke without stopping the timer; Tick ignores later ticks because
    // m_tracking is false.
    m_stroke.count = 0;
    m_tracking = false;
}
