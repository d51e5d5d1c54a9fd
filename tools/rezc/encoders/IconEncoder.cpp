#include "tools/rezc/encoders/ByteWriter.h"
#include "tools/rezc/encoders/PixelArt.h"

// An "ICON" item, all numbers big-endian:
//   header, 16 bytes: bytes 14-15 the number of images, the rest zero
//   one 48-byte entry per image:
//     0-3 width, 4-7 height, 8-11 row bytes, 16-19 colour table offset, 20-23 pixel offset,
//     28-31 transparent colour (red, green, blue, 0), 34-35 colour count, 40 depth (8),
//     45 flags (bit 0: the transparent colour applies); every other byte zero
//   data area: for each image its colour table (4 bytes an entry) and then its pixels, one byte
//   each, top row first, rows padded to a multiple of four bytes. Offsets count from the start
//   of the data area.
// Images are listed in source order; the icon drawing picks the one closest to the space given.
namespace rezc {

namespace {

constexpr size_t headerSize = 16;
constexpr uint8_t flag_Transparent = 0x01;

} // namespace

Bytes EncodeIcon(const std::string& sourcePath)
{
    SourceText source(sourcePath);
    std::vector<ArtImage> images = ReadPixelArt(source);
    if (images.size() > 0xFFFF)
        source.Fail(images.back().line, "an icon holds at most 65535 images");

    ByteWriter data;
    ByteWriter icon;
    icon.AppendZeros(headerSize - 2);
    icon.Append16(static_cast<uint16_t>(images.size()));
    for (const ArtImage& image : images) {
        std::vector<uint8_t> table = ColourTableEntries(image);
        uint32_t tableOffset = static_cast<uint32_t>(data.Size());
        data.AppendBytes(table);
        uint32_t pixelOffset = static_cast<uint32_t>(data.Size());
        data.AppendBytes(PaddedPixels(image));

        bool transparent = image.transparentIndex >= 0;
        icon.Append32(static_cast<uint32_t>(image.width));
        icon.Append32(static_cast<uint32_t>(image.height));
        icon.Append32(RowBytes(image));
        icon.AppendZeros(4);
        icon.Append32(tableOffset);
        icon.Append32(pixelOffset);
        icon.AppendZeros(4);
        if (transparent)
            icon.AppendBytes({table.begin() + 4 * image.transparentIndex,
                              table.begin() + 4 * image.transparentIndex + 4});
        else
            icon.AppendZeros(4);
        icon.AppendZeros(2);
        icon.Append16(static_cast<uint16_t>(image.table.size()));
        icon.AppendZeros(4);
        icon.Append8(8);
        icon.AppendZeros(4);
        icon.Append8(transparent ? flag_Transparent : 0);
        icon.AppendZeros(2);
    }
    icon.AppendBytes(data.Take());
    return icon.Take();
}

} // namespace rezc
