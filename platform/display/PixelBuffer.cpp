#include "platform/display/PixelBuffer.h"

#include "framework/data/SError.h"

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

void RaiseOutOfMemory()
{
    SError error;
    error.errorClass = ErrorClass::Memory;
    error.id = ErrorId::OutOfMemory;
    throw error;
}

} // namespace platform
