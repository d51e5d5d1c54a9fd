#pragma once

#include "framework/graphics/UGraphicsImage.h"

#include <cstddef>
#include <cstdint>
#include <optional>

// A "PIXM" picture as the resource file holds it, all numbers 32-bit big-endian: width,
// height, depth, row bytes, colour count, the colour table (red, green, blue and a zero byte
// per entry), then the pixels, top row first. The pixel map points into the bytes, which stay
// the caller's; none when the bytes do not hold a whole, drawable picture.
std::optional<PixMap> PictureFromResource(const uint8_t* bytes, size_t size);
