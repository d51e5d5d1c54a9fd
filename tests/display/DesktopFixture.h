/*
 * Drives a window manager over a headless screen and records what its windows are told. A test
 * opens windows and injects pointer events through Send or its wrappers; each injection runs the
 * pending events before it returns, so the next statement can look at the outcome. The listeners
 * append to one log, which keeps the order of notices across windows, and Take empties it between
 * steps.
 */
#pragma once

#include "platform/display/InputCodes.h"
#include "platform/display/ScreenHeadless.h"
#include "platform/display/WindowManager.h"
#include "platform/events/EventWait.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace displaytest {

using namespace platform;

// Writes what its window is told into one log shared by every window, in order.
class RecordingListener : public WindowListener
{
public:
    // The log is kept by reference and must outlive the listener.
    RecordingListener(std::string name, std::vector<std::string>& log)
        : m_name(std::move(name)), m_log(log)
    {
    }

    void WindowPaint(const ScreenRect& area) override
    {
        Note("paint " + Rect(area));
        paints.push_back(area);
    }
    void WindowMouse(const WindowMouseEvent& event) override
    {
        // Indexed by the event type's value, so the words must stand in the order of the
        // enumeration.
        static const char* const kTypes[] = {"down", "up", "move", "enter", "leave"};
        std::string text = std::string(kTypes[int(event.type)]) + " " + std::to_string(event.x) +
                           "," + std::to_string(event.y);
        // Button and modifiers are written only when nonzero: a plain move to 5,7 is logged as
        // "move 5,7".
        if (event.button)
            text += " button " + Hex(event.button);
        if (event.modifiers)
            text += " mods " + Hex(event.modifiers);
        Note(text);
        mice.push_back(event);
    }
    void WindowKey(const WindowKeyEvent& event) override
    {
        static const char* const kTypes[] = {"key-down", "key-up", "key-repeat"};
        Note(std::string(kTypes[int(event.type)]) + " " + Hex(event.keyCode));
        keys.push_back(event);
    }
    void WindowCloseBox(uint32_t) override { Note("close-box"); }
    void WindowBoundsChanged() override { Note("bounds"); }
    void WindowZoomRequest() override { Note("zoom"); }
    void WindowActivation(bool active) override { Note(active ? "activated" : "deactivated"); }
    void WindowPressedOutside() override
    {
        // Noted before hiding, so that whatever the hiding causes comes later in the log.
        Note("pressed-outside");
        if (hideWhenPressedOutside)
            hideWhenPressedOutside->Hide();
    }

    // A pop-up that closes itself on a press outside it.
    ManagedWindow* hideWhenPressedOutside = nullptr;

    // The full events, for checks on fields that the log text leaves out. Take doesn't clear these
    // lists.
    std::vector<ScreenRect> paints;
    std::vector<WindowMouseEvent> mice;
    std::vector<WindowKeyEvent> keys;

private:
    static std::string Hex(unsigned value)
    {
        // Room for seven hex digits and the ending zero; snprintf would cut a longer value rather
        // than overrun.
        char text[8];
        std::snprintf(text, sizeof text, "%X", value);
        return text;
    }
    static std::string Rect(const ScreenRect& r)
    {
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," +
               std::to_string(r.right) + "," + std::to_string(r.bottom);
    }
    void Note(const std::string& text) { m_log.push_back(m_name + ": " + text); }

    std::string m_name;
    std::vector<std::string>& m_log;
};

// A headless frame with a window manager, windows with recording listeners, and input
// injected through the screen as the automation channel does it.
class DesktopTest : public testing::Test
{
protected:
    ScreenHeadless screen;
    // Built on the screen, so it must be declared after it.
    WindowManager manager{screen};
    std::vector<std::string> log;
    // Owns the listeners, to which the windows are given plain pointers; holding each by
    // unique_ptr keeps its address fixed while the vector grows.
    std::vector<std::unique_ptr<RecordingListener>> listeners;
    uint32_t clock = 100000;

    ManagedWindow* Open(const std::string& name, const ScreenRect& content,
                        WindowKind kind = WindowKind::Document, bool resizable = false)
    {
        // Title and listener are set before Show, so notices caused by showing already reach the
        // log under this name. A test that wants only later notices calls Take after opening.
        ManagedWindow* window = manager.CreateWindow({kind, resizable, 0xFFFFFF}, content);
        window->SetTitle(name);
        listeners.push_back(std::make_unique<RecordingListener>(name, log));
        window->SetListener(listeners.back().get());
        window->Show();
        Run();
        return window;
    }

    // The cast is unchecked, so this is for windows whose listener came from Open.
    RecordingListener& ListenerOf(ManagedWindow* window)
    {
        return *static_cast<RecordingListener*>(window->Listener());
    }

    // Runs every pending native event, including those the handlers post.
    void Run()
    {
        // Stops after a pass that dispatches nothing, so a handler that posts itself again without
        // end would keep this from returning.
        while (EventWait::The().DispatchPending()) {
        }
    }

    // The log since the last call.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    // The advance is added to the clock before the event is stamped, so a test can set presses
    // close together or far apart without waiting. With the defaults the first event carries the
    // time 100010.
    void Send(ScreenEvent::Type type, int32_t x, int32_t y, uint16_t button = 0,
              uint16_t modifiers = 0, uint32_t advance = 10)
    {
        clock += advance;
        ScreenEvent event;
        event.type = type;
        event.time = clock;
        event.x = x;
        event.y = y;
        event.button = button;
        event.modifiers = modifiers;
        screen.Inject(event);
        Run();
    }
    void MoveTo(int32_t x, int32_t y) { Send(ScreenEvent::Type::PointerMove, x, y); }
    void Press(int32_t x, int32_t y, uint16_t button = MouseButton::Left, uint32_t advance = 10)
    {
        Send(ScreenEvent::Type::ButtonDown, x, y, button, 0, advance);
    }
    void Release(int32_t x, int32_t y, uint16_t button = MouseButton::Left)
    {
        Send(ScreenEvent::Type::ButtonUp, x, y, button);
    }
    // The advance applies to the press alone; the release follows 10 later.
    void Click(int32_t x, int32_t y, uint32_t advance = 10)
    {
        Press(x, y, MouseButton::Left, advance);
        Release(x, y);
    }
    void Drag(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
    {
        Press(fromX, fromY);
        // Two moves are sent, so the drag has a step in between: from 0,0 to 100,40 it passes
        // 50,20.
        MoveTo((fromX + toX) / 2, (fromY + toY) / 2);
        MoveTo(toX, toY);
        Release(toX, toY);
    }

    // A point in the middle of a window's caption, clear of its buttons.
    static std::pair<int32_t, int32_t> CaptionPoint(const ManagedWindow* window)
    {
        ScreenRect caption = window->Layout().CaptionRect(window->OuterBounds());
        return {caption.left + 10, (caption.top + caption.bottom) / 2};
    }
    static std::pair<int32_t, int32_t> Centre(const ScreenRect& r)
    {
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
};

} // namespace displaytest
