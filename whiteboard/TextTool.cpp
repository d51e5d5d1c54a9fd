/*
 * Lets the user drag out a box, type into it and turn the text into part of the board. One edit
 * record, created with the tool, serves every box: StartEditing fits it to the new box and empties
 * it, and mouse, key and timer events are passed to it while the state is Editing. Commit draws
 * the text into the board, hands over the operation and returns to Idle. The engine's own redraw
 * requests come back through RefreshFromEdit.
 */
#include "whiteboard/TextTool.h"

#include "framework/graphics/UControlLookPanels.h"
#include "framework/graphics/UFontRecord.h"
#include "framework/graphics/UGraphicsRegion.h"
#include "framework/views/UTextEdit.h"
#include "framework/window/UApplication.h"
#include "framework/window/UKeyboard.h"
#include "whiteboard/ToolGeometry.h"
#include "whiteboard/ToolHost.h"

#include <memory>

namespace {

constexpr Rect initialFrame{0, 0, 200, 200};
// The smallest box, in pixels of area, that is kept for typing.
constexpr int32_t smallestArea = 5;
// The first byte is the name's length, 7. The literal is split because C is a hexadecimal digit
// and would otherwise be read as part of the \x07 escape.
constexpr uint8_t courierName[] = "\x07"
                                  "Courier";
constexpr int32_t initialSize = 12;

Rect Shrunk(const Rect& rect)
{
    // One pixel in on each side: {10, 10, 60, 40} becomes {11, 11, 59, 39}. The text area and the
    // pointer test in Drag both use this rectangle, so they agree.
    return ToolGeometry::Enlarged(rect, -1);
}

bool Inside(const Rect& rect, Point point)
{
    return UGraphics::PointInRect(rect, point);
}

} // namespace

TextTool::TextTool(ToolHost& host) : CanvasTool(host)
{
    m_edit = UTextEdit::NewEditRecord(initialFrame, 0);
    // RefreshFromEdit is static and finds its tool through owner, so owner must be set for the
    // callback to work.
    m_edit->owner = this;
    m_edit->refresh = RefreshFromEdit;
    UTextEdit::SetEditable(m_edit, true);
    // The text options' own first font, so that the box wraps as the committed text will.
    UTextEdit::SetEditFont(m_edit,
                           UGraphics::NewFontRecord(FontIdentifier(courierName), initialSize, 0));
}

TextTool::~TextTool()
{
    // The record is held by a plain pointer, so the tool must dispose of it itself.
    UTextEdit::DisposeEditRecord(m_edit);
}

void TextTool::RefreshFromEdit(EditRecord* record, const Rect& area)
{
    static_cast<TextTool*>(record->owner)->Host().RedrawArea(area);
}

MouseEvent TextTool::EngineEvent(Point point, uint16_t modifiers) const
{
    return {UApplication::GetTickCount(), point.h, point.v, button_Left, modifiers};
}

bool TextTool::InsideBox(Point point) const
{
    return Inside(m_box.box, point);
}

void TextTool::Press(Point point, uint16_t modifiers)
{
    if (!Host().CheckDrawPrivilege())
        return;
    if (IsEditing()) {
        if (InsideBox(point)) {
            UTextEdit::EditMouseDown(m_edit, EngineEvent(point, modifiers));
            return;
        }
        // Leaves the state Idle, so the same press goes on to start a new box.
        Commit();
    }
    if (m_box.state != state_Idle)
        return;
    m_box.state = state_Dragging;
    m_box.anchor = point;
    m_box.current = point;
    m_box.box = {point.h, point.v, point.h, point.v};
    // Makes the box one pixel in size and shows it at once, before the pointer moves.
    DragBox(point, modifiers);
}

void TextTool::Drag(Point point, uint16_t modifiers)
{
    if (IsEditing()) {
        bool inside = Inside(Shrunk(m_box.box), point);
        // m_pointerInside still tells where the pointer was at the last event, so the move that
        // leaves the box also reaches the engine.
        if (m_pointerInside && Host().IsButtonHeld())
            UTextEdit::EditMouseMove(m_edit, EngineEvent(point, modifiers));
        // The cursor is changed only when the pointer crosses the edge, not at each move.
        if (inside != m_pointerInside) {
            m_pointerInside = inside;
            Host().ShowCursor(inside ? Cursor::TextBeam : Cursor::CrossHair);
        }
        return;
    }
    if (m_box.state == state_Dragging && Host().IsButtonHeld())
        DragBox(point, modifiers);
}

void TextTool::DragBox(Point point, uint16_t modifiers)
{
    m_box.previous = m_box.box;
    m_box.current =
        (modifiers & modifier_Shift) ? ToolGeometry::SquareCorner(m_box.anchor, point) : point;
    m_box.box = ToolGeometry::DraggedRect(m_box.anchor, m_box.current);
    Rect touched;
    UGraphics::UnionRectInto(m_box.previous, m_box.box, touched);
    Host().RedrawArea(touched);
}

void TextTool::Release(Point point)
{
    if (IsEditing()) {
        if (m_pointerInside) {
            UTextEdit::EditMouseUp(m_edit, EngineEvent(point, 0));
            Drag(point, 0);
        }
        return;
    }
    if (m_box.state != state_Dragging)
        return;
    const Rect& box = m_box.box;
    // A plain click gives a 1 x 1 box and is dropped, as is 2 x 2 with its area of 4; 1 x 5 is
    // just kept.
    if ((box.right - box.left) * (box.bottom - box.top) < smallestArea)
        m_box.state = state_Idle;
    else
        StartEditing(point);
    // Reaches beyond the box because the editing frame is drawn 2 pixels outside it. For a dropped
    // box, the redraw removes the rubber band.
    Host().RedrawArea(ToolGeometry::Enlarged(box, 3));
}

void TextTool::StartEditing(Point releasePoint)
{
    // Set before SetColour, which asks for a redraw only while editing.
    m_box.state = state_Editing;
    Host().StartTimer(UMouse::GetCaretTime());
    UTextEdit::SetEditRect(m_edit, Shrunk(m_box.box));
    // The record still holds the text of the box before, since neither Commit nor Reset empties
    // it.
    UTextEdit::SetEditText(m_edit, "", 0);
    SetColour(Host().Settings().colour);
    UTextEdit::SetActive(m_edit, true);
    m_pointerInside = Inside(Shrunk(m_box.box), releasePoint);
}

bool TextTool::KeyDown(const KeyEvent& event)
{
    if (!IsEditing())
        return false;
    // The key counts as handled whatever the engine does with it; only outside editing is it
    // refused.
    UTextEdit::EditKey(m_edit, event);
    return true;
}

void TextTool::Tick()
{
    if (!IsEditing())
        return;
    UTextEdit::BlinkCaret(m_edit);
    Host().StartTimer(UMouse::GetCaretTime());
}

void TextTool::SetFocused(bool focused)
{
    if (!IsEditing())
        return;
    // The caret's timer follows the focus: without it the ticks stop, and regaining it starts them
    // again.
    UTextEdit::SetActive(m_edit, focused);
    if (focused)
        Host().StartTimer(UMouse::GetCaretTime());
    else
        Host().StopTimer();
}

void TextTool::SetFont(const FontDescription& font)
{
    TextStyle* record = UGraphics::NewFontRecordFromDescription(font);
    // The new record is given the drawing colour before it replaces the old one, as changing the
    // font must not change the colour.
    UGraphics::SetFontRecordColour(record, Host().Settings().colour);
    UTextEdit::SetEditFont(m_edit, record);
}

void TextTool::SetColour(const Colour& colour)
{
    // Changes the engine's current font record in place, so this also works between edits, when
    // there is no box to redraw.
    UGraphics::SetFontRecordColour(m_edit->font, colour);
    if (IsEditing())
        Host().RedrawArea(m_box.box);
}

std::string TextTool::Text() const
{
    char text[maximumText];
    uint32_t length = UTextEdit::GetEditText(m_edit, text, maximumText);
    // Built from the returned length, not from a terminator, so that length must not exceed
    // maximumText.
    return std::string(text, length);
}

void TextTool::Finish()
{
    if (IsEditing())
        Commit();
}

void TextTool::Commit()
{
    std::string text = Text();
    FontDescription font;
    // The board's text uses the font of the text options as the host describes it, not the edit
    // record's font, so the two must be kept alike for the text to look the same after committing.
    Host().DescribeTextFont(font);
    const Colour& colour = Host().Settings().colour;
    Host().Board().DrawTextBlock(m_box.box, font, reinterpret_cast<const uint8_t*>(text.data()),
                                 uint32_t(text.size()), colour);
    Host().RedrawArea(ToolGeometry::Enlarged(m_box.box, 2));
    DrawOp op = NewOp(tool_Text);
    // Copied while the state is still Editing. The box record does not hold the text, which
    // travels as the extra bytes and lives only until Commit returns.
    op.data.textBox = m_box;
    Host().OperationDone(op, reinterpret_cast<const uint8_t*>(text.data()), uint32_t(text.size()));
    m_box.state = state_Idle;
    UTextEdit::SetActive(m_edit, false);
    Host().StopTimer();
}

void TextTool::Reset()
{
    // The text is dropped without being drawn or sent. A tick that still arrives is ignored,
    // because the tool is no longer editing.
    m_box.state = state_Idle;
    UTextEdit::SetActive(m_edit, false);
}

void TextTool::DrawFeedback(GraphicsContext* context)
{
    if (m_box.state == state_Dragging) {
        UGraphics::SetPenSize(context, 1);
        UGraphics::SetInkMode(context, inkMode_Invert);
        UGraphics::DrawRectangle(context, m_box.box, shapeMode_ClosedFrame);
        UGraphics::SetInkMode(context, inkMode_Copy);
        return;
    }
    if (!IsEditing())
        return;
    // The region is released by its deleter on every way out of the function.
    std::unique_ptr<Region, decltype(&UGraphics::DisposeRegion)> saved(UGraphics::NewRegion(),
                                                                       &UGraphics::DisposeRegion);
    UGraphics::GetClipRegion(context, saved.get());
    UGraphics::ClipToRegionAndRect(context, saved.get(), m_box.box);
    UTextEdit::DrawEdit(m_edit, context, m_box.box);
    // The old clip must be back before the frame is drawn: the frame lies 2 pixels outside the
    // box, and the box's clip would cut it off.
    UGraphics::ClipToRegion(context, saved.get());
    UGraphics::SetPenSize(context, 1);
    UGraphics::DrawFieldFrame(context, ToolGeometry::Enlarged(m_box.box, 2), nullptr, false, true,
                              true);
}
