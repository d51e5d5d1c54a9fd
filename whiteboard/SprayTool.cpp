/*
 * Gives the shared point stroke its spray steps, and uses the timer to keep spraying while the
 * pointer rests.
 */
#include "whiteboard/SprayTool.h"

#include "framework/window/UApplication.h"
#include "whiteboard/ToolHost.h"

#include <limits>

void SprayTool::TakeSettings()
{
    m_stroke.seed = UApplication::Random(std::numeric_limits<int32_t>::min(),
                                         std::numeric_limits<int32_t>::max());
    m_stroke.radius = Host().Settings().sprayRadius;
    m_stroke.flow = Host().Settings().sprayFlow;
}

// Point 0 repeats point 1 and is never sprayed, so the step of index k is the k-th point.
int32_t SprayTool::DrawPoint(int32_t index)
{
    Host().StartTimer(stepMilliseconds);
    Host().Board().SprayStep(index, m_stroke.seed, m_stroke.points[index], m_stroke.radius,
                             m_stroke.flow, Host().Settings().colour);
    // A dot can lie radius pixels away, and the extra one covers its own pixel at the right and
    // bottom edges.
    return m_stroke.radius + 1;
}

void SprayTool::Tick()
{
    if (!IsTracking() || m_stroke.count == 0 || !Host().IsPointerInside() || !Host().IsButtonHeld())
        return;
    // Going through Drag records the repeated point and applies the stroke limit.
    Drag(m_stroke.points[m_stroke.count - 1], 0);
}
