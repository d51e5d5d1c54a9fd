/*
 * Takes a selection from marquee to committed move through the state in m_selection. Press starts
 * a marquee or grabs the selected rectangle, Drag reshapes or shifts it, Release settles it as
 * selected, and Finish changes the board and sends the operation. Until then source says where the
 * pixels lie on the board and destination where they are shown. A non-empty m_floating puts a
 * pasted picture through the same states, with its pixels taken from that buffer instead of the
 * board.
 */
#include "whiteboard/SelectionTool.h"

#include "framework/graphics/UGraphicsImage.h"
#include "framework/window/UClipboard.h"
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
                // Emptied along with the state, because IsFloating looks only at this buffer and
                // would treat the next marquee as a pasted picture.
                m_floating.clear();
                RedrawBoth();
                return;
            }
            s.state = state_Moving;
            s.grabOffset = {point.h - s.destination.left, point.v - s.destination.top};
            s.current = point;
            // The pointer has not moved yet, but this redraws the selection in the moving state,
            // in which DrawFeedback leaves out the frame.
            Drag(point, 0);
            return;
        }
        // The old selection must be committed first, since StartMarquee overwrites its source and
        // state.
        Finish();
    }
    StartMarquee(point);
}

void SelectionTool::StartMarquee(Point point)
{
    SelectionData& s = m_selection;
    // During a marquee grabOffset holds the fixed corner itself; during a move it holds the
    // pointer's distance from the destination's top-left.
    s.grabOffset = point;
    s.current = point;
    // Empty until the first drag, which makes it at least 1 x 1; Release recognises a plain click
    // by this.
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
    // The result is ordered whichever way the pointer goes: from (10, 10) to (5, 20) it is left 5,
    // top 10, right 11, bottom 21.
    s.source = ToolGeometry::DraggedRect(s.grabOffset, s.current);
    // The union covers the old frame as well, so a shrinking marquee leaves no trace of it.
    Host().RedrawArea(Union(s.previous, s.source));
}

void SelectionTool::DragSelection(Point point)
{
    SelectionData& s = m_selection;
    s.previous = s.destination;
    s.current = point;
    // Source stays put and gives the size. A selection with left 100 grabbed at 130 has an offset
    // of 30, so a pointer at 150 puts its left at 120.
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
        // Equal rectangles mean the selection has not been moved, which is what Finish compares.
        s.destination = s.source;
        Host().RedrawArea(s.destination);
    } else if (s.state == state_Moving) {
        s.state = state_Selected;
        // Brings back the frame that was left out during the move.
        Host().RedrawArea(s.destination);
    }
}

// Acts only on a settled selection; during a marquee or a move the call changes nothing.
void SelectionTool::Finish()
{
    SelectionData& s = m_selection;
    if (s.state != state_Selected)
        return;
    if (IsFloating()) {
        PlaceFloating();
        return;
    }
    // The host drops a move from a user who may no longer draw; it would be on this board alone.
    if (s.destination != s.source && !Host().CheckDrawPrivilege()) {
        RedrawBoth();
        s.state = state_None;
        return;
    }
    Host().Board().MoveBlock(s.source, TopLeft(s.destination));
    // Both places change: the source turns white and the destination receives the pixels.
    RedrawBoth();
    DrawOp op = NewOp(tool_Select);
    // Copied before the state is cleared, so the sent record holds state_Selected, whereas
    // PlaceFloating sends state_None.
    op.data.selection = s;
    Host().OperationDone(op);
    s.state = state_None;
    // The arrow may still be showing from hovering over the selection that has just ended.
    if (Host().IsPointerInside())
        Host().ShowCursor(Cursor::CrossHair);
}

void SelectionTool::PlaceFloating()
{
    SelectionData& s = m_selection;
    Host().Board().DrawPixels(TopLeft(s.destination), FloatingMap());
    Host().RedrawArea(s.destination);
    std::vector<uint8_t> pixels;
    // Emptying m_floating ends the floating state before the host is called, while the local
    // vector keeps the bytes alive for the whole call.
    pixels.swap(m_floating);
    s.state = state_None;
    DrawOp op = NewOp(MessageType::PastedImage);
    op.data.selection = s;
    Host().OperationDone(op, pixels.data(), uint32_t(pixels.size()));
    if (Host().IsPointerInside())
        Host().ShowCursor(Cursor::CrossHair);
}

// The map borrows m_floating's memory, so it must not be used after that vector changes. The
// buffer has to match source's size at 4 bytes a pixel: 100 x 50 means rows of 400 bytes and 20000
// in all.
PixMap SelectionTool::FloatingMap() const
{
    PixMap map;
    map.width = uint32_t(m_selection.source.right - m_selection.source.left);
    map.height = m_selection.source.bottom - m_selection.source.top;
    map.depth = 32;
    map.rowBytes = map.width * 4;
    map.pixels = m_floating.data();
    return map;
}

void SelectionTool::Float(int32_t width, int32_t height, std::vector<uint8_t> pixels)
{
    SelectionData& s = m_selection;
    m_floating = std::move(pixels);
    s.state = state_Selected;
    // Source lies at the origin and gives the picture's size; only destination moves when it is
    // dragged.
    s.source = {0, 0, width, height};
    s.destination = s.source;
    Host().RedrawArea(s.destination);
}

void SelectionTool::Copy()
{
    const SelectionData& s = m_selection;
    if (!IsFloating()) {
        // Read at source even after a drag, because the board's pixels stay there until Finish.
        UClipboard::SetClipboardPicture(Host().Board().Graphics(), s.source, 0);
        return;
    }
    // A floating picture is not on the board, so it is copied into a temporary image, where source
    // is exactly the image's bounds. The image is disposed of on both the normal and the throwing
    // path.
    GraphicsContext* image =
        UGraphics::NewImage(s.source.right - s.source.left, s.source.bottom - s.source.top);
    try {
        PixMap map = FloatingMap();
        UGraphics::CopyPixels(image, {0, 0}, &map, {0, 0}, int32_t(map.width), map.height);
        UClipboard::SetClipboardPicture(image, s.source, 0);
    } catch (...) {
        UGraphics::DisposeImage(image);
        throw;
    }
    UGraphics::DisposeImage(image);
}

// Drops the selection without drawing, sending or asking for a redraw; the rectangles keep their
// old values.
void SelectionTool::Reset()
{
    m_selection.state = state_None;
    m_floating.clear();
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
    if (s.state != state_Selected)
        return;
    if (IsFloating()) {
        // Nothing of it is on the board yet.
        RedrawBoth();
        Reset();
        return;
    }
    // A refusal here keeps the selection, unlike a refused grab in Press, which drops it.
    if (!Host().CheckDrawPrivilege())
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
    if (IsFloating()) {
        PixMap map = FloatingMap();
        UGraphics::CopyPixels(context, TopLeft(s.destination), &map, {0, 0}, int32_t(map.width),
                              map.height);
    } else if (s.state != state_Marquee) {
        // White goes down first so that the moved pixels win where destination overlaps source.
        // The copy reads the board's own image, which this fill does not touch.
        UGraphics::SetColour(context, Colours::White);
        UGraphics::FillRectangle(context, s.source);
        UGraphics::CopyBits(context, TopLeft(s.destination), Host().Board().Graphics(),
                            TopLeft(s.source), s.source.right - s.source.left,
                            s.source.bottom - s.source.top);
    }
    if (s.state == state_Moving)
        return;
    UGraphics::SetColour(context, Colours::Black);
    // Inverting makes the frame stand out on both black and white pixels; the copy mode is put
    // back afterwards for whatever is drawn next in this context.
    UGraphics::SetInkMode(context, inkMode_Invert);
    UGraphics::DrawRectangle(context, s.state == state_Marquee ? s.source : s.destination,
                             shapeMode_ClosedFrame);
    UGraphics::SetInkMode(context, inkMode_Copy);
}
