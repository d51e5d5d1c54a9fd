/*
 * Serialises collected images into one buffer: a 16-byte header, a 48-byte entry for each image,
 * then the colour tables and pixels back to back. Add and AddSolid only gather images; Bytes lays
 * them out and works out the offsets while it appends, so it can be called again after more images
 * are added.
 */
#include "tests/controllook/IconFixture.h"

#include <cstring>

namespace {

void PutBig32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = uint8_t(value >> (24 - 8 * i));
}

uint32_t RowBytesOf(const IconFixture::Image& image)
{
    // A rowBytes of 0 means width rounded up to 4: width 10 gives 12, width 16 stays 16.
    return image.rowBytes ? image.rowBytes : (image.width + 3) & ~3u;
}

} // namespace

void IconFixture::AddSolid(uint32_t width, uint32_t height, uint8_t red, uint8_t green,
                           uint8_t blue)
{
    Image image{width, height, {}, {red, green, blue, 0}};
    image.pixels.assign(size_t(RowBytesOf(image)) * height, 0);
    Add(std::move(image));
}

std::vector<uint8_t> IconFixture::Bytes(int declaredCount) const
{
    size_t count = images.size();
    std::vector<uint8_t> bytes(16 + 48 * count);
    // The declared count may differ from the entries written: with two images, 1000 is stored as
    // 0x03E8, yet two entries follow.
    uint16_t declared = declaredCount < 0 ? uint16_t(count) : uint16_t(declaredCount);
    bytes[14] = uint8_t(declared >> 8);
    bytes[15] = uint8_t(declared);
    std::vector<uint8_t> data;
    for (size_t i = 0; i < count; ++i) {
        const Image& image = images[i];
        size_t entry = 16 + 48 * i;
        PutBig32(bytes, entry + 0, image.width);
        PutBig32(bytes, entry + 4, image.height);
        PutBig32(bytes, entry + 8, RowBytesOf(image));
        // Offsets count from the end of the entries, so the first colour table is at 0.
        PutBig32(bytes, entry + 16, uint32_t(data.size()));
        data.insert(data.end(), image.colourTable.begin(), image.colourTable.end());
        PutBig32(bytes, entry + 20, uint32_t(data.size()) + image.pixelsOffsetShift);
        data.insert(data.end(), image.pixels.begin(), image.pixels.end());
        if (image.transparent) {
            std::memcpy(&bytes[entry + 28], image.transparent, 4);
            bytes[entry + 45] = 0x01;
        }
        uint16_t colours = uint16_t(image.colourTable.size() / 4);
        bytes[entry + 34] = uint8_t(colours >> 8);
        bytes[entry + 35] = uint8_t(colours);
        bytes[entry + 40] = image.depth;
    }
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}
