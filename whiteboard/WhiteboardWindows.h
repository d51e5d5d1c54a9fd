#pragma once

#include "whiteboard/CMyPaletteWindow.h"
#include "whiteboard/CMyToolsWindow.h"
#include "whiteboard/CMyWBWindow.h"
#include "whiteboard/CanvasCallbacks.h"

#include <cstdint>
#include <memory>

// The whiteboard's windows as start-up builds them, each placed where the program shows it
// first and left hidden.
namespace WhiteboardWindows {

// 48 x 224, 10 pixels in from the frame's top-left corner.
std::unique_ptr<CMyToolsWindow> NewToolsWindow();
// 400 x 400 at (70, 50), titled "Quillboard", its canvas connected to the owner's procedures
// and reading the local user's privilege word (which must outlive the window).
std::unique_ptr<CMyWBWindow> NewWhiteboardWindow(const CanvasCallbacks& callbacks,
                                                 const uint32_t* privileges);
// 138 x 138 at (480, 50).
std::unique_ptr<CMyPaletteWindow> NewPaletteWindow();

} // namespace WhiteboardWindows
