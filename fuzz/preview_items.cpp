// The resource previewer's decoders of "ICON" and "PIXM" items, then the enlargement and the
// background fill it applies. Input: a selector byte, then the item's bytes.
#include "tools/rezpreview/PreviewImage.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    std::vector<uint8_t> item(data + 1, data + size);
    try {
        PreviewImage image = data[0] % 2 ? DecodePixmap(item) : DecodeIcon(item);
        if (image.width <= 64 && image.height <= 64)
            image = Enlarge(image, 2);
        FillTransparent(image, 0x336699);
    } catch (const std::runtime_error&) {
        // Malformed items are refused with an error; that is the expected way out.
    }
    return 0;
}
