#pragma once

#include "tools/rezc/encoders/SourceText.h"

#include <cstdint>
#include <vector>

// Pixel-art sources: images written as rows of characters, each character standing for a colour
// of the file's colour key, or painted by a few drawing directives for pictures too large to
// write out by hand.
//
//   # comment                     (outside image rows only)
//   include palette.txt           key lines from another file, relative to this one
//   key . transparent             a character for the transparent colour
//   key # 000000                  a character for a colour, as RRGGBB
//   size 24 16                    an image: the next 16 lines are its rows, 24 characters each
//   drawing 400 400               an image painted by the directives that follow:
//     fill K                        every pixel
//     rect K LEFT TOP RIGHT BOTTOM  a rectangle (right and bottom exclusive)
//     hrules K FIRST LAST STEP      full-width lines at y = FIRST, FIRST + STEP, ... up to LAST
//     vrules K FIRST LAST STEP      full-height lines at x = FIRST, FIRST + STEP, ... up to LAST
//
// A key character may be defined once per file. Every pixel of a drawing must be painted.
namespace rezc {

struct ArtColour
{
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    bool operator==(const ArtColour&) const = default;
};

// One image as an 8-bit indexed picture, its colour table holding the colours it uses in the
// order their keys were declared.
struct ArtImage
{
    int line = 0; // where the image starts in its source
    int width = 0;
    int height = 0;
    std::vector<ArtColour> table;
    // The table entry that stands for "transparent", or -1. Its colour differs from every other
    // entry, so that matching the colour finds this index only.
    int transparentIndex = -1;
    std::vector<uint8_t> pixels; // width x height indices, top row first
};

std::vector<ArtImage> ReadPixelArt(const SourceText& source);

// The stored forms shared by icons and pictures: rows padded to a multiple of four bytes, which
// the plain pixel copy requires, and colour-table entries of red, green, blue and a zero byte.
uint32_t RowBytes(const ArtImage& image);
std::vector<uint8_t> PaddedPixels(const ArtImage& image);
std::vector<uint8_t> ColourTableEntries(const ArtImage& image);

} // namespace rezc
