/*
 * Passes mouse, key and timer events to the current tool and keeps the board image that tools and
 * received operations draw into. A tool works back through the ToolHost methods, and OperationDone
 * passes what it finishes to the owner. ApplyReceived and ApplyErase draw without calling the
 * owner, so nothing received is handed over for sending again. Shortcut keys and paste do not
 * change the settings themselves: they ask the owner through stripItemChosen, and the owner sets
 * the canvas with SetTool and its neighbours.
 */
#include "whiteboard/CMyWBView.h"

#include "framework/data/SError.h"
#include "framework/dialogs/Alert.h"
#include "framework/graphics/UGraphicsImage.h"
#include "framework/views/ViewRects.h"
#include "framework/window/UApplication.h"
#include "framework/window/UClipboard.h"
#include "shared/SharedNumbers.h"
#include "whiteboard/BrushTool.h"
#include "whiteboard/DrawOpApply.h"
#include "whiteboard/DrawOpCodec.h"
#include "whiteboard/EyedropperTool.h"
#include "whiteboard/FillTool.h"
#include "whiteboard/FreehandTool.h"
#include "whiteboard/LineTool.h"
#include "whiteboard/PolygonTool.h"
#include "whiteboard/SelectionTool.h"
#include "whiteboard/ShapeTool.h"
#include "whiteboard/SprayTool.h"
#include "whiteboard/TextTool.h"
#include "whiteboard/ToolGeometry.h"

#include <algorithm>

namespace {

constexpr int32_t privilegeRefusalAlert = 170;
constexpr int32_t brushShapeCount = 18;
// Limits both the digit keys, '1' to '6', and the stored pen index, 0 to 5.
constexpr int32_t penCount = 6;

// End points in board coordinates, symmetric on the 400 x 400 board: 280 is 400 - 120, and 370 is
// 400 - 30.
constexpr Point guideLines[][2] = {
    {{30, 120}, {370, 120}},
    {{120, 30}, {120, 370}},
    {{280, 30}, {280, 370}},
    {{30, 280}, {370, 280}},
};

} // namespace

CMyWBView::CMyWBView(CViewHandler* handler, const Rect& bounds) : CView(handler, bounds)
{
    identifier = viewIdentifier;
    SetFocusable(true);
    // ToolHost is a private base, so the conversion has to be made here; std::make_unique has no
    // access to make it from a CMyWBView.
    ToolHost& host = *this;
    m_tools[tool_Pencil] = std::make_unique<FreehandTool>(host, FreehandTool::Kind::Pencil);
    m_tools[tool_Eraser] = std::make_unique<FreehandTool>(host, FreehandTool::Kind::Eraser);
    m_tools[tool_Rectangle] = std::make_unique<ShapeTool>(host, tool_Rectangle);
    m_tools[tool_Oval] = std::make_unique<ShapeTool>(host, tool_Oval);
    m_tools[tool_Polygon] = std::make_unique<PolygonTool>(host);
    m_tools[tool_Line] = std::make_unique<LineTool>(host);
    m_tools[tool_Spray] = std::make_unique<SprayTool>(host);
    m_tools[tool_Brush] = std::make_unique<BrushTool>(host);
    auto text = std::make_unique<TextTool>(host);
    // Taken before the move below empties the unique_ptr; m_tools holds the ownership.
    m_text = text.get();
    m_tools[tool_Text] = std::move(text);
    auto selection = std::make_unique<SelectionTool>(host);
    m_selection = selection.get();
    m_tools[tool_Select] = std::move(selection);
    m_tools[tool_Eyedropper] = std::make_unique<EyedropperTool>(host);
    m_tools[tool_Fill] = std::make_unique<FillTool>(host);
    m_timer = UTimer::NewStopped(ViewTimerProc, this);
}

CMyWBView::~CMyWBView()
{
    // The destructor's body runs before the members are destroyed, so the timer goes while the
    // tools still exist.
    UTimer::Dispose(m_timer);
}

void CMyWBView::SetPrivileges(const uint32_t* privileges)
{
    // Keeps the pointer and not the value, so a later change of the caller's word counts at the
    // next check; the word must live as long as it is set here. Null goes back to the canvas's own
    // word.
    m_privileges = privileges ? privileges : &m_ownPrivileges;
}

CanvasTool* CMyWBView::CurrentTool() const
{
    // Not range-checked, because SetTool lets in only 0 to toolCount - 1. The slot itself can be
    // empty, hence the callers' null tests.
    return m_tools[size_t(m_settings.tool)].get();
}

Point CMyWBView::CanvasPoint(const MouseEvent& event) const
{
    // With the view's left at 10, an event at h 25 gives 15. Nothing is clamped, so one at h 4
    // gives -6.
    return {event.h - Bounds().left, event.v - Bounds().top};
}

void CMyWBView::Draw(GraphicsContext* context, const Rect&, int16_t)
{
    const Rect& bounds = Bounds();
    UGraphics::CopyBits(context, {bounds.left, bounds.top}, m_board.Graphics(), {0, 0},
                        bounds.right - bounds.left, bounds.bottom - bounds.top);
    CanvasTool* tool = CurrentTool();
    if (!tool)
        return;
    // Feedback is drawn in canvas coordinates over the copy, and vanishes at the next paint.
    Point origin = UGraphics::GetOrigin(context);
    UGraphics::SetOrigin(context, {origin.h + bounds.left, origin.v + bounds.top});
    try {
        tool->DrawFeedback(context);
    } catch (...) {
        // The context is the caller's, so its origin is put back before the exception travels on.
        UGraphics::SetOrigin(context, origin);
        throw;
    }
    UGraphics::SetOrigin(context, origin);
}

// A press while another button is held joins the gesture under way, and only the release of
// the last button ends it: a tool sees one press and one release per gesture.
void CMyWBView::MouseDown(const MouseEvent& event)
{
    // Read before the base class handles the press, since afterwards this press itself could count
    // as the held button.
    bool gestureUnderWay = IsButtonDown();
    CView::MouseDown(event);
    if (CanvasTool* tool = CurrentTool(); tool && !gestureUnderWay)
        tool->Press(CanvasPoint(event), event.modifiers);
}

void CMyWBView::MouseMove(const MouseEvent& event)
{
    CView::MouseMove(event);
    // No button is tested here; a tool that needs to know asks the host's IsButtonHeld.
    if (CanvasTool* tool = CurrentTool())
        tool->Drag(CanvasPoint(event), event.modifiers);
}

void CMyWBView::MouseUp(const MouseEvent& event)
{
    CView::MouseUp(event);
    // Tested after the base class has handled the release, so a true result means another button
    // is still down.
    if (CanvasTool* tool = CurrentTool(); tool && !IsButtonDown())
        tool->Release(CanvasPoint(event));
}

void CMyWBView::MouseEnter(const MouseEvent& event)
{
    CView::MouseEnter(event);
    UMouse::SetCursor(ToolTable::ToolCursor(m_settings.tool));
}

void CMyWBView::MouseLeave(const MouseEvent& event)
{
    CView::MouseLeave(event);
    UMouse::SetCursor(Cursor::Arrow);
}

void CMyWBView::KeyRepeat(const KeyEvent& event)
{
    // Repeats go to the tool alone and never reach the shortcuts in KeyDown: holding space does
    // not run through the tools, and holding Control+V does not paste again.
    CanvasTool* tool = CurrentTool();
    if (tool)
        tool->KeyDown(event);
}

bool CMyWBView::SetState(uint8_t state)
{
    bool changed = CView::SetState(state);
    // Told whichever tool is current, but only when the state really changed.
    if (changed)
        m_text->SetFocused(state == viewState_Focused);
    return changed;
}

void CMyWBView::KeyDown(const KeyEvent& event)
{
    // The tool is asked first, and a key it takes goes no further, so a letter it uses cannot also
    // act as a shortcut.
    if (CanvasTool* tool = CurrentTool(); tool && tool->KeyDown(event))
        return;
    uint16_t character = event.character;
    if (event.modifiers & modifier_Control) {
        if (character == 'a' || character == 'A')
            SelectAll();
        if (character == 'v' || character == 'V')
            PasteFromClipboard();
        if (character == 'z' || character == 'Z')
            UApplication::Beep();
    } else if (!IsButtonDown()) {
        // Shortcuts wait until no button is down, because SetTool would finish the current tool in
        // the middle of a gesture.
        if (character == ' ')
            ChooseStripItem(strip_Tools, stripItem_Next);
        else if (int32_t tool = ToolTable::ToolForShortcut(character); tool >= 0)
            ChooseStripItem(strip_Tools, tool);
    }
    if (SelectionKey(event))
        return;
    // Looked up again, since a shortcut above may have changed the tool through the owner. While
    // the tool is busy, the pen and fill-mode keys are ignored.
    CanvasTool* tool = CurrentTool();
    if (tool && tool->IsBusy())
        return;
    // Key '1' gives item 0 and '6' gives item 5.
    if (character >= '1' && character < '1' + penCount)
        ChooseStripItem(strip_Pen, character - '1');
    else if (character == '`' || character == '~')
        ChooseStripItem(strip_FillMode, stripItem_Next);
}

bool CMyWBView::SelectionKey(const KeyEvent& event)
{
    if (m_settings.tool != tool_Select || !m_selection->IsSelected())
        return false;
    // With Control held only C and X act; any other key returns false here, so Control+Delete does
    // not reach the deletion below.
    if (event.modifiers & modifier_Control) {
        bool cut = event.character == 'x' || event.character == 'X';
        if (!cut && event.character != 'c' && event.character != 'C')
            return false;
        // A copy that fails raises before a cut changes anything.
        m_selection->Copy();
        if (cut)
            m_selection->Delete();
        return true;
    }
    switch (event.keyCode) {
    case KeyCode::Backspace:
    case KeyCode::Delete:
    case KeyCode::NumLock:
        m_selection->Delete();
        return true;
    default:
        return false;
    }
}

void CMyWBView::PasteFromClipboard()
{
    // Only the host checks what a guest pastes, and drops it silently: a picture pasted here
    // without the privilege would be on this board alone.
    if (!(*m_privileges & Privilege::Paste)) {
        ShowRefusal("paste");
        return;
    }
    // Read before the tool is changed, so a clipboard without a picture leaves the work in
    // progress alone.
    std::optional<UClipboard::ClipboardPicture> picture = UClipboard::GetClipboardPicture();
    if (!picture) {
        UApplication::Beep();
        return;
    }
    // Choosing the tool finishes whatever was in progress first.
    ChooseStripItem(strip_Tools, tool_Select);
    // The switch is up to the owner's callback. If the selection tool did not become current, the
    // picture is dropped.
    if (m_settings.tool == tool_Select)
        m_selection->Float(picture->width, picture->height, std::move(picture->pixels));
}

void CMyWBView::ChooseStripItem(uint32_t strip, int32_t item)
{
    // The item may also be stripItem_Next, which only the owner can resolve, as the strip's
    // selection is kept in the tools window.
    if (m_callbacks.stripItemChosen)
        m_callbacks.stripItemChosen(m_callbacks.context, strip, item);
}

void CMyWBView::Timer(UTimerRef)
{
    if (CanvasTool* tool = CurrentTool())
        tool->Tick();
}

void CMyWBView::SetTool(int32_t tool)
{
    if (tool < 0 || tool >= ToolTable::toolCount)
        return;
    // Choosing the text tool again while typing leaves the box as it is.
    if (tool == tool_Text && m_settings.tool == tool_Text && m_text->IsEditing())
        return;
    // Finish runs while the old tool is still the one in m_settings, and Reset only once the new
    // one is. Choosing the current tool again goes through both as well, apart from the text case
    // above.
    if (CanvasTool* current = CurrentTool())
        current->Finish();
    m_settings.tool = tool;
    if (CanvasTool* chosen = CurrentTool())
        chosen->Reset();
    ShowToolCursor();
}

void CMyWBView::ShowToolCursor()
{
    // The cursor belongs to whatever lies under the pointer; only the canvas's own changes.
    if (IsMouseInside())
        UMouse::SetCursor(ToolTable::ToolCursor(m_settings.tool));
}

void CMyWBView::SetFillMode(int32_t mode)
{
    // Any value but 0 is stored as 1.
    m_settings.fillMode = mode ? 1 : 0;
}

void CMyWBView::SetPenIndex(int32_t index)
{
    // Out of range goes to the nearer end, so 9 becomes 5 and -2 becomes 0, whereas SetBrushShape
    // ignores a number it does not know.
    m_settings.penIndex = std::clamp(index, int32_t(0), penCount - 1);
}

void CMyWBView::SetColour(const Colour& colour)
{
    m_settings.colour = colour;
    if (m_settings.tool == tool_Text)
        m_text->SetColour(colour);
}

void CMyWBView::SetTextFont(const FontDescription& font)
{
    m_text->SetFont(font);
}

void CMyWBView::SetSprayOptions(int32_t radius, int32_t flow)
{
    m_settings.sprayRadius = radius;
    m_settings.sprayFlow = flow;
}

void CMyWBView::SetBrushShape(uint8_t shape)
{
    // Shapes are 0 to 17; from 18 on the old shape stays.
    if (shape < brushShapeCount)
        m_settings.brushShape = shape;
}

void CMyWBView::SetPointsPerOperation(int32_t points)
{
    m_settings.pointsPerOperation = points;
}

bool CMyWBView::CheckDrawPrivilege()
{
    if (*m_privileges & Privilege::Draw)
        return true;
    ShowRefusal("draw");
    return false;
}

void CMyWBView::ShowRefusal(const char* action)
{
    Alert(privilegeRefusalAlert, {action});
}

void CMyWBView::SelectAll()
{
    // Choosing the tool finishes a selected selection first.
    ChooseStripItem(strip_Tools, tool_Select);
    if (m_settings.tool == tool_Select)
        m_selection->SelectAll();
}

void CMyWBView::EraseBoard()
{
    ApplyErase();
    DrawOp op;
    op.code = MessageType::EraseBoard;
    OperationDone(op, nullptr, 0);
}

void CMyWBView::StampBoardPicture()
{
    // The same drawing as a received board picture, so every copy shows the same pixels.
    m_board.StampBoardPicture();
    Refresh(Bounds());
}

void CMyWBView::ShareBoardPicture()
{
    StampBoardPicture();
    DrawOp op;
    op.code = MessageType::BoardPicture;
    OperationDone(op, nullptr, 0);
}

void CMyWBView::DrawGuideLines()
{
    for (const auto& line : guideLines) {
        m_board.DrawLine(line[0], line[1], m_settings.PenWidth(), m_settings.colour);
        DrawOp op;
        op.code = tool_Line;
        op.fillMode = m_settings.fillMode;
        op.penIndex = m_settings.penIndex;
        op.colour = m_settings.colour;
        // The operation has to carry the same points, pen and colour as the line just drawn, or a
        // peer's board would differ from this one.
        op.data.shape.anchor = line[0];
        op.data.shape.current = line[1];
        op.data.shape.rect = ToolGeometry::DraggedRect(line[0], line[1]);
        OperationDone(op, nullptr, 0);
    }
    // One refresh after the loop shows all four lines.
    Refresh(Bounds());
}

void CMyWBView::ApplyReceived(const ReceivedOp& op)
{
    // Handled apart because the stamp refreshes the whole view itself; op.redraw is not used for
    // it.
    if (op.code == MessageType::BoardPicture) {
        StampBoardPicture();
        return;
    }
    DrawOpApply::Apply(m_board, op);
    RedrawArea(op.redraw);
}

void CMyWBView::ApplyErase()
{
    m_board.FillWhite(WhiteboardImage::bounds);
    Refresh(Bounds());
}

bool CMyWBView::BeginIncomingPicture(uint32_t transferId, const Rect& destination, uint32_t depth,
                                     uint32_t rowBytes, uint32_t paletteCount, uint32_t reserved,
                                     const uint8_t* palette)
{
    return m_pictures.Begin(transferId,
                            {destination, depth, rowBytes, paletteCount, reserved, palette});
}

void CMyWBView::AddPictureData(uint32_t transferId, const uint8_t* bytes, uint32_t length)
{
    // Until the picture is complete nothing of it is in the board, so there is nothing to show.
    Rect drawn = m_pictures.Add(transferId, bytes, length, m_board);
    if (!UGraphics::IsEmptyRect(drawn))
        RedrawArea(drawn);
}

void CMyWBView::AbandonIncomingPicture(uint32_t transferId)
{
    m_pictures.Abandon(transferId);
}

bool CMyWBView::IsButtonHeld() const
{
    return IsButtonDown();
}

bool CMyWBView::IsPointerInside() const
{
    return IsMouseInside();
}

void CMyWBView::RedrawArea(const Rect& area)
{
    // Callers give board coordinates, while Refresh takes those of Bounds(): with the view's left
    // at 10, an area from 0 to 50 is refreshed from 10 to 60.
    Refresh(OffsetRectBy(area, Bounds().left, Bounds().top));
}

void CMyWBView::StartTimer(uint32_t periodMilliseconds)
{
    // A tick already queued belongs to the old period: the pointer has moved since.
    UApplication::FlushMessages(ViewTimerProc, this, m_timer);
    UTimer::Start(m_timer, periodMilliseconds, true);
}

void CMyWBView::StopTimer()
{
    // Stopped first and flushed second; the other way round, a tick could be queued between the
    // two calls and arrive after the stop.
    UTimer::Stop(m_timer);
    UApplication::FlushMessages(ViewTimerProc, this, m_timer);
}

void CMyWBView::PickColour(const Colour& colour)
{
    if (m_callbacks.colourPicked)
        m_callbacks.colourPicked(m_callbacks.context, colour);
}

void CMyWBView::ShowCursor(int kind)
{
    UMouse::SetCursor(kind);
}

void CMyWBView::DescribeTextFont(FontDescription& description)
{
    // Without a callback the description keeps whatever the caller put in it.
    if (m_callbacks.textOptionsWanted)
        m_callbacks.textOptionsWanted(m_callbacks.context, description);
}

void CMyWBView::OperationDone(const DrawOp& op, const uint8_t* extra, uint32_t extraLength)
{
    // The extra bytes are passed on as the caller's own pointer; operations without any give null
    // and 0, as EraseBoard does.
    if (m_callbacks.operationDone)
        m_callbacks.operationDone(m_callbacks.context, op, extra, extraLength);
}
