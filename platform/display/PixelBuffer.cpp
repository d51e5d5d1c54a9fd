#include "platform/display/PixelBuffer.h"

#include "framework/data/SError.h"

#include <cwchar>
#include <new>

namespace platform {

std::vector<uint32_t> AllocatePixels(size_t count, uint32_t colour)
{
    try {
        return std::vector<uint32_t>(count, colour);
    } catch (const std::bad_alloc&) {
        RaiseOutOfMemory();
    }
}

void FillPixels(uint32_t* pixels, size_t count, uint32_t colour)
{
    // The C library's wide-character fill stores 32-bit units with vector instructions.
    static_assert(sizeof(wchar_t) == sizeof(uint32_t));
    std::wmemset(reinterpret_cast<wchar_t*>(pixels), wchar_t(colour), count);
}

void RaiseOutOfMemory()
{
    SError error;
    error.errorClass = ErrorClass::Memory;
    error.id = ErrorId::OutOfMemory;
    throw error;
}

} // namespace platform
