#pragma once

#include "framework/graphics/UControlLookIcons.h"

#include <cstdint>
#include <vector>

// Builds icon resources in the resource file's layout: 8-bit images with a colour table.
class IconFixture
{
public:
    struct Image
    {
        uint32_t width;
        uint32_t height;
        std::vector<uint8_t> pixels;          // width x height indices, rows of rowBytes
        std::vector<uint8_t> colourTable;     // 4 bytes per entry: red, green, blue, zero
        const uint8_t* transparent = nullptr; // 4 bytes, or none
        uint32_t rowBytes = 0;                // 0: the width rounded up to 4
        uint8_t depth = 8;
        uint32_t pixelsOffsetShift = 0; // moves the recorded pixel offset past the real one
    };

    void Add(Image image) { images.push_back(std::move(image)); }
    // A solid image: every pixel index 0 of a one-colour table.
    void AddSolid(uint32_t width, uint32_t height, uint8_t red = 0, uint8_t green = 0,
                  uint8_t blue = 0);

    std::vector<uint8_t> Bytes(int declaredCount = -1) const;

private:
    std::vector<Image> images;
};
