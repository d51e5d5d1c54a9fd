#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// A decoded picture: 0x00RRGGBB per pixel, rows top to bottom with nothing between.
struct DecodedPicture
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// Decodes a PNG of any colour type and bit depth; transparency is laid over white. Nothing for
// data that is no PNG, is damaged, or has a side longer than maximumSide.
std::optional<DecodedPicture> DecodePng(const uint8_t* data, size_t length, int maximumSide);

} // namespace platform
