#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Sets count pixels to one colour with the C library's vectorised fill; a plain loop of 32-bit
// stores is several times slower.
void FillPixels(uint32_t* first, size_t count, uint32_t colour);

// The end of the run of pixels equal to value that starts at x, scanning no further than end.
int RunOfValueEnd(const uint32_t* row, int x, int end, uint32_t value);

} // namespace platform
