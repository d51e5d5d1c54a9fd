#pragma once

#include "platform/display/ScreenRect.h"

#include <cstdint>

namespace platform {

// A pointer event for one window, in that window's client coordinates.
struct WindowMouseEvent
{
    enum class Type : uint8_t
    {
        Down, // modifiers carry Modifier::DoubleClick for the second press of a double click
        Up,
        Move,  // the pointer moved within the window it was already in
        Enter, // the pointer came into this window's client area from elsewhere
        Leave, // the pointer went elsewhere (another window, a frame, the desktop, off the frame)
    };

    Type type = Type::Move;
    uint32_t time = 0;
    int32_t x = 0;
    int32_t y = 0;
    uint16_t button = 0;    // MouseButton code for Down and Up, 0 otherwise
    uint16_t modifiers = 0; // Control, Alt and Shift, and DoubleClick; never Caps Lock
};

// A key event for the active window.
struct WindowKeyEvent
{
    enum class Type : uint8_t
    {
        Down,
        Up,
        Repeat, // auto-repeat of a key held down
    };

    Type type = Type::Down;
    uint32_t time = 0;
    uint16_t character = 0; // ISO-8859-1, Control ignored; 0 when the key has none
    uint16_t keyCode = 0;   // KeyCode
    uint16_t modifiers = 0; // Control, Alt, Caps Lock, Shift
};

// What the window manager tells the owner of one window. Calls arrive on the user-interface
// thread from native event dispatch. A listener may do anything from a call, including
// destroying its own window or running a nested event loop.
class WindowListener
{
public:
    virtual ~WindowListener() = default;

    // This area of the client surface (client coordinates) must be drawn again: the window was
    // shown, resized or invalidated. Repeated invalidations before the call merge into one.
    virtual void WindowPaint(const ScreenRect& area) = 0;
    // Pointer events: presses in the client area capture the pointer for this window until a
    // button is released, so moves and the release arrive here even outside it.
    virtual void WindowMouse(const WindowMouseEvent& event) = 0;
    // Key events, for the active window only.
    virtual void WindowKey(const WindowKeyEvent& event) = 0;
    // The close box was clicked; the window stays open until its owner decides.
    virtual void WindowCloseBox(uint32_t time) = 0;
    // The window moved or changed size (by the user or by the program). A burst of changes
    // arrives as one call, once the burst is over.
    virtual void WindowBoundsChanged() = 0;
    // The user asked to maximise or restore the window (zoom box, or a double click on the
    // caption of a resizable window).
    virtual void WindowZoomRequest() {}
    // The window became the active window, or stopped being it.
    virtual void WindowActivation(bool active) { (void)active; }
    // For a shown pop-up window: a button was pressed outside it. A pop-up that hides itself
    // in answer takes the press, which then goes to no window.
    virtual void WindowPressedOutside() {}
};

} // namespace platform
