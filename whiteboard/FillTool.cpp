/*
 * Floods the board at once on an accepted press and reports the operation on release.
 */
#include "whiteboard/FillTool.h"

#include "whiteboard/ToolHost.h"

void FillTool::Press(Point point, uint16_t)
{
    if (!Host().CheckDrawPrivilege())
        return;
    m_tracking = true;
    m_point = point;
    Host().Board().FloodFill(point, Host().Settings().colour);
    Host().RedrawArea(WhiteboardImage::bounds);
}

void FillTool::Release(Point)
{
    if (!m_tracking)
        return;
    m_tracking = false;
    DrawOp op = NewOp(tool_Fill);
    // The pressed position, as the release may come elsewhere.
    op.data.point.point = m_point;
    Host().OperationDone(op);
}
