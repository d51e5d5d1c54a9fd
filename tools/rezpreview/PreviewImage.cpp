/*
 * Decodes icon and picture items into RGBA images, and enlarges them or fills their clear pixels.
 * Each decoder translates its own header into the same IndexedImage description and passes it to
 * Check before Decode, which relies on those bounds when it indexes the item. An icon's images are
 * then laid side by side on one sheet. Clear pixels are four zero bytes, and the fill recognises
 * them by their zero alpha.
 */
#include "tools/rezpreview/PreviewImage.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace {

using Bytes = std::vector<uint8_t>;

// Reads big-endian and does not test bounds; callers must know that four bytes lie at the offset.
uint32_t Read32(const Bytes& bytes, uint64_t at)
{
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 |
           uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

uint16_t Read16(const Bytes& bytes, uint64_t at)
{
    return static_cast<uint16_t>(bytes[at] << 8 | bytes[at + 1]);
}

// One 8-bit indexed image lying somewhere in an item.
struct IndexedImage
{
    uint64_t width = 0;
    uint64_t height = 0;
    uint64_t rowBytes = 0;
    uint64_t colourCount = 0;
    uint64_t tableAt = 0; // absolute offsets in the item
    uint64_t pixelsAt = 0;
    bool transparent = false;
    std::array<uint8_t, 4> transparentColour{};
};

[[noreturn]] void Malformed(const std::string& what)
{
    throw std::runtime_error("malformed item: " + what);
}

// Also limits the output size: rows are at least as wide as the image, so width x height cannot
// exceed the item size, and the RGBA result is at most four times as large as the item.
void Check(const Bytes& item, const IndexedImage& image, const std::string& name)
{
    if (image.width == 0 || image.height == 0)
        Malformed(name + " is empty");
    // Bounding these first keeps the products below from overflowing.
    if (image.rowBytes > item.size() || image.height > item.size())
        Malformed(name + "'s pixels run past the end of the item");
    if (image.rowBytes < image.width)
        Malformed(name + " has rows shorter than its width");
    if (image.colourCount == 0 || image.colourCount > 256)
        Malformed(name + " has " + std::to_string(image.colourCount) + " colours");
    if (image.tableAt + 4 * image.colourCount > item.size())
        Malformed(name + "'s colour table runs past the end of the item");
    // The last row needs only its width, not its padding: 3 rows of 25 pixels, 28 bytes apart,
    // need 28 * 2 + 25 = 81 bytes.
    if (image.pixelsAt + image.rowBytes * (image.height - 1) + image.width > item.size())
        Malformed(name + "'s pixels run past the end of the item");
}

PreviewImage Decode(const Bytes& item, const IndexedImage& image)
{
    // The first table entry equal to the transparent colour is the transparent index.
    int transparentIndex = -1;
    for (uint64_t entry = 0; image.transparent && entry < image.colourCount; ++entry) {
        // All four bytes of the entry are compared, including the one after blue. If no entry
        // matches, the index stays -1, which no pixel byte can equal, and the image is fully
        // opaque.
        if (std::equal(image.transparentColour.begin(), image.transparentColour.end(),
                       item.begin() + static_cast<ptrdiff_t>(image.tableAt + 4 * entry))) {
            transparentIndex = static_cast<int>(entry);
            break;
        }
    }
    PreviewImage decoded;
    decoded.width = static_cast<int>(image.width);
    decoded.height = static_cast<int>(image.height);
    // resize fills with zeros, and the loop relies on that for clear pixels and for the black of
    // indices beyond the table.
    decoded.rgba.resize(image.width * image.height * 4);
    uint8_t* out = decoded.rgba.data();
    for (uint64_t y = 0; y < image.height; ++y) {
        for (uint64_t x = 0; x < image.width; ++x, out += 4) {
            uint8_t index = item[image.pixelsAt + y * image.rowBytes + x];
            if (index == transparentIndex)
                continue; // stays 0, 0, 0, 0
            out[3] = 255;
            if (index >= image.colourCount)
                continue; // black
            const uint8_t* entry = &item[image.tableAt + 4 * index];
            std::copy(entry, entry + 3, out);
        }
    }
    return decoded;
}

} // namespace

PreviewImage DecodeIcon(const Bytes& item)
{
    constexpr uint64_t headerSize = 16;
    constexpr uint64_t entrySize = 48;
    if (item.size() < headerSize)
        Malformed("an icon needs a 16-byte header");
    // The header size has been checked, so bytes 14 and 15 exist. The 16-bit count also keeps the
    // size of the entry list small.
    uint64_t count = Read16(item, 14);
    if (count == 0)
        Malformed("the icon holds no image");
    uint64_t dataAt = headerSize + entrySize * count;
    // Once this holds, the fixed offsets inside each 48-byte entry can be read without further
    // tests.
    if (dataAt > item.size())
        Malformed("the icon's image entries run past the end of the item");

    std::vector<PreviewImage> images;
    for (uint64_t index = 0; index < count; ++index) {
        uint64_t entry = headerSize + entrySize * index;
        std::string name = "image " + std::to_string(index + 1);
        if (item[entry + 40] != 8)
            Malformed(name + " has depth " + std::to_string(item[entry + 40]) +
                      "; only 8-bit images are drawn");
        IndexedImage image;
        image.width = Read32(item, entry);
        image.height = Read32(item, entry + 4);
        image.rowBytes = Read32(item, entry + 8);
        // Table and pixel offsets in an entry count from the end of the entry list, so dataAt is
        // added to make them absolute.
        image.tableAt = dataAt + Read32(item, entry + 16);
        image.pixelsAt = dataAt + Read32(item, entry + 20);
        image.colourCount = Read16(item, entry + 34);
        image.transparent = item[entry + 45] & 0x01;
        std::copy_n(item.begin() + static_cast<ptrdiff_t>(entry + 28), 4,
                    image.transparentColour.begin());
        Check(item, image, name);
        images.push_back(Decode(item, image));
    }

    constexpr int gap = 2;
    PreviewImage sheet;
    for (const PreviewImage& image : images) {
        // A gap is added before each image except the first: widths 32 and 16 give 32 + 2 + 16 =
        // 50, and the second image starts at column 34.
        sheet.width += image.width + (sheet.width ? gap : 0);
        sheet.height = std::max(sheet.height, image.height);
    }
    // The gaps and the space below shorter images stay clear, so a background fill colours them as
    // well.
    sheet.rgba.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 0);
    int left = 0;
    for (const PreviewImage& image : images) {
        for (int y = 0; y < image.height; ++y) {
            std::copy_n(image.rgba.begin() + static_cast<ptrdiff_t>(y) * image.width * 4,
                        image.width * 4,
                        sheet.rgba.begin() + (static_cast<ptrdiff_t>(y) * sheet.width + left) * 4);
        }
        left += image.width + gap;
    }
    return sheet;
}

PreviewImage DecodePixmap(const Bytes& item)
{
    constexpr uint64_t headerSize = 20;
    if (item.size() < headerSize)
        Malformed("a picture needs a 20-byte header");
    if (Read32(item, 8) != 8)
        Malformed("the picture has depth " + std::to_string(Read32(item, 8)) +
                  "; only 8-bit pictures are drawn");
    IndexedImage image;
    image.width = Read32(item, 0);
    image.height = Read32(item, 4);
    image.rowBytes = Read32(item, 12);
    image.colourCount = Read32(item, 16);
    image.tableAt = headerSize;
    // The pixels follow the table directly: with 3 colours they start at 20 + 4 * 3 = 32. A huge
    // count is caught by Check, before the offset is used.
    image.pixelsAt = headerSize + 4 * image.colourCount;
    Check(item, image, "the picture");
    return Decode(item, image);
}

PreviewImage Enlarge(const PreviewImage& image, int scale)
{
    PreviewImage large;
    large.width = image.width * scale;
    large.height = image.height * scale;
    large.rgba.resize(static_cast<size_t>(large.width) * large.height * 4);
    for (int y = 0; y < large.height; ++y) {
        for (int x = 0; x < large.width; ++x) {
            // Integer division maps each block of scale x scale pixels to one source pixel: at
            // scale 3, columns 3 to 5 come from column 1. The scale must be at least 1.
            const uint8_t* from =
                &image.rgba[(static_cast<size_t>(y / scale) * image.width + x / scale) * 4];
            std::copy_n(from, 4, &large.rgba[(static_cast<size_t>(y) * large.width + x) * 4]);
        }
    }
    return large;
}

void FillTransparent(PreviewImage& image, uint32_t colour)
{
    for (size_t at = 0; at < image.rgba.size(); at += 4) {
        // Decoded alpha is either 0 or 255, so pixels are replaced whole and nothing is blended.
        if (image.rgba[at + 3] != 0)
            continue;
        // The colour is read as 0xRRGGBB: 0xFF8000 gives 255, 128, 0.
        image.rgba[at] = static_cast<uint8_t>(colour >> 16);
        image.rgba[at + 1] = static_cast<uint8_t>(colour >> 8);
        image.rgba[at + 2] = static_cast<uint8_t>(colour);
        image.rgba[at + 3] = 255;
    }
}
