// The decoders of pictures from outside: the picture description that announcements and
// download tickets carry, and the PNG taken from the clipboard. Input: one byte choosing the
// decoder (even: description, odd: PNG), then its bytes.
#include "collab/PictureDescription.h"
#include "platform/raster/PngReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 1 + 65535)
        return -1;
    const uint8_t* bytes = data + 1;
    auto length = uint32_t(size - 1);
    if (data[0] % 2 == 0) {
        PictureDescription description;
        uint32_t used = 0;
        if (PictureDescription::Decode(bytes, length, description, used) &&
            (used > length || description.ExpectedBytes() > PictureDescription::maximumBytes))
            __builtin_trap();
        return 0;
    }
    platform::DecodePng(bytes, length, 64);
    return 0;
}
