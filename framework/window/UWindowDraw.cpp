#include "framework/data/Debug.h"
#include "framework/data/SError.h"
#include "framework/graphics/UGraphics.h"
#include "framework/window/UWindowRecord.h"
#include "platform/display/SystemColours.h"
#include "platform/raster/Surface.h"

#include <new>

// Double-buffered drawing: each draw gets a buffer the size of its area (cut to the client
// area), and EndDraw copies it to the window in one piece, so the screen never shows a window
// half drawn.

void UWindowRecord::ReleaseDraw()
{
    UGraphics::DisposeGraphicsForDevice(drawing);
    drawing = nullptr;
    drawPixels.clear();
    drawPixels.shrink_to_fit();
    drawArea = {};
}

namespace UWindow {

GraphicsContext* BeginDraw(WindowRef window, const Rect& area)
{
    UWindowRecord& record = Checked(window);
    if (record.drawing) {
        DebugMessage("UWindow - BeginDraw() has already been called, need matching "
                     "EndDraw()/AbortDraw()");
        ThrowError(ErrorClass::Program, ErrorId::OutOfSequence);
    }
    if (!record.native->IsVisible() || area.right < area.left || area.bottom < area.top)
        return UGraphics::GetScreenGraphics();
    const platform::Surface& client = record.native->ClientSurface();
    Rect clipped = area;
    UGraphics::PinRect(clipped, {0, 0, client.width, client.height});
    int32_t width = clipped.right - clipped.left;
    int32_t height = clipped.bottom - clipped.top;
    uint32_t background = (record.flags & windowFlag_WhiteBackground)
                              ? platform::SystemColour::Window
                              : platform::SystemColour::Menu;
    try {
        record.drawPixels.assign(size_t(width) * size_t(height), background);
        platform::Surface buffer{record.drawPixels.data(), width, height, width};
        record.drawing = UGraphics::NewGraphicsForSurface(buffer, {-clipped.left, -clipped.top});
    } catch (const std::bad_alloc&) {
        record.ReleaseDraw();
        ThrowOutOfMemory();
    } catch (...) {
        record.ReleaseDraw();
        throw;
    }
    record.drawArea = clipped;
    return record.drawing;
}

void EndDraw(WindowRef window)
{
    if (!window || !window->drawing)
        return;
    Rect area = window->drawArea;
    platform::Surface buffer{window->drawPixels.data(), area.right - area.left,
                             area.bottom - area.top, area.right - area.left};
    window->native->CopyToClient(buffer, area.left, area.top);
    window->ReleaseDraw();
}

void AbortDraw(WindowRef window)
{
    if (window)
        window->ReleaseDraw();
}

bool IsDrawing(WindowRef window)
{
    return Checked(window).drawing != nullptr;
}

} // namespace UWindow
