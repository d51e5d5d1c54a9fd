/*
 * Paints one image of an icon resource, or a crossed box when it cannot be painted. DrawIconImage
 * settles the index, fetches the entry, has ImagePixels check it against the resource and build a
 * PixMap, then aligns and copies it at its own size, unscaled. The image count has to be tested
 * before ChooseIconImage is called, because that function raises an error for a missing icon
 * instead of returning.
 */
#include "framework/graphics/UControlLookIconDrawing.h"

#include "framework/graphics/UControlLookPrimitives.h"
#include "framework/graphics/UGraphicsImage.h"

#include <optional>

using namespace ControlLook;

namespace UGraphics {

namespace {

constexpr uint32_t largestImageSide = 32767;

// The pixel map of an icon image, when its pixels and colour table lie inside the resource.
std::optional<PixMap> ImagePixels(const IconResource& icon, const IconImageEntry& entry)
{
    const uint64_t dataStart = IconDataAreaOffset(icon);
    if (dataStart > icon.size || entry.width == 0 || entry.height == 0 ||
        entry.width > largestImageSide || entry.height > largestImageSide || entry.depth == 0 ||
        entry.depth > 32)
        return std::nullopt;
    const uint8_t* data = icon.bytes + dataStart;
    const uint64_t dataSize = icon.size - dataStart;
    // Bits are rounded up to whole bytes: 17 pixels at depth 4 take 68 bits, so 9 bytes.
    const uint64_t rowNeeded = (uint64_t(entry.width) * entry.depth + 7) / 8;
    // The last row counts only the bytes its pixels use, so data that end without the final row's
    // padding are accepted. The height is at least 1 here, so height - 1 cannot wrap.
    const uint64_t pixelsEnd =
        uint64_t(entry.pixelsOffset) + uint64_t(entry.rowBytes) * (entry.height - 1) + rowNeeded;
    const uint64_t tableEnd = uint64_t(entry.colourTableOffset) + 4ull * entry.colourCount;
    if (pixelsEnd > dataSize || tableEnd > dataSize)
        return std::nullopt;
    PixMap map;
    map.width = entry.width;
    map.height = int32_t(entry.height);
    map.depth = entry.depth;
    map.rowBytes = entry.rowBytes;
    map.colourCount = entry.colourCount;
    // Both pointers refer into the resource's own bytes, so the map is usable only while that
    // block stays in place.
    map.pixels = data + entry.pixelsOffset;
    map.colourTable = reinterpret_cast<const ColourTableEntry*>(data + entry.colourTableOffset);
    return map;
}

void DrawPlaceholder(GraphicsContext* context, const Rect& rect)
{
    Canvas canvas(context);
    canvas.Frame(rect, buttonText);
    canvas.Line({rect.left, rect.top}, {rect.right, rect.bottom}, buttonText);
    // Starts and ends one pixel further left than the corners, because right is exclusive and the
    // line's end pixel is not drawn.
    canvas.Line({rect.right - 1, rect.top}, {rect.left - 1, rect.bottom}, buttonText);
}

} // namespace

void DrawIconImage(const IconResource& icon, uint16_t index, GraphicsContext* context,
                   const Rect& rect, uint32_t alignment, uint32_t)
{
    const uint16_t count = IconImageCount(icon);
    if (count == 0 || index > count) {
        DrawPlaceholder(context, rect);
        return;
    }
    if (index == 0)
        index = ChooseIconImage(icon, rect);
    // The entry exists here: index is either within 1 to count or was picked from that range.
    const IconImageEntry entry = *IconImageAt(icon, index);
    std::optional<PixMap> map = ImagePixels(icon, entry);
    if (!map) {
        DrawPlaceholder(context, rect);
        return;
    }
    Rect placed = {rect.left, rect.top, rect.left + int32_t(map->width), rect.top + map->height};
    AlignRect(placed, alignment, rect);
    const Point at = {placed.left, placed.top};
    if (entry.hasTransparentColour) {
        const ColourTableEntry transparent = {
            entry.transparentColour[0], entry.transparentColour[1], entry.transparentColour[2],
            entry.transparentColour[3]};
        CopyPixelsTrans(context, at, &*map, {0, 0}, int32_t(map->width), map->height, transparent);
    } else {
        CopyPixels(context, at, &*map, {0, 0}, int32_t(map->width), map->height);
    }
}

} // namespace UGraphics
