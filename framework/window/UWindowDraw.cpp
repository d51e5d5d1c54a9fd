#include "framework/data/Debug.h"
#include "framework/data/SError.h"
#include "framework/graphics/UGraphics.h"
#include "framework/window/UWindowRecord.h"
#include "platform/display/SystemColours.h"
#include "platform/raster/PixelFill.h"
#include "platform/raster/Surface.h"

#include <new>

// Double-buffered drawing: each draw gets a buffer the size of its area (cut to the client
// area), and EndDraw copies it to the window in one piece, so the screen never shows a window
// half drawn. A window whose views paint every pixel is drawn in place instead: the window
// manager presents nothing before EndDraw reports the change, so the copy would buy nothing.

void UWindowRecord::ReleaseDraw()
{
    UGraphics::DisposeGraphicsForDevice(drawing);
    drawing = nullptr;
    drawArea = {};
    drawingInPlace = false;
}

namespace UWindow {

GraphicsContext* BeginDraw(WindowRef window, const Rect& area)
{
    UWindowRecord& record = Checked(window);
    if (record.drawing) {
        DebugMessage<QB_DEBUG_WINDOWS>(
            "UWindow - BeginDraw() has already been called, need matching "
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
        platform::Surface target;
        if (record.contentOpaque) {
            uint32_t* first =
                width > 0 && height > 0 ? client.Row(clipped.top) + clipped.left : nullptr;
            target = {first, width, height, client.stride};
        } else {
            // The buffer is kept from draw to draw; it only grows.
            size_t count = size_t(width) * size_t(height);
            if (record.drawPixels.size() < count)
                record.drawPixels.resize(count);
            platform::FillPixels(record.drawPixels.data(), count, background);
            target = {record.drawPixels.data(), width, height, width};
        }
        record.drawing = UGraphics::NewGraphicsForSurface(target, {-clipped.left, -clipped.top});
    } catch (const std::bad_alloc&) {
        record.ReleaseDraw();
        ThrowOutOfMemory();
    } catch (...) {
        record.ReleaseDraw();
        throw;
    }
    record.drawArea = clipped;
    record.drawingInPlace = record.contentOpaque;
    return record.drawing;
}

void EndDraw(WindowRef window)
{
    if (!window || !window->drawing)
        return;
    Rect area = window->drawArea;
    int32_t width = area.right - area.left;
    int32_t height = area.bottom - area.top;
    platform::ManagedWindow& native = *window->native;
    if (window->drawingInPlace) {
        native.ClientChanged({area.left, area.top, area.right, area.bottom});
        window->ReleaseDraw();
        return;
    }
    const platform::Surface& client = native.ClientSurface();
    // A draw of the whole client area becomes the window's pixels as it is, and the window's
    // old pixels become the buffer of the next draw.
    bool whole =
        area.left == 0 && area.top == 0 && width == client.width && height == client.height;
    if (whole)
        window->drawPixels.resize(size_t(width) * size_t(height));
    if (!whole || !native.ExchangeClientPixels(window->drawPixels))
        native.CopyToClient({window->drawPixels.data(), width, height, width}, area.left, area.top);
    window->ReleaseDraw();
}

void AbortDraw(WindowRef window)
{
    if (window && window->drawingInPlace)
        EndDraw(window);
    else if (window)
        window->ReleaseDraw();
}

void SetContentOpaque(WindowRef window, bool opaque)
{
    Checked(window).contentOpaque = opaque;
}

bool IsDrawing(WindowRef window)
{
    return Checked(window).drawing != nullptr;
}

} // namespace UWindow
