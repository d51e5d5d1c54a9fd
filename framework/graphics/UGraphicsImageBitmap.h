/*
 * Backs an off-screen image with one block of 32-bit pixels that a surface describes and a painter
 * draws on.
 */
#pragma once

// Inside the graphics module: the pixels behind an off-screen image.

#include "platform/raster/Painter.h"
#include "platform/raster/Surface.h"

#include <cstdint>
#include <vector>

struct ImageBitmap
{
    ImageBitmap(int width, int height)
        : pixels(size_t(width) * size_t(height), 0x00FFFFFF), surface{pixels.data(), width, height,
                                                                      width},
          painter(surface)
    {
    }

    // Must come before surface and painter, which are built from it in this order.
    std::vector<uint32_t> pixels;
    platform::Surface surface;
    platform::Painter painter;
};
