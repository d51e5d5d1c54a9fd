/*
 * Manages the program's windows, each a UWindowRecord paired with a native window of the window
 * manager. Callers hold the record's pointer as their handle from NewWindow until DisposeWindow.
 * Most calls pass it through Checked, then read the record or forward to the native window,
 * converting between Rect and ScreenRect on the way. Messages go to the one handler that
 * SetHandler stores in the record.
 */
#include "framework/window/UWindow.h"

#include "framework/data/SError.h"
#include "framework/window/UWindowRecord.h"
#include "platform/display/SystemColours.h"
#include "platform/display/WindowManager.h"

#include <algorithm>
#include <cstdint>

namespace UWindow {

// The dereference relies on ThrowMissingObject not returning.
UWindowRecord& Checked(WindowRef window)
{
    if (!window)
        ThrowMissingObject();
    return *window;
}

Rect ToRect(const platform::ScreenRect& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

platform::ScreenRect ToScreenRect(const Rect& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

Rect GetFrameClientArea()
{
    return ToRect(TheWindowManager().DesktopBounds());
}

WindowRef NewWindow(const Rect& content, uint16_t kind, uint16_t flags, uint16_t value)
{
    platform::WindowManager& manager = TheWindowManager();
    // The unique_ptr frees the record if creating the native window throws. Releasing it at the
    // end leaves its address unchanged, so the listener pointer stays valid, and the caller then
    // owns the record.
    auto record = std::make_unique<UWindowRecord>();
    record->kind = kind;
    record->flags = flags;
    record->value = value;
    platform::WindowStyle style;
    style.kind = platform::WindowKindFromNumber(kind);
    style.resizable = flags & windowFlag_Resizable;
    style.clientBackground = (flags & windowFlag_WhiteBackground) ? platform::SystemColour::Window
                                                                  : platform::SystemColour::Menu;
    record->native = manager.CreateWindow(style, ToScreenRect(content));
    record->native->SetListener(record.get());
    return record.release();
}

void DisposeWindow(WindowRef window)
{
    if (!window)
        return;
    // The draw is released while the native window still exists, and the record is deleted last
    // because it is that window's listener.
    window->ReleaseDraw();
    TheWindowManager().DestroyWindow(window->native);
    delete window;
}

void SetOwner(WindowRef window, void* owner)
{
    Checked(window).owner = owner;
}

void* GetOwner(WindowRef window)
{
    return Checked(window).owner;
}

uint16_t GetFlags(WindowRef window)
{
    return Checked(window).flags;
}

uint16_t GetValue(WindowRef window)
{
    return Checked(window).value;
}

uint16_t GetKind(WindowRef window)
{
    return Checked(window).kind;
}

void SetHandler(WindowRef window, MessageProc proc, void* context)
{
    UWindowRecord& record = Checked(window);
    // Queued messages carry the old handler and context, so they must go before either is
    // replaced. Passing the window as object spares messages for other windows that share both.
    if (record.proc && UApplication::HasQueuedMessages())
        UApplication::FlushMessages(record.proc, record.context, window);
    record.proc = proc;
    record.context = context;
}

void PostToWindow(WindowRef window, uint32_t type, const void* data, uint32_t size,
                  int16_t priority)
{
    UWindowRecord& record = Checked(window);
    if (record.proc)
        UApplication::PostMessage(type, data, size, priority, record.proc, record.context, window);
}

void SetTitle(WindowRef window, const uint8_t* countedTitle)
{
    UWindowRecord& record = Checked(window);
    if (!countedTitle)
        ThrowMissingObject();
    // The first byte is the length, so a title has at most 255 bytes and needs no closing zero: 3,
    // 'A', 'b', 'c' gives "Abc".
    record.native->SetTitle(
        std::string_view(reinterpret_cast<const char*>(countedTitle + 1), countedTitle[0]));
}

void SetVisibility(WindowRef window, int state)
{
    UWindowRecord& record = Checked(window);
    bool wasVisible = record.native->IsVisible();
    switch (state) {
    case windowVisibility_Hidden:
        record.native->Hide();
        break;
    case windowVisibility_ShowAtBottom:
        record.native->Show(platform::StackPosition::Bottom);
        break;
    // Any state other than 0 and 2 shows the window on top.
    default:
        record.native->Show(platform::StackPosition::Top);
        break;
    }
    // Showing a visible window again may restack it but sends no message.
    if (record.native->IsVisible() != wasVisible)
        record.Send(msg_VisibilityChanged, nullptr, 0, 0);
}

bool IsVisible(WindowRef window)
{
    return Checked(window).native->IsVisible();
}

int GetState(WindowRef window)
{
    // These answers are not SetVisibility states: 1 means hidden here but show on top there, so an
    // answer must not be passed back as a state.
    return IsVisible(window) ? windowState_Visible : windowState_Hidden;
}

void BringToFront(WindowRef window)
{
    UWindowRecord& record = Checked(window);
    auto windows = TheWindowManager().WindowsFrontToBack();
    // A window already in front is still raised when it is not active.
    if (windows.empty() || windows.front() != record.native || !record.native->IsActive())
        record.native->BringToFront();
}

Rect GetBounds(WindowRef window)
{
    return ToRect(Checked(window).native->ContentBounds());
}

void SetBounds(WindowRef window, const Rect& content)
{
    Checked(window).native->SetContentBounds(ToScreenRect(content));
}

void SetSizeLimits(WindowRef window, int32_t minimumWidth, int32_t minimumHeight,
                   int32_t maximumWidth, int32_t maximumHeight)
{
    UWindowRecord& record = Checked(window);
    // Any other limit is kept as given, held only to what its 16-bit field can store.
    auto minimum = [](int32_t value) { return int16_t(std::clamp<int32_t>(value, 16, INT16_MAX)); };
    // Clamping comes before the narrowing cast, which would turn 40000 into -25536; here it
    // becomes 30000.
    auto maximum = [](int32_t value) {
        return int16_t(std::clamp<int32_t>(value, INT16_MIN, 30000));
    };
    record.minimumWidth = minimum(minimumWidth);
    record.minimumHeight = minimum(minimumHeight);
    record.maximumWidth = maximum(maximumWidth);
    record.maximumHeight = maximum(maximumHeight);
    record.native->SetSizeLimits(
        {record.minimumWidth, record.minimumHeight, record.maximumWidth, record.maximumHeight});
}

void GetSizeLimits(WindowRef window, int16_t& minimumWidth, int16_t& minimumHeight,
                   int16_t& maximumWidth, int16_t& maximumHeight)
{
    UWindowRecord& record = Checked(window);
    minimumWidth = record.minimumWidth;
    minimumHeight = record.minimumHeight;
    maximumWidth = record.maximumWidth;
    maximumHeight = record.maximumHeight;
}

// Only computes the place; the window stays where it is until the caller passes placed to
// SetBounds. An unknown placement gives the present bounds and false.
bool PositionWindow(WindowRef window, int placement, Rect& placed)
{
    UWindowRecord& record = Checked(window);
    Rect bounds = GetBounds(window);
    Rect parent = GetFrameClientArea();
    int32_t width = bounds.right - bounds.left;
    int32_t height = bounds.bottom - bounds.top;
    int32_t topMargin = record.native->Margins().top;
    int32_t left = bounds.left;
    int32_t top = bounds.top;
    // In a parent from 0 to 800, a width of 300 gives (800 - 300) / 2 = 250.
    int32_t centredLeft = (parent.left + parent.right - width) / 2;
    int32_t centredTop = (parent.top + parent.bottom - height) / 2;
    switch (placement) {
    case Placement::Centred:
        left = centredLeft;
        top = centredTop;
        break;
    case Placement::CentredHorizontally:
        left = centredLeft;
        break;
    case Placement::CentredVertically:
        top = centredTop;
        break;
    case Placement::CentredOneThirdDown:
        left = centredLeft;
        // A third of the free height goes above the content: with a parent from 0 to 600 and a
        // height of 300, top is 100.
        top = (parent.top + parent.bottom - height) / 3;
        break;
    case Placement::TopLeft:
        left = parent.left + 10;
        // Bounds describe the content only, so the native top margin is added to keep what lies
        // above it inside the parent: a margin of 20 puts the content at 30.
        top = parent.top + topMargin + 10;
        break;
    case Placement::TopRight:
        left = parent.right - 10 - width;
        top = parent.top + topMargin + 10;
        break;
    case Placement::BottomLeft:
        left = parent.left + 10;
        top = parent.bottom - 10 - height;
        break;
    case Placement::BottomRight:
        left = parent.right - 10 - width;
        top = parent.bottom - 10 - height;
        break;
    default:
        break;
    }
    placed = {left, top, left + width, top + height};
    return !(placed == bounds);
}

void Zoom(WindowRef window)
{
    UWindowRecord& record = Checked(window);
    if (!(record.flags & windowFlag_Resizable))
        return;
    Rect filled = ToRect(record.native->Margins().Shrink(TheWindowManager().DesktopBounds()));
    Rect bounds = GetBounds(window);
    // savedBounds is written only when zooming from the unzoomed state. If a zoomed window has
    // since been moved or the desktop has changed size, it fills the frame again and keeps the
    // older bounds; only a window that still fills the frame goes back to them.
    if (!record.zoomed) {
        record.savedBounds = bounds;
        SetBounds(window, filled);
        record.zoomed = true;
    } else if (!(bounds == filled)) {
        SetBounds(window, filled);
    } else {
        SetBounds(window, record.savedBounds);
        record.zoomed = false;
    }
}

bool IsZoomed(WindowRef window)
{
    return Checked(window).zoomed;
}

void InvalidateWindow(WindowRef window)
{
    Checked(window).native->InvalidateAll();
}

void InvalidateWindowRect(WindowRef window, const Rect& rect)
{
    Checked(window).native->Invalidate(ToScreenRect(rect));
}

bool TakeUpdateRect(WindowRef window, Rect& area)
{
    // A missing window answers false here instead of raising, and area is left untouched. Taking
    // the area clears it, so a second call answers false until another update is pending.
    if (!window || !window->updatePending)
        return false;
    window->updatePending = false;
    area = window->pendingUpdate;
    window->pendingUpdate = {};
    return true;
}

int16_t GetDepth(WindowRef window)
{
    // The depth is 8 for every window; the check only makes a missing one raise.
    Checked(window);
    return 8;
}

} // namespace UWindow
