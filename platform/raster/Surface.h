#pragma once

#include <cstdint>

namespace platform {

// A 32-bit xRGB pixel surface in memory: 0x00RRGGBB per pixel, rows top to bottom.
// The surface does not own its pixels; whoever made it does.
struct Surface
{
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0; // pixels from one row to the next

    uint32_t* Row(int y) const { return pixels + y * stride; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

} // namespace platform
