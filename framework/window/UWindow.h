#pragma once

#include "framework/graphics/UGraphics.h"
#include "framework/window/UApplication.h"

#include <cstdint>
#include <memory>

namespace platform {
class Screen;
class WindowManager;
} // namespace platform

// The framework's native windows: child windows of the program's frame, made and moved by the
// display's window manager. Each window's events become framework messages sent to its
// handler; redraws go through one off-screen buffer per draw.
struct UWindowRecord;
using WindowRef = UWindowRecord*;

// Window-level messages the native layer sends to a window's handler beyond those of the
// application module: its visibility changed (SetVisibility), it was asked to zoom.
constexpr uint32_t msg_Zoom = 21;
constexpr uint32_t msg_VisibilityChanged = 34;
// A shown pop-up window hears of a press outside it; the press is its own if it hides in answer.
constexpr uint32_t msg_PopupDismissed = 32;

// Window kinds; any other number makes a document window.
constexpr uint16_t windowKind_Popup = 1;
constexpr uint16_t windowKind_Dialog = 2;
constexpr uint16_t windowKind_Tool = 3;
constexpr uint16_t windowKind_Document = 4;

// Window flags; the other bits are the owner's.
constexpr uint16_t windowFlag_Resizable = 0x0004;
constexpr uint16_t windowFlag_WhiteBackground = 0x0010;

// SetVisibility states and GetState answers.
constexpr int windowVisibility_Hidden = 0;
constexpr int windowVisibility_ShowOnTop = 1;
constexpr int windowVisibility_ShowAtBottom = 2;
constexpr int windowState_Visible = 4;
constexpr int windowState_Hidden = 1;

// PositionWindow placements.
namespace Placement {
constexpr int Centred = 2;
constexpr int CentredHorizontally = 3;
constexpr int CentredVertically = 4;
constexpr int CentredOneThirdDown = 5;
constexpr int TopLeft = 6;
constexpr int TopRight = 7;
constexpr int BottomLeft = 8;
constexpr int BottomRight = 9;
} // namespace Placement

namespace UWindow {

// Chooses the display before InitWindows: headless keeps the frame in memory.
void SetHeadless(bool headless);
// Opens the screen and the window manager once, and connects the cursor, the beep and the
// modifier keys to them. Later calls do nothing.
void InitWindows();
// Hands the frame over to a screen the caller made (tests); closes any open before.
void InitWindowsOn(std::unique_ptr<platform::Screen> screen);
// Closes the window manager and the screen; every window must be gone.
void ShutDownWindows();
bool WindowsAreOpen();
platform::Screen& TheScreen();
platform::WindowManager& TheWindowManager();

// The desktop shows the icon with that number from the resource file for the frame, its image
// for 16 x 16 drawn at 16, 32 and 48 pixels (each pixel enlarged). Without such an icon the
// frame keeps the desktop's own.
void SetFrameIcon(int32_t iconId);

// The area of the frame that windows live in; their bounds are in its coordinates.
Rect GetFrameClientArea();

// content is in the frame's client coordinates. The window starts hidden, untitled.
WindowRef NewWindow(const Rect& content, uint16_t kind, uint16_t flags, uint16_t value);
// A missing window is ignored.
void DisposeWindow(WindowRef window);

void SetOwner(WindowRef window, void* owner);
void* GetOwner(WindowRef window);
uint16_t GetFlags(WindowRef window);
uint16_t GetValue(WindowRef window);
uint16_t GetKind(WindowRef window);
// Flushes what is queued for the old handler of this window, then installs the new one.
void SetHandler(WindowRef window, MessageProc proc, void* context);
// Posts to the window's handler with the window as object; nothing without a handler.
void PostToWindow(WindowRef window, uint32_t type, const void* data, uint32_t size,
                  int16_t priority);

void SetTitle(WindowRef window, const uint8_t* countedTitle);
// Sends msg_VisibilityChanged to the handler when the window appears or disappears.
void SetVisibility(WindowRef window, int state);
bool IsVisible(WindowRef window);
int GetState(WindowRef window);
void BringToFront(WindowRef window);

// The content area in the frame's client coordinates.
Rect GetBounds(WindowRef window);
void SetBounds(WindowRef window, const Rect& content);
// For a window whose views paint every pixel of every update (a picture filling it): its draws
// go straight into the window's pixels, which they start from, instead of into a buffer cleared
// to the background.
void SetContentOpaque(WindowRef window, bool opaque);
// Minima below 16 become 16, maxima above 30000 become 30000.
void SetSizeLimits(WindowRef window, int32_t minimumWidth, int32_t minimumHeight,
                   int32_t maximumWidth, int32_t maximumHeight);
void GetSizeLimits(WindowRef window, int16_t& minimumWidth, int16_t& minimumHeight,
                   int16_t& maximumWidth, int16_t& maximumHeight);
// Where the placement would put the window (size kept), and whether that differs from now.
bool PositionWindow(WindowRef window, int placement, Rect& placed);
// Fills the frame, or goes back to the bounds from before; only resizable windows zoom.
void Zoom(WindowRef window);
bool IsZoomed(WindowRef window);

void InvalidateWindow(WindowRef window);
// rect is in client coordinates.
void InvalidateWindowRect(WindowRef window, const Rect& rect);
// Takes the area gathered since msg_Update was sent; false when no update is pending.
bool TakeUpdateRect(WindowRef window, Rect& area);
int16_t GetDepth(WindowRef window);

// A context for drawing area (client coordinates) into an off-screen buffer that EndDraw puts
// on the window in one copy (an opaque window's pixels themselves; nothing of them is presented
// before EndDraw). A hidden window or an inverted area gets the screen context, whose drawing
// shows nothing, and no draw begins.
GraphicsContext* BeginDraw(WindowRef window, const Rect& area);
void EndDraw(WindowRef window);
// Drops the draw without showing it; an opaque window keeps and shows what was drawn, having
// nothing else to show.
void AbortDraw(WindowRef window);
bool IsDrawing(WindowRef window);

// Inter-window drag and drop has no counterpart on this platform: availability answers
// false, queries 0, starting, tracking and adding flavours raise 1/4, the rest do nothing.
bool IsDragAvailable();
uint32_t CountDragItems(void* drag);
uint32_t GetDragItemReference(void* drag, uint32_t index);
uint32_t CountDragFlavours(void* drag, uint32_t item);
void* NewDrag();
void TrackDrag(void* drag);
void AddDragFlavour(void* drag, uint32_t item, uint32_t flavour, const void* data, uint32_t size);
void DisposeDrag(void* drag);
void ShowDragHilite(void* drag, const Rect& rect);
void HideDragHilite(void* drag);

} // namespace UWindow
