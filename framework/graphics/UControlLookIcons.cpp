/*
 * Reads the big-endian header and fixed-size entries of an icon resource and picks the image that
 * suits a rectangle. Lookups by index go through IconImageAt, which relies on IconImageCount to
 * keep entry reads inside the block. Pixel and colour-table offsets are returned as stored,
 * without being checked against the resource size.
 */
#include "framework/graphics/UControlLookIcons.h"

#include "framework/data/SError.h"

#include <cstdlib>
#include <cstring>

namespace UGraphics {

namespace {

constexpr size_t headerSize = 16;
constexpr size_t countOffset = 14;
constexpr size_t entrySize = 48;
constexpr int16_t indexOutOfRange = 12;

uint32_t ReadBig32(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}

uint16_t ReadBig16(const uint8_t* bytes)
{
    return uint16_t(bytes[0] << 8 | bytes[1]);
}

} // namespace

uint16_t IconImageCount(const IconResource& icon)
{
    if (!icon.bytes || icon.size < headerSize)
        return 0;
    uint16_t declared = ReadBig16(icon.bytes + countOffset);
    size_t present = (icon.size - headerSize) / entrySize;
    // A cut-off resource yields only its whole entries: 122 bytes declaring 5 images leave 106
    // after the header, so the count is 2.
    return present < declared ? uint16_t(present) : declared;
}

uint64_t IconDataAreaOffset(const IconResource& icon)
{
    if (!icon.bytes || icon.size < headerSize)
        return headerSize;
    // Uses the declared count, not the reduced one, so for a cut-off resource the offset can lie
    // beyond its size and callers must compare the two.
    return headerSize + entrySize * uint64_t(ReadBig16(icon.bytes + countOffset));
}

std::optional<IconImageEntry> IconImageAt(const IconResource& icon, uint16_t index)
{
    if (index == 0 || index > IconImageCount(icon))
        return std::nullopt;
    // Index 1 is the first entry, so index 2 starts at byte 16 + 48 = 64.
    const uint8_t* entry = icon.bytes + headerSize + (index - 1) * entrySize;
    IconImageEntry image;
    image.width = ReadBig32(entry + 0);
    image.height = ReadBig32(entry + 4);
    image.rowBytes = ReadBig32(entry + 8);
    image.colourTableOffset = ReadBig32(entry + 16);
    image.pixelsOffset = ReadBig32(entry + 20);
    std::memcpy(image.transparentColour, entry + 28, 4);
    image.colourCount = ReadBig16(entry + 34);
    image.depth = entry[40];
    image.hasTransparentColour = entry[45] & 0x01;
    return image;
}

Point IconImageSize(const IconResource& icon, uint16_t index)
{
    if (!icon.bytes || index == 0)
        ThrowMissingObject();
    std::optional<IconImageEntry> image = IconImageAt(icon, index);
    if (!image)
        ThrowError(ErrorClass::Program, indexOutOfRange);
    return {int32_t(image->width), int32_t(image->height)};
}

uint16_t ChooseIconImage(const IconResource& icon, const Rect& rect)
{
    if (!icon.bytes)
        ThrowMissingObject();
    uint16_t count = IconImageCount(icon);
    if (count <= 1)
        return count;
    // Widened before subtracting so that extreme coordinates cannot overflow.
    const int64_t wantedWidth = int64_t(rect.right) - rect.left;
    const int64_t wantedHeight = int64_t(rect.bottom) - rect.top;
    uint16_t best = 1;
    int64_t bestDistance = INT64_MAX;
    for (uint16_t index = 1; index <= count; ++index) {
        IconImageEntry image = *IconImageAt(icon, index);
        int64_t distance = std::llabs(int64_t(image.height) - wantedHeight) +
                           std::llabs(int64_t(image.width) - wantedWidth);
        // Only a strictly smaller distance replaces the best, so ties go to the earlier image: for
        // a 32 by 32 rectangle, 16 by 16 and 48 by 48 both score 32 and the first listed wins.
        if (distance < bestDistance) {
            best = index;
            bestDistance = distance;
        }
        if (distance == 0)
            break;
    }
    return best;
}

} // namespace UGraphics
