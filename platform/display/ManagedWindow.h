#pragma once

#include "platform/display/FrameGeometry.h"
#include "platform/display/ScreenRect.h"
#include "platform/display/SystemColours.h"
#include "platform/raster/Surface.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class WindowListener;
class WindowManager;

// How a window is made.
struct WindowStyle
{
    WindowKind kind = WindowKind::Document;
    bool resizable = false;
    // What the client surface shows where nothing has been drawn yet.
    uint32_t clientBackground = SystemColour::Menu;
};

enum class StackPosition : uint8_t
{
    Top,
    Bottom,
};

// One framework window inside the frame: a frame drawn by the window manager around a client
// area whose pixels live in the window's own surface. While nothing covers the window, the
// manager lets that surface lie in the frame itself, so what is drawn needs no copying to be
// shown. Made and destroyed by the WindowManager; created hidden, with an empty title.
class ManagedWindow
{
public:
    uint32_t Id() const { return m_id; }
    WindowKind Kind() const { return m_kind; }
    const FrameLayout& Layout() const { return m_layout; }
    FrameMargins Margins() const { return m_layout.Margins(); }
    bool IsResizable() const { return m_layout.resizable; }

    void SetListener(WindowListener* listener) { m_listener = listener; }
    WindowListener* Listener() const { return m_listener; }

    // The title, in ISO-8859-1.
    void SetTitle(std::string_view title);
    const std::string& Title() const { return m_title; }

    // Showing puts the window on top of the others (and makes it active) or at the bottom;
    // pop-up windows always stay above every other kind and never become active.
    void Show(StackPosition position = StackPosition::Top);
    void Hide();
    bool IsVisible() const { return m_visible; }
    bool IsActive() const;
    // Raises the window to the top and activates it.
    void BringToFront();

    // The content (client) area in frame coordinates, and the whole window around it.
    const ScreenRect& ContentBounds() const { return m_content; }
    ScreenRect OuterBounds() const { return Margins().Grow(m_content); }
    void SetContentBounds(const ScreenRect& content);
    void SetSizeLimits(const SizeLimits& limits) { m_limits = limits; }
    const SizeLimits& Limits() const { return m_limits; }

    // The client area's pixels, (0, 0) at the content's top-left; a change of the content size
    // replaces the surface (what fits is kept), and so may any composition, which moves it into
    // or out of the frame: take it again after either. After drawing into it, say which part
    // changed with ClientChanged; CopyToClient does both.
    Surface& ClientSurface() { return m_surface; }
    void ClientChanged(const ScreenRect& area);
    void CopyToClient(const Surface& source, int32_t x, int32_t y);
    // Takes pixels covering the whole client area, row after row, as its new content and hands
    // the old ones back for reuse: CopyToClient of all of them without the copy. False, with
    // nothing exchanged, when their number does not match the client area or the surface lies
    // in the frame.
    bool ExchangeClientPixels(std::vector<uint32_t>& pixels);

    // Asks for a WindowPaint of this client area (client coordinates), or of all of it.
    void Invalidate(const ScreenRect& area);
    void InvalidateAll();

    ManagedWindow(const ManagedWindow&) = delete;
    ManagedWindow& operator=(const ManagedWindow&) = delete;
    ~ManagedWindow();

private:
    friend class WindowManager;
    ManagedWindow(WindowManager& manager, uint32_t id, const WindowStyle& style,
                  const ScreenRect& content);
    void ResizeSurface(int32_t width, int32_t height);
    // The surface moves into the frame at the content's place, taking its pixels along, or back
    // into the window's own buffer.
    bool IsInFrame() const { return m_inFrame; }
    bool IsInFrameAt(const ScreenRect& place) const { return m_inFrame && m_framePlace == place; }
    void MoveIntoFrame(Surface& frame);
    void MoveOutOfFrame();
    ScreenRect ClientRect() const { return {0, 0, m_surface.width, m_surface.height}; }

    WindowManager& m_manager;
    uint32_t m_id;
    WindowKind m_kind;
    FrameLayout m_layout;
    uint32_t m_background;
    std::string m_title;
    ScreenRect m_content;
    SizeLimits m_limits;
    bool m_visible = false;
    WindowListener* m_listener = nullptr;
    std::vector<uint32_t> m_pixels;
    Surface m_surface;
    bool m_inFrame = false;
    ScreenRect m_framePlace; // where in the frame the surface lies, while it does
    ScreenRect m_invalid;
    bool m_paintPosted = false;
    bool m_boundsNoticePosted = false;
};

} // namespace platform
