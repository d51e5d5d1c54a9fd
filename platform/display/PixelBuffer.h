#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Sets count pixels to one colour with the C library's vectorised fill; a plain loop of 32-bit
// stores is several times slower.
void FillPixels(uint32_t* pixels, size_t count, uint32_t colour);

} // namespace platform
