#include "whiteboard/SelectionTool.h"

#include "framework/graphics/UGraphicsImage.h"
#include "framework/window/UKeyboard.h"
#include "framework/window/UMouse.h"
#include "whiteboard/ToolGeometry.h"
#include "whiteboard/ToolHost.h"

namespace {

Rect Union(const Rect& a, const Rect& b)
{
    Rect both;
    UGraphics::UnionRectInto(a, b, both);
    return both;
}

Point TopLeft(const Rect& rect)
{
    return {rect.left, rect.top};
}

// The rectangle of source's size with its top-left at topLeft.
Rect Placed(const Rect& source, Point topLeft)
{
    return {topLeft.h, topLeft.v, topLeft.h + source.right - source.left,
            topLeft.v + source.bottom - source.top};
}

} // namespace

void SelectionTool::Press(Point point, uint16_t)
{
    SelectionData& s = m_selection;
    if (s.state == state_Selected) {
        if (UGraphics::PointInRect(s.destination, point)) {
            if (!Host().CheckDrawPrivilege()) {
                s.state = state_None;
                RedrawBoth();
                return;
            }
            s.state = state_Moving;
            s.grabOffset = {point.h - s.destination.left, point.v - s.destination.top};
            s.current = point;
            Drag(point, 0);
            return;
        }
        Finish();
    }
    StartMarquee(point);
}

void SelectionTool::StartMarquee(Point point)
{
    SelectionData& s = m_selection;
    s.grabOffset = point;
    s.current = point;
    s.source = {point.h, point.v, point.h, point.v};
    s.previous = s.source;
    s.state = state_Marquee;
}

void SelectionTool::Drag(Point point, uint16_t modifiers)
{
    if (!Host().IsButtonHeld()) {
        if (m_selection.state == state_Selected)
            ShowCursorFor(point);
        return;
    }
    if (m_selection.state == state_Marquee)
        DragMarquee(point, modifiers);
    else if (m_selection.state == state_Moving)
        DragSelection(point);
}

void SelectionTool::DragMarquee(Point point, uint16_t modifiers)
{
    SelectionData& s = m_selection;
    s.previous = s.source;
    s.current =
        (modifiers & modifier_Shift) ? ToolGeometry::SquareCorner(s.grabOffset, point) : point;
    s.source = ToolGeometry::DraggedRect(s.grabOffset, s.current);
    Host().RedrawArea(Union(s.previous, s.source));
}

void SelectionTool::DragSelection(Point point)
{
    SelectionData& s = m_selection;
    s.previous = s.destination;
    s.current = point;
    s.destination = Placed(s.source, {point.h - s.grabOffset.h, point.v - s.grabOffset.v});
    Host().RedrawArea(Union(s.previous, s.destination));
}

void SelectionTool::ShowCursorFor(Point point)
{
    bool overSelection = UGraphics::PointInRect(m_selection.destination, point);
    Host().ShowCursor(overSelection ? Cursor::Arrow : Cursor::CrossHair);
}

void SelectionTool::Release(Point)
{
    SelectionData& s = m_selection;
    if (s.state == state_Marquee) {
        // A click that marked nothing leaves nothing selected.
        if (UGraphics::IsEmptyRect(s.source)) {
            s.state = state_None;
            return;
        }
        s.state = state_Selected;
        s.destination = s.source;
        Host().RedrawArea(s.destination);
    } else if (s.state == state_Moving) {
        s.state = state_Selected;
        Host().RedrawArea(s.destination);
    }
}

void SelectionTool::Finish()
{
    SelectionData& s = m_selection;
    if (s.state != state_Selected)
        return;
    Host().Board().MoveBlock(s.source, TopLeft(s.destination));
    RedrawBoth();
    DrawOp op = NewOp(tool_Select);
    op.data.selection = s;
    Host().OperationDone(op);
    s.state = state_None;
    if (Host().IsPointerInside())
        Host().ShowCursor(Cursor::CrossHair);
}

void SelectionTool::Reset()
{
    m_selection.state = state_None;
}

void SelectionTool::SelectAll()
{
    SelectionData& s = m_selection;
    s.state = state_Selected;
    s.source = WhiteboardImage::bounds;
    s.destination = WhiteboardImage::bounds;
    Host().RedrawArea(WhiteboardImage::bounds);
}

void SelectionTool::Delete()
{
    SelectionData& s = m_selection;
    if (s.state != state_Selected || !Host().CheckDrawPrivilege())
        return;
    Host().Board().FillWhite(s.source);
    Host().RedrawArea(s.source);
    // Sent as a white filled rectangle, which every receiver already draws.
    DrawOp op;
    op.code = tool_Rectangle;
    op.fillMode = 1;
    op.penIndex = 1;
    op.colour = Colours::White;
    op.data.shape.rect = s.source;
    Host().OperationDone(op);
    Finish();
}

void SelectionTool::RedrawBoth()
{
    Host().RedrawArea(Union(m_selection.source, m_selection.destination));
}

// Drawn over the board's copy only: the board is untouched until the selection is finished.
void SelectionTool::DrawFeedback(GraphicsContext* context)
{
    const SelectionData& s = m_selection;
    if (s.state == state_None)
        return;
    UGraphics::SetPenSize(context, 1);
    if (s.state != state_Marquee) {
        UGraphics::SetColour(context, Colours::White);
        UGraphics::FillRectangle(context, s.source);
        UGraphics::CopyBits(context, TopLeft(s.destination), Host().Board().Graphics(),
                            TopLeft(s.source), s.source.right - s.source.left,
                            s.source.bottom - s.source.top);
    }
    if (s.state == state_Moving)
        return;
    UGraphics::SetColour(context, Colours::Black);
    UGraphics::SetInkMode(context, inkMode_Invert);
    UGraphics::DrawRectangle(context, s.state == state_Marquee ? s.source : s.destination,
                             shapeMode_ClosedFrame);
    UGraphics::SetInkMode(context, inkMode_Copy);
}
