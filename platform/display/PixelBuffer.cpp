#include "platform/display/PixelBuffer.h"

#include <cwchar>

namespace platform {

void FillPixels(uint32_t* pixels, size_t count, uint32_t colour)
{
    // The C library's wide-character fill stores 32-bit units with vector instructions.
    static_assert(sizeof(wchar_t) == sizeof(uint32_t));
    std::wmemset(reinterpret_cast<wchar_t*>(pixels), wchar_t(colour), count);
}

} // namespace platform
