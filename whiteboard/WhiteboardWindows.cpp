#include "whiteboard/WhiteboardWindows.h"

#include "framework/data/CountedString.h"
#include "framework/views/ViewRects.h"
#include "framework/window/UWindow.h"
#include "whiteboard/CMyWBView.h"
#include "whiteboard/CPaletteView.h"

namespace {

// Moves the window's content so that its top-left corner lies at the point.
void MoveTo(CWindow& window, Point topLeft)
{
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

    m_strips = std::make_unique<ToolStripCommands>(*m_tools, Canvas());
    CanvasCallbacks callbacks;
    callbacks.context = this;
    callbacks.operationDone = OperationDone;
    callbacks.stripItemChosen = StripItemChosen;
    callbacks.colourPicked = ColourPicked;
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
    request = ToolButtonRequest::None;
    switch (hit.identifier) {
    case CMyPaletteWindow::paletteIdentifier:
        Canvas().SetColour(m_palette->Palette().SelectedColour());
        return true;
    case CMyToolsWindow::toolStripIdentifier:
    case CMyToolsWindow::fillModeStripIdentifier:
    case CMyToolsWindow::penStripIdentifier:
        request = m_strips->HandleHit(hit, askBeforeErasing);
        return true;
    default:
        return false;
    }
}

void WhiteboardWindows::OperationDone(void* context, const DrawOp& op, const uint8_t* extra,
                                      uint32_t extraLength)
{
    auto* windows = static_cast<WhiteboardWindows*>(context);
    windows->m_operationDone(windows->m_owner, op, extra, extraLength);
}

void WhiteboardWindows::StripItemChosen(void* context, uint32_t strip, int32_t item)
{
    static_cast<WhiteboardWindows*>(context)->m_strips->ChooseStripItem(strip, item);
}

void WhiteboardWindows::ColourPicked(void* context, const Colour& colour)
{
    static_cast<WhiteboardWindows*>(context)->m_palette->Palette().SelectNearest(colour);
}
