#pragma once

#include "platform/display/FrameIcon.h"
#include "platform/display/InputCodes.h"
#include "platform/display/ScreenEvent.h"
#include "platform/display/ScreenRect.h"
#include "platform/raster/Surface.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace platform {

class Clipboard;

// The program's one frame on the display: a surface of xRGB pixels that the window manager
// composes into and presents in damaged rectangles, and the source of native input. Events
// reach the handler from the native event wait, one at a time, on the user-interface thread.
class Screen
{
public:
    using EventHandler = std::function<void(const ScreenEvent&)>;

    virtual ~Screen();

    // The back buffer. Its size is the frame's size; a FrameResized event replaces it.
    virtual Surface& BackBuffer() = 0;
    // Shows these areas of the back buffer on the display.
    virtual void Present(std::span<const ScreenRect> areas) = 0;
    virtual void SetCursor(CursorKind kind) = 0;
    virtual void Bell() = 0;
    // Control, Alt, Caps Lock and Shift as they are now.
    virtual uint16_t CurrentModifiers() = 0;
    virtual Clipboard& SystemClipboard() = 0;
    virtual bool IsHeadless() const = 0;
    // The icon the desktop shows for the frame, in every size given.
    virtual void SetFrameIcons(const std::vector<FrameIcon>& icons) = 0;

    void SetEventHandler(EventHandler handler) { m_handler = std::move(handler); }

    // Input made by the program itself (the automation channel): each event is posted to the
    // native event wait and dispatched exactly like one from the display.
    void Inject(const ScreenEvent& event);
    void InjectPointerMove(int32_t x, int32_t y, uint16_t modifiers = 0);
    // A move there unless the last injected move already took the pointer there: a pointer that
    // stays put reports no motion, so a click or the release ending a drag adds no move.
    void InjectPointerMoveUnlessThere(int32_t x, int32_t y, uint16_t modifiers = 0);
    void InjectButton(int32_t x, int32_t y, uint16_t button, bool pressed, uint16_t modifiers = 0);
    // keysym is the X keysym the key produces ('a', 'A', XK_Return ...); a character that needs
    // Shift on a US keyboard gets the Shift modifier added.
    void InjectKey(uint32_t keysym, bool pressed, uint16_t modifiers = 0);
    void InjectFrameResize(int32_t width, int32_t height);
    void InjectFrameClose();

protected:
    Screen();
    // Hands one event to the handler and remembers its modifiers.
    void Deliver(const ScreenEvent& event);
    // Backends call this just before they replace the back buffer.
    void DeliverFrameReplacing();
    // Lets the backend act on an injected event before it is delivered (a headless frame takes
    // its new size); false drops it.
    virtual bool AcceptInjected(const ScreenEvent&) { return true; }
    uint16_t LastEventModifiers() const { return m_lastModifiers; }
    // Posts a call that runs later only if this screen still exists then.
    void Later(std::function<void(Screen&)> call);

private:
    EventHandler m_handler;
    uint16_t m_lastModifiers = 0;
    std::optional<IntPoint> m_injectedPointer; // where the last injected move took the pointer
    // Injected events check it, so a screen destroyed before they run is never touched.
    std::shared_ptr<Screen*> m_alive;
};

} // namespace platform
