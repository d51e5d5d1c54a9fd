/*
 * Creates off-screen images and copies pixels into a context, either from another context or from
 * a caller's pixel map. The copies share one path: check the arguments, clip the area with
 * ClipCopy against both bounds, then let the destination's painter do the drawing. Areas are in
 * the contexts' own coordinates, where the origin shifts the visible bounds, while pixel maps
 * start at (0, 0). An image is a context that owns its bitmap, and that bitmap holds the painter
 * the context draws with.
 */
#include "framework/graphics/UGraphicsImage.h"

#include "framework/data/Debug.h"
#include "framework/data/SError.h"
#include "framework/graphics/UGraphicsImageBitmap.h"
#include "platform/raster/IndexedPixels.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <optional>

namespace UGraphics {

namespace {

// Larger images are refused as if the system had no room for them.
constexpr int64_t largestImagePixels = int64_t(1) << 28;

// A copy that has been clipped: both points refer to the same pixel, and width and height are
// above zero.
struct CopyArea
{
    Point destination;
    Point source;
    int32_t width;
    int32_t height;
};

// A rectangle in 64 bits, so that shifting it or adding a width to a 32-bit coordinate cannot
// overflow.
struct Bounds64
{
    int64_t left, top, right, bottom;
};

Bounds64 Widen(const Rect& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

// Cuts a copy to the destination's bounds and to the source's bounds seen from the destination.
std::optional<CopyArea> ClipCopy(const Rect& destinationBounds, const Rect& sourceBounds,
                                 Point destinationPoint, Point sourcePoint, int32_t width,
                                 int32_t height)
{
    // The distance from source to destination coordinates. Copying 100 wide from 5 to -10 gives a
    // shift of -15 and an area from -10 to 90; a destination from 0 to 60 cuts this to 0 to 60,
    // and subtracting the shift gives source 15, width 60.
    int64_t shiftH = int64_t(destinationPoint.h) - sourcePoint.h;
    int64_t shiftV = int64_t(destinationPoint.v) - sourcePoint.v;
    Bounds64 area{destinationPoint.h, destinationPoint.v, int64_t(destinationPoint.h) + width,
                  int64_t(destinationPoint.v) + height};
    Bounds64 source = Widen(sourceBounds);
    Bounds64 destination = Widen(destinationBounds);
    area.left = std::max({area.left, source.left + shiftH, destination.left});
    area.top = std::max({area.top, source.top + shiftV, destination.top});
    area.right = std::min({area.right, source.right + shiftH, destination.right});
    area.bottom = std::min({area.bottom, source.bottom + shiftV, destination.bottom});
    // A zero or negative width or height also ends here, since clipping can only shrink the area.
    if (area.right <= area.left || area.bottom <= area.top)
        return std::nullopt;
    return CopyArea{{int32_t(area.left), int32_t(area.top)},
                    {int32_t(area.left - shiftH), int32_t(area.top - shiftV)},
                    int32_t(area.right - area.left),
                    int32_t(area.bottom - area.top)};
}

bool IsValidPixMap(const PixMap* map)
{
    // Widths are later converted to signed 32-bit values, so larger ones are refused here.
    if (!map || !map->pixels || map->width > uint32_t(INT32_MAX))
        return false;
    switch (map->depth) {
    case 1:
    case 2:
    case 4:
    case 8:
        // Pixels of these depths are indexes into the colour table, so it must have at least one
        // entry.
        if (map->colourCount == 0 || !map->colourTable)
            return false;
        break;
    case 16:
    case 24:
    case 32:
        break;
    default:
        return false;
    }
    // Rows may be longer than needed, for padding, but a shorter one would make reading run into
    // the next row or past the end.
    return map->rowBytes >= platform::IndexedPixels::RowBytesNeeded(map->width, int(map->depth));
}

void RequireValidPixMap(const PixMap* map)
{
    if (!IsValidPixMap(map)) {
        DebugMessage<QB_DEBUG_GRAPHICS>("UGraphics::CopyPixels - invalid source pixmap");
        ThrowMissingObject();
    }
}

struct DeviceColours
{
    // Zero-filled, so entries beyond count are black.
    std::array<uint32_t, 256> entries{};
    int count = 0;
};

// The map's colour table as device colours; at most 256 entries are used.
DeviceColours ColourTableOf(const PixMap& map)
{
    DeviceColours table;
    // An 8-bit index reaches no further than 255, and the cap also keeps the loop within the
    // array.
    table.count = int(std::min<uint32_t>(map.colourCount, 256));
    for (int i = 0; i < table.count; ++i) {
        const ColourTableEntry& entry = map.colourTable[i];
        table.entries[size_t(i)] =
            uint32_t(entry.red) << 16 | uint32_t(entry.green) << 8 | entry.blue;
    }
    return table;
}

// Expects a validated map and an area already clipped to it. An empty transparentIndex means that
// no index is skipped.
void DrawPixMap(GraphicsContext* destination, const PixMap& map, const CopyArea& area,
                std::optional<uint32_t> transparentIndex)
{
    DeviceColours table = ColourTableOf(map);
    platform::IndexedPixels pixels;
    pixels.pixels = map.pixels;
    pixels.width = int(map.width);
    pixels.height = map.height;
    pixels.rowBytes = map.rowBytes;
    pixels.depth = int(map.depth);
    // Points into the local table, which stays alive until CopyIndexed below has returned.
    pixels.colours = table.entries.data();
    pixels.colourCount = table.count;
    platform::IntRect sourceRect{area.source.h, area.source.v, area.source.h + area.width,
                                 area.source.v + area.height};
    destination->device->CopyIndexed(pixels, sourceRect, {area.destination.h, area.destination.v},
                                     transparentIndex);
}

Rect PixMapBounds(const PixMap& map)
{
    // A height of zero or less makes these bounds empty, so ClipCopy finds nothing to copy.
    return {0, 0, int32_t(map.width), map.height};
}

} // namespace

GraphicsContext* NewImage(int32_t width, int32_t height)
{
    // The product is taken in 64 bits, so it cannot wrap to a small number. 16384 by 16384 is
    // exactly the limit and is accepted, as is a size of zero.
    if (width < 0 || height < 0 || int64_t(width) * height > largestImagePixels)
        ThrowOutOfMemory();
    std::unique_ptr<GraphicsContext> image;
    try {
        auto bitmap = std::make_unique<ImageBitmap>(width, height);
        image = std::make_unique<GraphicsContext>();
        // Points inside the bitmap object. Moving the unique_ptr on the next line does not move
        // that object, so the pointer stays good for as long as the context owns the bitmap.
        image->device = &bitmap->painter;
        image->bitmap = std::move(bitmap);
    } catch (const std::bad_alloc&) {
        ThrowOutOfMemory();
    }
    image->width = width;
    image->height = height;
    // The caller now owns the image and gives it back through DisposeImage.
    return image.release();
}

void DisposeImage(GraphicsContext* image)
{
    if (!image)
        return;
    // NewImage gives its contexts a bitmap, so one without it came from elsewhere and is left
    // untouched.
    if (!image->bitmap) {
        DebugMessage<QB_DEBUG_GRAPHICS>("UGraphics - specified image should not be disposed");
        return;
    }
    delete image;
}

void LockImage(GraphicsContext*)
{
}

void UnlockImage(GraphicsContext*)
{
}

Rect GetGraphicsBounds(GraphicsContext* context)
{
    Point origin = GetOrigin(context);
    // The origin is the place of coordinate (0, 0) on the surface: with origin 20 and width 100
    // the bounds run from -20 to 80.
    return {int32_t(-int64_t(origin.h)), int32_t(-int64_t(origin.v)),
            int32_t(int64_t(context->width) - origin.h),
            int32_t(int64_t(context->height) - origin.v)};
}

void CopyBits(GraphicsContext* destination, Point destinationPoint, GraphicsContext* source,
              Point sourcePoint, int32_t width, int32_t height)
{
    if (!destination || !source)
        ThrowMissingObject();
    std::optional<CopyArea> area =
        ClipCopy(GetGraphicsBounds(destination), GetGraphicsBounds(source), destinationPoint,
                 sourcePoint, width, height);
    if (!area)
        return;
    Point sourceOrigin = GetOrigin(source);
    // The source is read directly from its surface, which knows no origin, so the origin is added:
    // coordinate 5 with origin 20 is surface column 25. The destination point stays in context
    // coordinates because its painter applies the origin itself.
    int32_t left = area->source.h + sourceOrigin.h;
    int32_t top = area->source.v + sourceOrigin.v;
    destination->device->CopyFrom(source->device->Target(),
                                  {left, top, left + area->width, top + area->height},
                                  {area->destination.h, area->destination.v});
}

void CopyPixels(GraphicsContext* destination, Point destinationPoint, const PixMap* map,
                Point sourcePoint, int32_t width, int32_t height)
{
    if (!destination)
        ThrowMissingObject();
    // The map is checked before clipping, so a malformed one raises an error even if nothing of it
    // would show.
    RequireValidPixMap(map);
    if (map->rowBytes % 4 != 0) {
        DebugMessage<QB_DEBUG_GRAPHICS>(
            "UGraphics::CopyPixels - this version can only handle 4-byte aligned rowBytes");
        ThrowError(ErrorClass::Program, ErrorId::NotImplemented);
    }
    std::optional<CopyArea> area = ClipCopy(GetGraphicsBounds(destination), PixMapBounds(*map),
                                            destinationPoint, sourcePoint, width, height);
    // Comes before the depth check, so a 16-bit or 24-bit map that is clipped away entirely
    // returns quietly instead of raising an error.
    if (!area)
        return;
    // Of the direct depths only 32 (blue, green, red, unused) is drawn.
    if (map->depth == 16 || map->depth == 24)
        ThrowError(ErrorClass::Program, ErrorId::NotImplemented);
    DrawPixMap(destination, *map, *area, std::nullopt);
}

void CopyPixelsTrans(GraphicsContext* destination, Point destinationPoint, const PixMap* map,
                     Point sourcePoint, int32_t width, int32_t height,
                     const ColourTableEntry& transparentColour)
{
    if (!destination)
        ThrowMissingObject();
    RequireValidPixMap(map);
    std::optional<CopyArea> area = ClipCopy(GetGraphicsBounds(destination), PixMapBounds(*map),
                                            destinationPoint, sourcePoint, width, height);
    if (!area)
        return;
    // Other depths draw nothing and raise no error, unlike the unsupported depths in CopyPixels.
    if (map->depth != 8) {
        DebugMessage<QB_DEBUG_GRAPHICS>(
            "UGraphics::CopyPixelsTrans - only 8-bit source implemented");
        return;
    }
    // Devices here are 32-bit: each pixel that is not transparent becomes its table colour.
    std::optional<uint32_t> transparentIndex;
    uint32_t entries = std::min<uint32_t>(map->colourCount, 256);
    for (uint32_t i = 0; i < entries; ++i) {
        // All four bytes must match, extra included. The first match is taken, so pixels using a
        // later duplicate of the colour are still drawn; with no match the whole area is drawn.
        if (map->colourTable[i] == transparentColour) {
            transparentIndex = i;
            break;
        }
    }
    DrawPixMap(destination, *map, *area, transparentIndex);
}

void CopyBitsToPixMap(GraphicsContext*, Point, PixMap*)
{
    ThrowError(ErrorClass::Program, ErrorId::NotImplemented);
}

uint32_t GetImagePixelFormat(GraphicsContext*)
{
    ThrowError(ErrorClass::Program, ErrorId::NotImplemented);
}

} // namespace UGraphics
