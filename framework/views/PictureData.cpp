/*
 * Checks the header and the sizes it implies against the byte count, then builds a pixel map that
 * borrows the colour table and pixels in place.
 */
#include "framework/views/PictureData.h"

namespace {

constexpr size_t headerSize = 20;
constexpr uint32_t largestSide = 30000;

uint32_t ReadBigEndian32(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 |
           uint32_t(bytes[3]);
}

} // namespace

std::optional<PixMap> PictureFromResource(const uint8_t* bytes, size_t size)
{
    if (!bytes || size < headerSize)
        return std::nullopt;
    PixMap map;
    map.width = ReadBigEndian32(bytes);
    uint32_t height = ReadBigEndian32(bytes + 4);
    map.depth = ReadBigEndian32(bytes + 8);
    map.rowBytes = ReadBigEndian32(bytes + 12);
    map.colourCount = ReadBigEndian32(bytes + 16);
    bool indexed = map.depth == 1 || map.depth == 2 || map.depth == 4 || map.depth == 8;
    if (!indexed || map.width == 0 || height == 0 || map.width > largestSide ||
        height > largestSide || map.colourCount == 0 || map.colourCount > (1u << map.depth))
        return std::nullopt;
    // Rounds up to whole bytes: 10 pixels at depth 4 need (40 + 7) / 8 = 5 bytes.
    uint64_t rowNeeds = (uint64_t(map.width) * map.depth + 7) / 8;
    if (map.rowBytes < rowNeeds)
        return std::nullopt;
    // Computed in 64 bits because rowBytes has no upper limit of its own; a 32-bit product with
    // the height could wrap and pass the size test.
    uint64_t tableEnd = headerSize + uint64_t(map.colourCount) * 4;
    uint64_t pixelsEnd = tableEnd + uint64_t(map.rowBytes) * height;
    if (pixelsEnd > size)
        return std::nullopt;
    map.height = int32_t(height);
    map.colourTable = reinterpret_cast<const ColourTableEntry*>(bytes + headerSize);
    map.pixels = bytes + tableEnd;
    return map;
}
