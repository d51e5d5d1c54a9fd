/*
 * Holds the frame's pixels in client memory and sends damaged areas of them to the X server.
 * Resize drops the old image, tries a shared memory segment and falls back to a vector of pixels,
 * then points the surface at whichever was made. Drawing goes through that surface, and Put copies
 * areas to a drawable by the matching request. Resize must run before anything is drawn, and a
 * surface copied earlier is invalid after it.
 */
#include "platform/display/X11FrameImage.h"

#include "platform/raster/PixelFill.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <new>

namespace platform {

namespace {

// An Xlib error handler receives no pointer of ours, so the result of the attach travels through
// this global.
bool g_attachFailed = false;

// Replaces the current handler during the attach only. Xlib's default handler would end the
// process, while this one lets CreateShared fall back.
int NoteAttachFailure(Display*, XErrorEvent*)
{
    g_attachFailed = true;
    return 0;
}

} // namespace

X11FrameImage::X11FrameImage(Display* display, Visual* visual, int depth, bool trySharedMemory)
    : m_display(display), m_visual(visual), m_depth(depth),
      m_trySharedMemory(trySharedMemory && XShmQueryExtension(display))
{
}

X11FrameImage::~X11FrameImage()
{
    Release();
}

void X11FrameImage::Release()
{
    if (!m_image)
        return;
    if (m_shared) {
        XShmDetach(m_display, &m_segment);
        // The server must have handled the detach before our own mapping and the image go away.
        XSync(m_display, False);
        shmdt(m_segment.shmaddr);
        m_segment = {};
    }
    // The pixels are ours (the segment or the vector), not Xlib's to free.
    m_image->data = nullptr;
    XDestroyImage(m_image);
    m_image = nullptr;
    m_plainPixels.clear();
    m_shared = false;
}

void X11FrameImage::Resize(int32_t width, int32_t height)
{
    // X images can't have an empty side, so a size of 0 by 0 becomes 1 by 1.
    width = std::max(width, 1);
    height = std::max(height, 1);
    Release();
    if (!(m_trySharedMemory && CreateShared(width, height)))
        CreatePlain(width, height);
    auto* pixels = reinterpret_cast<uint32_t*>(m_image->data);
    // The surface counts its stride in pixels: 4096 bytes per line make 1024.
    m_surface = {pixels, width, height, m_image->bytes_per_line / 4};
    for (int32_t y = 0; y < height; ++y)
        std::fill_n(m_surface.Row(y), width, 0u);
}

// Returns false with m_image still null, so that Resize can go on to CreatePlain. Each failure
// undoes the steps taken before it.
bool X11FrameImage::CreateShared(int32_t width, int32_t height)
{
    XImage* image = XShmCreateImage(m_display, m_visual, unsigned(m_depth), ZPixmap, nullptr,
                                    &m_segment, unsigned(width), unsigned(height));
    if (!image)
        return false;
    size_t bytes = size_t(image->bytes_per_line) * size_t(image->height);
    m_segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (m_segment.shmid < 0) {
        XDestroyImage(image);
        return false;
    }
    m_segment.shmaddr = static_cast<char*>(shmat(m_segment.shmid, nullptr, 0));
    if (m_segment.shmaddr == reinterpret_cast<char*>(-1)) {
        shmctl(m_segment.shmid, IPC_RMID, nullptr);
        XDestroyImage(image);
        return false;
    }
    m_segment.readOnly = False;
    image->data = m_segment.shmaddr;

    // A server on another machine accepts the extension but fails the attach.
    XSync(m_display, False);
    // The sync before this delivers errors of earlier requests to the old handler, so they aren't
    // mistaken for a failed attach. The one after XShmAttach brings its error in before the old
    // handler returns.
    g_attachFailed = false;
    auto previous = XSetErrorHandler(NoteAttachFailure);
    XShmAttach(m_display, &m_segment);
    XSync(m_display, False);
    XSetErrorHandler(previous);
    // Marked for removal now, the segment goes away by itself once both sides detach.
    shmctl(m_segment.shmid, IPC_RMID, nullptr);
    if (g_attachFailed) {
        shmdt(m_segment.shmaddr);
        m_segment = {};
        image->data = nullptr;
        XDestroyImage(image);
        // The attach would fail again at each resize, so shared memory is not tried any more.
        m_trySharedMemory = false;
        return false;
    }
    m_image = image;
    m_shared = true;
    return true;
}

void X11FrameImage::CreatePlain(int32_t width, int32_t height)
{
    m_plainPixels.assign(size_t(width) * size_t(height), 0);
    m_image = XCreateImage(m_display, m_visual, unsigned(m_depth), ZPixmap, 0,
                           reinterpret_cast<char*>(m_plainPixels.data()), unsigned(width),
                           unsigned(height), 32, width * 4);
    if (!m_image)
        throw std::bad_alloc();
    // Our pixels are in host order; Xlib converts when the server differs.
    const uint32_t probe = 1;
    // The first byte of the value 1 is 1 on a little-endian host and 0 on a big-endian one.
    // XInitImage must follow, since it picks the image's access functions by the byte order.
    m_image->byte_order = *reinterpret_cast<const uint8_t*>(&probe) ? LSBFirst : MSBFirst;
    if (!XInitImage(m_image))
        throw std::bad_alloc();
}

void X11FrameImage::Put(Drawable target, GC gc, std::span<const ScreenRect> areas)
{
    ScreenRect bounds{0, 0, m_surface.width, m_surface.height};
    for (const ScreenRect& area : areas) {
        // Source and target positions are the same, so clipping to the buffer once serves both.
        ScreenRect shown = area.Intersect(bounds);
        if (shown.IsEmpty())
            continue;
        if (m_shared)
            XShmPutImage(m_display, target, gc, m_image, shown.left, shown.top, shown.left,
                         shown.top, unsigned(shown.Width()), unsigned(shown.Height()), False);
        else
            XPutImage(m_display, target, gc, m_image, shown.left, shown.top, shown.left, shown.top,
                      unsigned(shown.Width()), unsigned(shown.Height()));
    }
    // The server reads shared pixels later; they must not change until it has.
    if (m_shared)
        XSync(m_display, False);
    else
        XFlush(m_display);
}

} // namespace platform
