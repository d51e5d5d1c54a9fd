/*
 * Decodes a PNG held in memory into opaque pixels with libpng. ReadFromBuffer feeds libpng from a
 * Source cursor, the transforms set in DecodePng make rows arrive as 8-bit RGBA, and Composite
 * turns each of those pixels into one colour word. An error raised by libpng, by the callback or
 * by the layout check jumps back to setjmp and ends in an empty result.
 */
#include "platform/raster/PngReader.h"

#include <png.h>

#include <cstring>

namespace platform {

namespace {

struct Source
{
    const uint8_t* data;
    size_t length;
    size_t offset;
};

void ReadFromBuffer(png_structp png, png_bytep out, png_size_t count)
{
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    // The offset never passes length, so this subtraction cannot wrap, whereas offset + count
    // might. png_error does not return, so the copy below runs only when enough bytes remain.
    if (count > source->length - source->offset)
        png_error(png, "truncated");
    std::memcpy(out, source->data + source->offset, count);
    source->offset += count;
}

// Over white, as the board is.
uint32_t Composite(const png_byte* rgba)
{
    uint32_t alpha = rgba[3];
    uint32_t pixel = 0;
    for (int channel = 0; channel < 3; ++channel) {
        // Adding 127 rounds the division to the nearest value: black at alpha 128 gives (0 + 32385
        // + 127) / 255 = 127.
        uint32_t value = (rgba[channel] * alpha + 255 * (255 - alpha) + 127) / 255;
        pixel = pixel << 8 | value;
    }
    return pixel;
}

} // namespace

std::optional<DecodedPicture> DecodePng(const uint8_t* data, size_t length, int maximumSide)
{
    if (length < 8 || png_sig_cmp(data, 0, 8) != 0)
        return std::nullopt;
    Source source{data, length, 0};
    // Made before setjmp, so that a failure unwinding through them leaks nothing.
    DecodedPicture picture;
    std::vector<png_byte> row;
    std::vector<png_byte> whole;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Volatile because it changes after setjmp; an ordinary local would have an indeterminate
    // value after the jump back.
    volatile bool decoded = false;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &source, &ReadFromBuffer);
        // An oversized header fails in png_read_info, before the pixel buffers are sized from it.
        png_set_user_limits(png, png_uint_32(maximumSide), png_uint_32(maximumSide));
        png_read_info(png, info);
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
        int passes = png_set_interlace_handling(png);
        // Must follow the transform and interlace calls, so that the row size checked below
        // describes the converted rows.
        png_read_update_info(png, info);
        picture.width = int(png_get_image_width(png, info));
        picture.height = int(png_get_image_height(png, info));
        if (png_get_rowbytes(png, info) != size_t(picture.width) * 4)
            png_error(png, "unexpected layout");
        picture.pixels.assign(size_t(picture.width) * size_t(picture.height), 0);
        row.resize(size_t(picture.width) * 4);
        // Interlaced pictures need every row kept between passes.
        whole.resize(passes > 1 ? row.size() * size_t(picture.height) : 0);
        for (int pass = 0; pass < passes; ++pass) {
            for (int y = 0; y < picture.height; ++y) {
                png_bytep target = passes > 1 ? whole.data() + row.size() * size_t(y) : row.data();
                png_read_row(png, target, nullptr);
                if (pass + 1 < passes)
                    continue;
                // Reached only in the last pass, when the row has received its pixels from all the
                // passes.
                for (int x = 0; x < picture.width; ++x)
                    picture.pixels[size_t(y) * size_t(picture.width) + size_t(x)] =
                        Composite(target + 4 * x);
            }
        }
        decoded = true;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!decoded)
        return std::nullopt;
    return picture;
}

} // namespace platform
