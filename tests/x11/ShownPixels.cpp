/*
 * Copies a window's picture from an X server into memory once, in the constructor, and closes the
 * connection again. The other methods work on that copy, so a later change on the screen needs a
 * new object to be seen.
 */
#include "tests/x11/ShownPixels.h"

#include "platform/raster/PngWriter.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <set>

ShownPixels::ShownPixels(const std::string& displayName, unsigned long window)
{
    Display* display = XOpenDisplay(displayName.c_str());
    if (!display)
        return;
    XWindowAttributes attributes{};
    XImage* image = nullptr;
    if (XGetWindowAttributes(display, window, &attributes))
        image = XGetImage(display, window, 0, 0, unsigned(attributes.width),
                          unsigned(attributes.height), AllPlanes, ZPixmap);
    // The size is set together with the pixels. If the display does not open or no image comes
    // back, both stay 0 and At answers Outside for every point.
    if (image) {
        m_width = attributes.width;
        m_height = attributes.height;
        m_pixels.resize(size_t(m_width) * size_t(m_height));
        // The mask clears the top byte, so no stored pixel can equal Outside, which is 0xFFFFFFFF.
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                m_pixels[size_t(y) * size_t(m_width) + size_t(x)] =
                    uint32_t(XGetPixel(image, x, y)) & 0xFFFFFF;
        XDestroyImage(image);
    }
    XCloseDisplay(display);
}

uint32_t ShownPixels::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return Outside;
    return m_pixels[size_t(y) * size_t(m_width) + size_t(x)];
}

size_t ShownPixels::DistinctColours() const
{
    return std::set<uint32_t>(m_pixels.begin(), m_pixels.end()).size();
}

bool ShownPixels::WritePng(const std::string& path) const
{
    // The writer only reads the surface.
    platform::Surface surface{const_cast<uint32_t*>(m_pixels.data()), m_width, m_height, m_width};
    return ::WritePng(surface, path);
}
