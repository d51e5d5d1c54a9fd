// The program's readers of the data file's items: pictures ("PIXM", read and drawn), alert
// templates ("MSGB"), message tables ("EMSG", looked up) and icons ("ICON", drawn at two
// sizes). Input: a selector byte, then the item's bytes; message tables begin with the
// 32-bit id to look up.
#include "framework/data/ErrorText.h"
#include "framework/data/SError.h"
#include "framework/dialogs/AlertTemplate.h"
#include "framework/graphics/UControlLookIconDrawing.h"
#include "framework/graphics/UGraphicsImage.h"
#include "framework/views/PictureData.h"

namespace {

void ReadPicture(GraphicsContext* image, const uint8_t* bytes, size_t size)
{
    std::optional<PixMap> picture = PictureFromResource(bytes, size);
    if (picture)
        UGraphics::CopyPixels(image, {0, 0}, &*picture, {0, 0}, int32_t(picture->width),
                              picture->height);
}

void LookUp(const uint8_t* bytes, size_t size)
{
    if (size < 4)
        return;
    auto id =
        int32_t(uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | bytes[2] << 8 | bytes[3]);
    char text[256];
    LookUpErrorMessage(bytes + 4, uint32_t(size - 4), id, text, sizeof text);
}

void DrawIcon(GraphicsContext* image, const uint8_t* bytes, size_t size)
{
    IconResource icon{bytes, size};
    UGraphics::DrawIconImage(icon, 0, image, {0, 0, 16, 16}, 0);
    UGraphics::DrawIconImage(icon, 0, image, {4, 4, 36, 36}, 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    static GraphicsContext* image = UGraphics::NewImage(64, 64);
    const uint8_t* bytes = data + 1;
    size_t length = size - 1;
    try {
        switch (data[0] % 4) {
        case 0:
            ReadPicture(image, bytes, length);
            break;
        case 1:
            ReadAlertTemplate(bytes, length);
            break;
        case 2:
            LookUp(bytes, length);
            break;
        default:
            DrawIcon(image, bytes, length);
            break;
        }
    } catch (const SError&) {
        // Malformed items are refused with an error; that is the expected way out.
    }
    return 0;
}
