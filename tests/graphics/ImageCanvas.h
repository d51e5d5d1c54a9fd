/*
 * Gives the graphics tests an image to draw into and ways to read its pixels back as text, single
 * values or counts. It converts to the context pointer, so a canvas can be passed straight to the
 * UGraphics functions, while reading goes directly to the surface and ignores origin and clip.
 */
#pragma once

#include "framework/graphics/UGraphics.h"
#include "framework/graphics/UGraphicsImage.h"
#include "platform/raster/Painter.h"

#include <string>

// A white off-screen image with a text picture of it: '#' for pixels of the given colour, '.'
// for white and '?' for anything else, rows ending in '\n'.
class ImageCanvas
{
public:
    ImageCanvas(int32_t width, int32_t height) : image(UGraphics::NewImage(width, height)) {}
    ~ImageCanvas() { UGraphics::DisposeImage(image); }
    // The destructor disposes of the image, so a copy would dispose of it a second time.
    ImageCanvas(const ImageCanvas&) = delete;
    ImageCanvas& operator=(const ImageCanvas&) = delete;

    GraphicsContext* operator->() const { return image; }
    operator GraphicsContext*() const { return image; }

    // Device coordinates without a range check; both must lie inside the surface.
    uint32_t At(int x, int y) const { return Surface().Row(y)[x]; }

    std::string Picture(uint32_t ink = 0x000000) const
    {
        std::string text;
        for (int y = 0; y < Surface().height; ++y) {
            for (int x = 0; x < Surface().width; ++x) {
                uint32_t pixel = At(x, y);
                // The ink is tested first, so asking for white ink shows white as '#'.
                text += pixel == ink ? '#' : pixel == 0xFFFFFF ? '.' : '?';
            }
            text += '\n';
        }
        return text;
    }

    int Count(uint32_t colour) const
    {
        int count = 0;
        for (int y = 0; y < Surface().height; ++y)
            for (int x = 0; x < Surface().width; ++x)
                count += At(x, y) == colour;
        return count;
    }

    const platform::Surface& Surface() const { return image->device->Target(); }

private:
    GraphicsContext* image;
};
