#pragma once

#include "platform/display/DamageRegion.h"
#include "platform/display/DoubleClickDetector.h"
#include "platform/display/FrameGeometry.h"
#include "platform/display/InputCodes.h"
#include "platform/display/ManagedWindow.h"
#include "platform/display/WindowListener.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class Screen;
struct ScreenEvent;

// The multiple-document desktop inside the program's frame: it stacks, activates, moves and
// resizes the framework's windows, draws their frames, routes pointer and key input to them
// and composes everything into the screen's back buffer, presenting only what changed.
class WindowManager
{
public:
    static constexpr uint32_t DoubleClickMilliseconds = DoubleClickDetector::IntervalMilliseconds;
    static constexpr uint32_t DesktopColour = SystemColour::Desktop;

    explicit WindowManager(Screen& screen);
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    Screen& TheScreen() { return m_screen; }

    // A new hidden window with this content rectangle (frame coordinates).
    ManagedWindow* CreateWindow(const WindowStyle& style, const ScreenRect& content);
    // Destroys it at once; no call reaches its listener afterwards. Null is ignored.
    void DestroyWindow(ManagedWindow* window);

    // Every window, hidden ones included, front to back.
    std::vector<ManagedWindow*> WindowsFrontToBack() const;
    ManagedWindow* ActiveWindow() const;
    // The frame area windows live in, in frame coordinates.
    ScreenRect DesktopBounds() const;

    // The pointer shape shown over client areas; frames show their own.
    void SetCursor(CursorKind kind);
    // Called when the user asks to close the frame itself.
    void SetFrameCloseHandler(std::function<void()> handler) { m_frameClose = std::move(handler); }

    // Composes and presents every pending change now, and gives the frame's pixels.
    const Surface& ComposeNow();

    void HandleScreenEvent(const ScreenEvent& event);

private:
    friend class ManagedWindow;

    enum class DragKind : uint8_t
    {
        None,
        Move,
        Resize,
        CaptionButton,
    };
    struct Drag
    {
        DragKind kind = DragKind::None;
        uint32_t window = 0;
        FramePart part = FramePart::None;
        uint16_t button = 0;
        int32_t startX = 0;
        int32_t startY = 0;
        ScreenRect startOuter;
        bool pressedInside = false;
    };
    struct Hit
    {
        ManagedWindow* window = nullptr;
        FramePart part = FramePart::None;
    };

    // Windows, stacking and activation (WindowManager.cpp).
    ManagedWindow* Find(uint32_t id) const;
    // The frontmost shown pop-up, which takes the keys while it is open.
    ManagedWindow* FrontPopup() const;
    size_t IndexOf(const ManagedWindow* window) const;
    void Raise(ManagedWindow* window);
    void Lower(ManagedWindow* window);
    void Activate(ManagedWindow* window);
    void ActivateTopmost();
    void WindowShown(ManagedWindow* window, StackPosition position);
    void WindowHidden(ManagedWindow* window);
    void WindowMoved(ManagedWindow* window, const ScreenRect& oldOuter);
    void PostPaint(ManagedWindow* window);
    void PostBoundsNotice(ManagedWindow* window);
    void PostActivationNotice(uint32_t window, bool active);
    void Later(std::function<void(WindowManager&)> call);

    // Pointer and keys (WindowManagerInput.cpp).
    Hit HitTest(int32_t x, int32_t y) const;
    void PointerMoved(const ScreenEvent& event);
    void PointerPressed(const ScreenEvent& event);
    void PointerReleased(const ScreenEvent& event);
    void PointerLeftFrame(const ScreenEvent& event);
    void KeyChanged(const ScreenEvent& event);
    void TrackPointerWindow(const ScreenEvent& event, ManagedWindow* over, bool sendMove);
    // Tells every shown pop-up that a press landed outside it (pressed is the window under the
    // press, or null); true when one of them went away in answer.
    bool DismissPopupsOutside(const ManagedWindow* pressed);
    void SendMouse(uint32_t window, WindowMouseEvent::Type type, const ScreenEvent& event,
                   uint16_t extraModifiers = 0);
    void StartDrag(DragKind kind, ManagedWindow* window, FramePart part, const ScreenEvent& event);
    void UpdateDrag(const ScreenEvent& event);
    void FinishDrag(const ScreenEvent& event);
    void CancelDrag();
    void ShowCursor(CursorKind kind);
    void ShowCursorFor(FramePart part);

    // Composition (WindowManagerComposition.cpp).
    void Damage(const ScreenRect& area);
    void DamageFrame(const ManagedWindow* window);
    void Compose(const ScreenRect& area);
    void FrameResized();
    bool MayLieInFrame(size_t index) const;
    void SettleFrameSurfaces();
    void MoveSurfacesOutOfFrame();

    Screen& m_screen;
    std::vector<std::unique_ptr<ManagedWindow>> m_windows; // front to back
    uint32_t m_nextId = 1;
    uint32_t m_active = 0;
    uint32_t m_pointerWindow = 0; // the window whose client area the pointer was last in
    uint32_t m_capture = 0;
    uint16_t m_dismissingButton = 0; // held since its press closed a pop-up
    Drag m_drag;
    DoubleClickDetector m_clicks;
    DamageRegion m_damage;
    bool m_composePosted = false;
    CursorKind m_clientCursor = CursorKind::Arrow;
    CursorKind m_shownCursor = CursorKind::Arrow;
    std::function<void()> m_frameClose;
    // Deferred calls check it, so a manager destroyed before they run is never touched.
    std::shared_ptr<WindowManager*> m_alive;
};

} // namespace platform
