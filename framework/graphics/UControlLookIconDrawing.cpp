#include "framework/graphics/UControlLookIconDrawing.h"

#include "framework/graphics/UControlLookPrimitives.h"
#include "framework/graphics/UGraphicsFontContext.h"
#include "platform/raster/Painter.h"

#include <cstring>
#include <optional>
#include <vector>

using namespace ControlLook;

namespace {

constexpr uint32_t largestImageSide = 32767;

// An icon image whose pixels and colour table lie inside the resource, ready to copy.
struct CheckedImage
{
    platform::IndexedPixels pixels;
    std::vector<uint32_t> colours;
    std::optional<uint32_t> transparentIndex;
};

std::optional<CheckedImage> CheckImage(const IconResource& icon, const IconImageEntry& entry)
{
    const uint8_t* data = icon.bytes;
    const uint64_t dataStart = IconDataAreaOffset(icon);
    if (dataStart > icon.size || entry.width == 0 || entry.height == 0 ||
        entry.width > largestImageSide || entry.height > largestImageSide)
        return std::nullopt;
    data += dataStart;
    const uint64_t dataSize = icon.size - dataStart;

    const uint64_t rowNeeded = platform::IndexedPixels::RowBytesNeeded(entry.width, entry.depth);
    const uint64_t pixelsEnd =
        uint64_t(entry.pixelsOffset) + uint64_t(entry.rowBytes) * (entry.height - 1) + rowNeeded;
    const uint64_t tableEnd = uint64_t(entry.colourTableOffset) + 4ull * entry.colourCount;
    if (rowNeeded == 0 || entry.rowBytes < rowNeeded || pixelsEnd > dataSize || tableEnd > dataSize)
        return std::nullopt;

    CheckedImage image;
    const uint8_t* table = data + entry.colourTableOffset;
    const size_t colourCount = std::min<size_t>(entry.colourCount, 256);
    for (size_t i = 0; i < colourCount; ++i) {
        const uint8_t* colour = table + 4 * i;
        image.colours.push_back(uint32_t(colour[0]) << 16 | uint32_t(colour[1]) << 8 | colour[2]);
        if (entry.hasTransparentColour && !image.transparentIndex &&
            std::memcmp(colour, entry.transparentColour, 4) == 0)
            image.transparentIndex = uint32_t(i);
    }
    image.pixels = {data + entry.pixelsOffset,
                    int(entry.width),
                    int(entry.height),
                    entry.rowBytes,
                    entry.depth,
                    image.colours.data(),
                    int(image.colours.size())};
    if (!image.pixels.IsValid())
        return std::nullopt;
    return image;
}

void DrawPlaceholder(Graphics* context, const Rect& rect)
{
    Canvas canvas(context);
    canvas.Frame(rect, buttonText);
    canvas.Line({rect.left, rect.top}, {rect.right, rect.bottom}, buttonText);
    canvas.Line({rect.right - 1, rect.top}, {rect.left - 1, rect.bottom}, buttonText);
}

} // namespace

void DrawIconImage(const IconResource& icon, uint16_t index, Graphics* context, const Rect& rect,
                   uint32_t alignment, uint32_t)
{
    const uint16_t count = IconImageCount(icon);
    if (count == 0 || index > count) {
        DrawPlaceholder(context, rect);
        return;
    }
    if (index == 0)
        index = ChooseIconImage(icon, rect);
    std::optional<CheckedImage> image = CheckImage(icon, *IconImageAt(icon, index));
    platform::Painter* painter = UGraphicsFontContext::PainterOf(context);
    if (!image) {
        DrawPlaceholder(context, rect);
        return;
    }
    if (!painter)
        return;
    Rect placed = {rect.left, rect.top, rect.left + image->pixels.width,
                   rect.top + image->pixels.height};
    AlignRect(placed, alignment, rect);
    painter->CopyIndexed(image->pixels, {0, 0, image->pixels.width, image->pixels.height},
                         {placed.left, placed.top}, image->transparentIndex);
}
