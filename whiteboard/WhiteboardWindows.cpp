/*
 * Builds the whiteboard's windows, connects them and routes their hits. HandleHit passes strip
 * hits to m_strips, and for a confirmed option dialog it copies the dialog's values into the
 * canvas. In the other direction the canvas calls four static functions, which get this object as
 * their context and reach the owner, the strips, the palette and the text options. The callbacks
 * hold a plain pointer, so this object has to stay alive as long as the canvas can call them.
 */
#include "whiteboard/WhiteboardWindows.h"

#include "framework/data/CountedString.h"
#include "framework/graphics/UFontRecord.h"
#include "framework/views/ViewRects.h"
#include "framework/window/UApplication.h"
#include "framework/window/UWindow.h"
#include "whiteboard/CMyWBView.h"
#include "whiteboard/CPaletteView.h"

namespace {

// Moves the window's content so that its top-left corner lies at the point.
void MoveTo(CWindow& window, Point topLeft)
{
    // Only the size is kept from the current bounds: 400 x 400 content moved to (70, 50) gets the
    // bounds 70, 50, 470, 450.
    Rect bounds = UWindow::GetBounds(window.NativeWindow());
    window.SetBounds(
        {topLeft.h, topLeft.v, topLeft.h + RectWidth(bounds), topLeft.v + RectHeight(bounds)});
}

} // namespace

WhiteboardWindows::WhiteboardWindows(void* owner, OpDoneProc operationDone,
                                     const uint32_t* privileges)
    : m_owner(owner), m_operationDone(operationDone)
{
    m_tools = std::make_unique<CMyToolsWindow>(Rect{0, 0, 48, 224});
    m_tools->PlaceWindow(Placement::TopLeft);

    m_whiteboard = std::make_unique<CMyWBWindow>(Rect{0, 0, whiteboardWidth, whiteboardHeight});
    MoveTo(*m_whiteboard, {70, 50});
    uint8_t title[CountedString::bufferSize];
    CountedString::FromText(title, "Quillboard");
    UWindow::SetTitle(m_whiteboard->NativeWindow(), title);

    m_palette = std::make_unique<CMyPaletteWindow>(Rect{0, 0, 138, 138});
    MoveTo(*m_palette, {480, 50});

    m_brushShapes = std::make_unique<CMyToolOptionsWindow>();
    m_sprayOptions = std::make_unique<CMySprayOptionsWindow>();
    m_textOptions = std::make_unique<CMyTextOptionsWindow>();

    // Canvas() goes through m_whiteboard, so that window has to exist before this line. The strips
    // object keeps references to the tools window and the canvas; as it is declared after both
    // windows, it is destroyed before them.
    m_strips = std::make_unique<ToolStripCommands>(*m_tools, Canvas());
    CanvasCallbacks callbacks;
    callbacks.context = this;
    callbacks.operationDone = OperationDone;
    callbacks.stripItemChosen = StripItemChosen;
    callbacks.colourPicked = ColourPicked;
    callbacks.textOptionsWanted = TextOptionsWanted;
    Canvas().SetCallbacks(callbacks);
    Canvas().SetPrivileges(privileges);
}

WhiteboardWindows::~WhiteboardWindows() = default;

void WhiteboardWindows::Show()
{
    for (CWindow* window :
         {static_cast<CWindow*>(m_tools.get()), static_cast<CWindow*>(m_whiteboard.get()),
          static_cast<CWindow*>(m_palette.get())})
        UWindow::SetVisibility(window->NativeWindow(), windowVisibility_ShowOnTop);
}

bool WhiteboardWindows::HandleHit(const HitRecord& hit, bool askBeforeErasing,
                                  ToolButtonRequest& request)
{
    // Set before the switch, so the caller finds a defined value even when the hit is not handled.
    request = ToolButtonRequest::None;
    switch (hit.identifier) {
    case CMyPaletteWindow::paletteIdentifier:
        Canvas().SetColour(m_palette->Palette().SelectedColour());
        return true;
    case CMyToolsWindow::toolStripIdentifier:
    case CMyToolsWindow::fillModeStripIdentifier:
    case CMyToolsWindow::penStripIdentifier:
        request = m_strips->HandleHit(hit, askBeforeErasing);
        ShowOptionDialog(request);
        // The dialog requests have just been met by ShowOptionDialog, so they are cleared; only
        // the erase confirmation is left for the caller.
        if (request != ToolButtonRequest::ConfirmErase)
            request = ToolButtonRequest::None;
        return true;
    case CMyToolOptionsWindow::okIdentifier:
        ConfirmBrushShape();
        return true;
    case CMySprayOptionsWindow::okIdentifier:
        ConfirmSprayOptions();
        return true;
    case CMySprayOptionsWindow::cancelIdentifier:
        UWindow::SetVisibility(m_sprayOptions->NativeWindow(), windowVisibility_Hidden);
        return true;
    case CMyTextOptionsWindow::okIdentifier:
        ConfirmTextOptions();
        return true;
    default:
        return false;
    }
}

void WhiteboardWindows::ShowOptionDialog(ToolButtonRequest request)
{
    switch (request) {
    case ToolButtonRequest::ShowSprayOptions:
        m_sprayOptions->ShowWithFieldsSelected();
        break;
    case ToolButtonRequest::ShowBrushShapes:
        UWindow::SetVisibility(m_brushShapes->NativeWindow(), windowVisibility_ShowOnTop);
        break;
    case ToolButtonRequest::ShowTextOptions:
        m_textOptions->ShowWithSizeSelected();
        break;
    // None and ConfirmErase end here, as neither has a dialog in this class.
    default:
        break;
    }
}

void WhiteboardWindows::ConfirmBrushShape()
{
    UWindow::SetVisibility(m_brushShapes->NativeWindow(), windowVisibility_Hidden);
    Canvas().SetBrushShape(m_brushShapes->SelectedShape());
}

void WhiteboardWindows::ConfirmSprayOptions()
{
    int32_t radius = 0, flow = 0;
    // When the fields can't be read the dialog stays open and the canvas keeps its old options, so
    // the user can correct the entry and confirm again.
    if (!m_sprayOptions->ReadOptions(radius, flow))
        return;
    UWindow::SetVisibility(m_sprayOptions->NativeWindow(), windowVisibility_Hidden);
    Canvas().SetSprayOptions(radius, flow);
}

void WhiteboardWindows::ConfirmTextOptions()
{
    FontDescription font;
    // A size out of range is corrected in the dialog but still refused, so the beep draws
    // attention to the change; confirming once more takes the corrected size.
    if (!m_textOptions->Describe(font)) {
        UApplication::Beep();
        return;
    }
    Canvas().SetTextFont(font);
    UWindow::SetVisibility(m_textOptions->NativeWindow(), windowVisibility_Hidden);
}

// A size out of range is corrected to the nearer bound by the first reading, and text is
// committed and sent at that size.
void WhiteboardWindows::DescribeTextFont(FontDescription& description)
{
    // The callback has no way to report a refusal, so a failed reading is simply repeated and
    // finds the size already corrected.
    if (!m_textOptions->Describe(description))
        m_textOptions->Describe(description);
}

void WhiteboardWindows::TextOptionsWanted(void* context, FontDescription& description)
{
    static_cast<WhiteboardWindows*>(context)->DescribeTextFont(description);
}

void WhiteboardWindows::OperationDone(void* context, const DrawOp& op, const uint8_t* extra,
                                      uint32_t extraLength)
{
    auto* windows = static_cast<WhiteboardWindows*>(context);
    // The canvas knows only this object as its context, so the owner's own context is put in its
    // place before the operation is passed on.
    windows->m_operationDone(windows->m_owner, op, extra, extraLength);
}

void WhiteboardWindows::StripItemChosen(void* context, uint32_t strip, int32_t item)
{
    // Goes through the strips object rather than straight to the canvas, so that the strip's
    // selection changes along with the canvas.
    static_cast<WhiteboardWindows*>(context)->m_strips->ChooseStripItem(strip, item);
}

void WhiteboardWindows::ColourPicked(void* context, const Colour& colour)
{
    // Only the palette's selection is changed here, and it may be a near match rather than the
    // exact colour picked.
    static_cast<WhiteboardWindows*>(context)->m_palette->Palette().SelectNearest(colour);
}
