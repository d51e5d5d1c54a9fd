/*
 * Follows a drag from its anchor to the pointer, keeping the shape record current and asking the
 * host to redraw what the band touched, until FinishDrag ends it.
 */
#include "whiteboard/DraggedShapeTool.h"

#include "framework/window/UKeyboard.h"
#include "whiteboard/ToolGeometry.h"
#include "whiteboard/ToolHost.h"

void DraggedShapeTool::Press(Point point, uint16_t)
{
    if (!Host().CheckDrawPrivilege())
        return;
    m_tracking = true;
    m_shape.anchor = point;
    m_shape.current = point;
    m_shape.rect = {point.h, point.v, point.h, point.v};
    m_shape.previous = m_shape.rect;
    Drag(point, 0);
}

void DraggedShapeTool::Drag(Point point, uint16_t modifiers)
{
    if (!m_tracking || !Host().IsButtonHeld())
        return;
    // Saved before rect changes, so the redraw covers the old band as well as the new.
    m_shape.previous = m_shape.rect;
    m_shape.current =
        (modifiers & modifier_Shift) ? ShiftConstrained(m_shape.anchor, point) : point;
    m_shape.rect = ToolGeometry::DraggedRect(m_shape.anchor, m_shape.current);
    Rect touched;
    UGraphics::UnionRectInto(m_shape.previous, m_shape.rect, touched);
    Host().RedrawArea(FeedbackArea(touched));
}

bool DraggedShapeTool::FinishDrag()
{
    // Read before clearing, so a second call returns false.
    bool wasTracking = m_tracking;
    m_tracking = false;
    return wasTracking;
}
