#include "whiteboard/WhiteboardWindows.h"

#include "framework/data/CountedString.h"
#include "framework/views/ViewRects.h"
#include "whiteboard/CMyWBView.h"

namespace WhiteboardWindows {

namespace {

// Moves the window's content so that its top-left corner lies at the point.
void MoveTo(CWindow& window, Point topLeft)
{
    Rect bounds = UWindow::GetBounds(window.NativeWindow());
    window.SetBounds(
        {topLeft.h, topLeft.v, topLeft.h + RectWidth(bounds), topLeft.v + RectHeight(bounds)});
}

} // namespace

std::unique_ptr<CMyToolsWindow> NewToolsWindow()
{
    auto window = std::make_unique<CMyToolsWindow>(Rect{0, 0, 48, 224});
    window->PlaceWindow(Placement::TopLeft);
    return window;
}

std::unique_ptr<CMyWBWindow> NewWhiteboardWindow(const CanvasCallbacks& callbacks,
                                                 const uint32_t* privileges)
{
    auto window = std::make_unique<CMyWBWindow>(Rect{0, 0, whiteboardWidth, whiteboardHeight});
    MoveTo(*window, {70, 50});
    uint8_t title[CountedString::bufferSize];
    CountedString::FromText(title, "Quillboard");
    UWindow::SetTitle(window->NativeWindow(), title);
    window->Canvas().SetCallbacks(callbacks);
    window->Canvas().SetPrivileges(privileges);
    return window;
}

std::unique_ptr<CMyPaletteWindow> NewPaletteWindow()
{
    auto window = std::make_unique<CMyPaletteWindow>(Rect{0, 0, 138, 138});
    MoveTo(*window, {480, 50});
    return window;
}

} // namespace WhiteboardWindows
