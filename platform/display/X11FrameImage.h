#pragma once

#include "platform/display/ScreenRect.h"
#include "platform/raster/Surface.h"

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <span>
#include <vector>

namespace platform {

// The back buffer of the X11 frame and the way it reaches the server: an MIT-SHM image when
// the server shares memory with us, a plain XImage sent with XPutImage otherwise.
class X11FrameImage
{
public:
    X11FrameImage(Display* display, Visual* visual, int depth, bool trySharedMemory);
    ~X11FrameImage();
    X11FrameImage(const X11FrameImage&) = delete;
    X11FrameImage& operator=(const X11FrameImage&) = delete;

    // Makes a new, cleared buffer of this size (the old pixels are dropped).
    void Resize(int32_t width, int32_t height);
    Surface& Pixels() { return m_surface; }
    bool UsesSharedMemory() const { return m_shared; }
    void Put(Drawable target, GC gc, std::span<const ScreenRect> areas);

private:
    bool CreateShared(int32_t width, int32_t height);
    void CreatePlain(int32_t width, int32_t height);
    void Release();

    Display* m_display;
    Visual* m_visual;
    int m_depth;
    bool m_trySharedMemory;
    bool m_shared = false;
    XImage* m_image = nullptr;
    XShmSegmentInfo m_segment{};
    std::vector<uint32_t> m_plainPixels;
    Surface m_surface;
};

} // namespace platform
