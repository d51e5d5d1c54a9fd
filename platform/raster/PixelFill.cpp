#include "platform/raster/PixelFill.h"

#include <cstring>
#include <cwchar>

namespace platform {

namespace {

using Oct = uint32_t __attribute__((vector_size(32)));

} // namespace

void FillPixels(uint32_t* first, size_t count, uint32_t colour)
{
    // A pen's rows are a few pixels wide: stored directly, without the call.
    if (count < 8) {
        for (size_t i = 0; i < count; ++i)
            first[i] = colour;
        return;
    }
    // The C library's wide-character fill stores 32-bit units with vector instructions.
    static_assert(sizeof(wchar_t) == sizeof(uint32_t));
    std::wmemset(reinterpret_cast<wchar_t*>(first), wchar_t(colour), count);
}

// Built for AVX2 as well as the baseline, the better one chosen when the program loads: the
// same answer either way, twice the pixels a compare where the processor has it.
__attribute__((target_clones("avx2", "default"))) int RunOfValueEnd(const uint32_t* row, int x,
                                                                    int end, uint32_t value)
{
    // Sixty-four pixels a turn while they all match: eight vector compares folded into one test.
    const Oct wanted = {value, value, value, value, value, value, value, value};
    while (x + 64 <= end) {
        Oct differs = {0, 0, 0, 0, 0, 0, 0, 0};
        for (int i = 0; i < 64; i += 8) {
            Oct pixels;
            std::memcpy(&pixels, row + x + i, sizeof pixels);
            differs |= pixels ^ wanted;
        }
        uint64_t quarters[4];
        std::memcpy(quarters, &differs, sizeof quarters);
        if ((quarters[0] | quarters[1] | quarters[2] | quarters[3]) != 0)
            break;
        x += 64;
    }
    while (x < end && row[x] == value)
        ++x;
    return x;
}

} // namespace platform
