#pragma once

#include <cstdint>

namespace platform {

// An 8-bit coverage mask such as a rendered glyph: 0 leaves a pixel alone, 255 covers it.
struct CoverageMask
{
    const uint8_t* coverage = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0; // bytes from one row to the next
};

enum class MaskRendering
{
    Blend,     // partial coverage mixes colour and destination (interface text)
    Threshold, // coverage of 128 or more paints the colour, less leaves the pixel (whiteboard text)
};

} // namespace platform
