#pragma once

#include "framework/window/UWindow.h"
#include "platform/display/ManagedWindow.h"
#include "platform/display/WindowListener.h"

#include <vector>

// One framework window: the window manager's window and what the framework keeps beside it.
// It is the window's listener and turns each of its events into a framework message.
struct UWindowRecord final : platform::WindowListener
{
    void WindowPaint(const platform::ScreenRect& area) override;
    void WindowMouse(const platform::WindowMouseEvent& event) override;
    void WindowKey(const platform::WindowKeyEvent& event) override;
    void WindowCloseBox(uint32_t time) override;
    void WindowBoundsChanged() override;
    void WindowZoomRequest() override;
    void WindowPressedOutside() override;

    // Sends to the handler at once, with this window as object; nothing without a handler.
    void Send(uint32_t type, const void* data, uint32_t size, int16_t priority);
    void ReleaseDraw();

    platform::ManagedWindow* native = nullptr;
    void* owner = nullptr;
    MessageProc proc = nullptr;
    void* context = nullptr;

    Rect pendingUpdate;
    bool updatePending = false;

    GraphicsContext* drawing = nullptr;
    // The views paint every pixel of every update, so they draw straight into the window's
    // pixels: a half-drawn area is never presented, since presenting waits for EndDraw.
    bool contentOpaque = false;
    // The double buffer; kept from draw to draw so that drawing allocates nothing.
    std::vector<uint32_t> drawPixels;
    Rect drawArea;
    bool drawingInPlace = false;

    int16_t minimumHeight = 100;
    int16_t minimumWidth = 100;
    int16_t maximumHeight = 30000;
    int16_t maximumWidth = 30000;
    Rect savedBounds;
    bool zoomed = false;

    uint16_t flags = 0;
    uint16_t value = 0;
    uint16_t kind = windowKind_Document;
};

namespace UWindow {
// The record, or error 1/2 when there is none.
UWindowRecord& Checked(WindowRef window);
Rect ToRect(const platform::ScreenRect& rect);
platform::ScreenRect ToScreenRect(const Rect& rect);
} // namespace UWindow
