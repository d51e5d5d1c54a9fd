/*
 * Stamps points with the shape saved in the stroke, but with the host's current colour.
 */
#include "whiteboard/BrushTool.h"

#include "whiteboard/ToolHost.h"

void BrushTool::TakeSettings()
{
    m_stroke.shape = Host().Settings().brushShape;
}

int32_t BrushTool::DrawPoint(int32_t index)
{
    Host().Board().StampBrush(m_stroke.shape, m_stroke.points[index], Host().Settings().colour);
    return redrawMargin;
}
