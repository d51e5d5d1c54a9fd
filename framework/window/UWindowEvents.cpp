#include "framework/window/UKeyboard.h"
#include "framework/window/UMouse.h"
#include "framework/window/UWindowRecord.h"

// The window procedure: every event the window manager reports for a window becomes one
// framework message sent to the window's handler. A handler may dispose of its window while it
// runs, so nothing here touches the record after sending.

void UWindowRecord::Send(uint32_t type, const void* data, uint32_t size, int16_t priority)
{
    if (proc)
        UApplication::SendMessage(type, data, size, priority, proc, context, this);
}

void UWindowRecord::WindowPaint(const platform::ScreenRect& area)
{
    Rect painted = UWindow::ToRect(area);
    UGraphics::UnionRect(pendingUpdate, painted);
    // Without a handler the area is kept for the first update a handler will get.
    if (updatePending || !proc)
        return;
    updatePending = true;
    Send(msg_Update, nullptr, 0, 11);
}

void UWindowRecord::WindowMouse(const platform::WindowMouseEvent& event)
{
    MouseEvent mouse{};
    mouse.time = event.time;
    mouse.h = event.x;
    mouse.v = event.y;
    mouse.button = event.button;
    mouse.modifiers = event.modifiers;
    switch (event.type) {
    case platform::WindowMouseEvent::Type::Down:
        Send(msg_MouseDown, &mouse, sizeof mouse, 0);
        break;
    case platform::WindowMouseEvent::Type::Up:
        Send(msg_MouseUp, &mouse, sizeof mouse, 0);
        break;
    case platform::WindowMouseEvent::Type::Move:
        Send(msg_MouseMove, &mouse, sizeof mouse, 0);
        break;
    case platform::WindowMouseEvent::Type::Enter:
        Send(msg_MouseEnter, &mouse, sizeof mouse, 0);
        break;
    case platform::WindowMouseEvent::Type::Leave:
        Send(msg_MouseLeave, &mouse, sizeof mouse, 0);
        break;
    }
}

void UWindowRecord::WindowKey(const platform::WindowKeyEvent& event)
{
    if (!proc)
        return;
    KeyEvent key{};
    key.time = event.time;
    key.character = event.character;
    key.keyCode = event.keyCode;
    key.modifiers = event.modifiers;
    switch (event.type) {
    case platform::WindowKeyEvent::Type::Down:
        // A shortcut goes to the shortcut table's handler as a command, never to the window.
        if (UKeyboard::PostShortcutCommand(key))
            return;
        Send(msg_KeyDown, &key, sizeof key, 10);
        break;
    case platform::WindowKeyEvent::Type::Up:
        Send(msg_KeyUp, &key, sizeof key, 10);
        break;
    case platform::WindowKeyEvent::Type::Repeat:
        Send(msg_KeyRepeat, &key, sizeof key, 10);
        break;
    }
}

void UWindowRecord::WindowCloseBox(uint32_t time)
{
    MouseEvent mouse{};
    mouse.time = time;
    Send(msg_CloseBox, &mouse, sizeof mouse, 0);
}

void UWindowRecord::WindowBoundsChanged()
{
    Send(msg_BoundsChanged, nullptr, 0, 12);
}

void UWindowRecord::WindowZoomRequest()
{
    UWindow::Zoom(this);
}

void UWindowRecord::WindowPressedOutside()
{
    Send(msg_PopupDismissed, nullptr, 0, 0);
}
