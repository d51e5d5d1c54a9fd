#pragma once

#include "platform/raster/Painter.h"

#include <string>
#include <vector>

// A small white surface with a painter, and a text picture of it: '#' for pixels of the given
// colour, '.' for white, '?' for anything else; rows end with '\n'.
struct TestCanvas
{
    static constexpr uint32_t white = 0xFFFFFF;
    static constexpr uint32_t black = 0x000000;

    TestCanvas(int width, int height)
        : pixels(size_t(width) * size_t(height), white), surface{pixels.data(), width, height,
                                                                 width},
          painter(surface)
    {
    }

    std::string Picture(uint32_t ink = black) const
    {
        std::string text;
        for (int y = 0; y < surface.height; ++y) {
            for (int x = 0; x < surface.width; ++x) {
                uint32_t pixel = surface.Row(y)[x];
                text += pixel == ink ? '#' : pixel == white ? '.' : '?';
            }
            text += '\n';
        }
        return text;
    }

    int Count(uint32_t colour) const
    {
        int count = 0;
        for (uint32_t pixel : pixels)
            count += pixel == colour;
        return count;
    }

    uint32_t At(int x, int y) const { return surface.Row(y)[x]; }

    std::vector<uint32_t> pixels;
    platform::Surface surface;
    platform::Painter painter;
};
