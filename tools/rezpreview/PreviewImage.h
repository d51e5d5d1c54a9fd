#pragma once

#include <cstdint>
#include <vector>

// A picture to preview: 8-bit red, green, blue and alpha per pixel, top row first.
struct PreviewImage
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// Both decoders treat their input as untrusted: every size and offset is checked against the
// item, and a malformed item raises std::runtime_error saying what is wrong.

// Every image of an "ICON" item side by side, top-aligned, two transparent pixels apart. A pixel
// whose index is the transparent colour's is fully transparent (when the icon says the colour
// applies); an index beyond the colour table is black, as the pixel copy draws it.
PreviewImage DecodeIcon(const std::vector<uint8_t>& item);

// A "PIXM" picture, opaque.
PreviewImage DecodePixmap(const std::vector<uint8_t>& item);

// Every pixel becomes a scale x scale square.
PreviewImage Enlarge(const PreviewImage& image, int scale);

// Transparent pixels take the colour (0xRRGGBB), as on a window of that colour.
void FillTransparent(PreviewImage& image, uint32_t colour);
