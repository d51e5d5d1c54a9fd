#include "platform/raster/PixelFill.h"

#include <cstring>
#include <cwchar>

namespace platform {

namespace {

using Quad = uint32_t __attribute__((vector_size(16)));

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

int RunOfValueEnd(const uint32_t* row, int x, int end, uint32_t value)
{
    // Sixteen pixels a turn while they all match: four vector compares folded into one test.
    const Quad wanted = {value, value, value, value};
    while (x + 16 <= end) {
        Quad differs = {0, 0, 0, 0};
        for (int i = 0; i < 16; i += 4) {
            Quad pixels;
            std::memcpy(&pixels, row + x + i, sizeof pixels);
            differs |= pixels ^ wanted;
        }
        uint64_t halves[2];
        std::memcpy(halves, &differs, sizeof halves);
        if ((halves[0] | halves[1]) != 0)
            break;
        x += 16;
    }
    while (x < end && row[x] == value)
        ++x;
    return x;
}

} // namespace platform
