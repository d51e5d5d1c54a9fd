#include "tools/rezc/encoders/ByteWriter.h"
#include "tools/rezc/encoders/PixelArt.h"

// A "PIXM" picture, laid out so that it maps field by field onto the pixel map record that the
// image copy takes. All numbers are 32-bit big-endian:
//   0 width, 4 height, 8 depth (always 8), 12 row bytes (a multiple of 4), 16 colour count,
//   20 the colour table, colour count entries of red, green, blue and a zero byte,
//   then the pixels, one byte each, top row first, row bytes apart.
// Pictures are copied without transparency, so their sources may not use a transparent key.
namespace rezc {

Bytes EncodePixmap(const std::string& sourcePath)
{
    SourceText source(sourcePath);
    std::vector<ArtImage> images = ReadPixelArt(source);
    if (images.size() != 1)
        source.Fail(images[1].line, "a picture holds exactly one image");
    const ArtImage& image = images.front();
    if (image.transparentIndex >= 0)
        source.Fail(image.line, "pictures are drawn without transparency; every pixel needs a "
                                "colour");

    ByteWriter picture;
    picture.Append32(static_cast<uint32_t>(image.width));
    picture.Append32(static_cast<uint32_t>(image.height));
    picture.Append32(8);
    picture.Append32(RowBytes(image));
    picture.Append32(static_cast<uint32_t>(image.table.size()));
    picture.AppendBytes(ColourTableEntries(image));
    picture.AppendBytes(PaddedPixels(image));
    return picture.Take();
}

} // namespace rezc
