/*
 * Encodes a surface as an 8-bit RGB PNG with libpng, in memory first and from there to a file.
 * libpng hands its output to AppendToBuffer, which grows the result vector. A libpng error jumps
 * back to setjmp and yields an empty vector, which WritePng takes as failure before it opens the
 * file.
 */
#include "platform/raster/PngWriter.h"

#include <png.h>

#include <cstdio>

namespace {

void AppendToBuffer(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Passed because libpng would otherwise use its default flush, which treats the io pointer as a
// FILE.
void FlushNothing(png_structp)
{
}

} // namespace

std::vector<uint8_t> EncodePng(const platform::Surface& surface)
{
    std::vector<uint8_t> encoded;
    // Made before setjmp, so that a failure unwinding through it leaks nothing.
    std::vector<png_byte> row(size_t(surface.width) * 3);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    volatile bool written = false;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_set_write_fn(png, &encoded, &AppendToBuffer, &FlushNothing);
        png_set_IHDR(png, info, png_uint_32(surface.width), png_uint_32(surface.height), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < surface.height; ++y) {
            const uint32_t* pixels = surface.Row(y);
            for (int x = 0; x < surface.width; ++x) {
                // The casts keep the low eight bits, so 0x00123456 becomes the bytes 0x12, 0x34,
                // 0x56.
                row[3 * x] = png_byte(pixels[x] >> 16);
                row[3 * x + 1] = png_byte(pixels[x] >> 8);
                row[3 * x + 2] = png_byte(pixels[x]);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    // A failure part way through can leave the start of a PNG in the buffer.
    if (!written)
        encoded.clear();
    return encoded;
}

bool WritePng(const platform::Surface& surface, const std::string& path)
{
    std::vector<uint8_t> encoded = EncodePng(surface);
    if (encoded.empty())
        return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool complete = std::fwrite(encoded.data(), 1, encoded.size(), file) == encoded.size();
    // fclose comes first so that the file is closed even after a short write; its result counts
    // because buffered bytes may fail only then.
    return std::fclose(file) == 0 && complete;
}
