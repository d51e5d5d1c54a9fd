#pragma once

#include <cstdint>

namespace platform {

// How glyphs are turned into pixels. Monochrome masks hold only 0 and 255, so text drawn with
// them adds no new colours to a picture and comes out the same on every copy of the program.
enum class GlyphRendering
{
    Greyscale,
    Monochrome,
};

// One rendered glyph: a coverage mask, one byte per pixel (0 nothing, 255 full), rows top to
// bottom. Its top-left pixel lies at (pen x + left, baseline - top).
struct GlyphMask
{
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    const uint8_t* coverage = nullptr;
};

} // namespace platform
