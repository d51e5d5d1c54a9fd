/*
 * Brings pixels into the target from another surface, from a packed picture or through a coverage
 * mask, without regard to the ink mode. Each entry point first cuts its rectangle, then writes
 * through the clip boxes. Surface copies move raw rows and must mind overlap with the target;
 * pictures are decoded a row at a time into a buffer that is then copied out; masks are mixed
 * pixel by pixel.
 */
#include "platform/raster/Painter.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {

namespace {

bool SharePixels(const Surface& a, const Surface& b)
{
    if (!a.pixels || !b.pixels)
        return false;
    auto start = [](const Surface& s) { return reinterpret_cast<uintptr_t>(s.pixels); };
    auto end = [&](const Surface& s) {
        return start(s) + uintptr_t(s.stride) * uintptr_t(s.height) * sizeof(uint32_t);
    };
    // Compares whole address ranges, padding included, so two surfaces whose rows merely
    // interleave in one block of memory also count as sharing.
    return start(a) < end(b) && start(b) < end(a);
}

// Marks pixels that a transparent copy leaves alone; real colours never have the top byte set.
constexpr uint32_t transparentMark = 0xFF000000;

uint8_t Expand5(uint32_t value)
{
    // Repeats the top three bits below the five, so the full range is reached: 0 gives 0, 16 gives
    // 132 and 31 gives 255.
    return uint8_t((value << 3) | (value >> 2));
}

// Decodes pixels [first, first + count) of one row into 0x00RRGGBB (or the transparent mark).
void DecodeRow(const IndexedPixels& source, const uint8_t* row, int first, int count,
               std::optional<uint32_t> transparentValue, uint32_t* out)
{
    for (int i = 0; i < count; ++i) {
        size_t x = size_t(first) + size_t(i);
        uint32_t raw = 0;
        uint32_t colour = 0;
        switch (source.depth) {
        case 1:
        case 2:
        case 4:
        case 8: {
            size_t bit = x * size_t(source.depth);
            // Counts from the high end of the byte: at depth 2, pixel 5 starts at bit 10, which is
            // byte 1 with a shift of 8 - 2 - 2 = 4.
            int shift = 8 - source.depth - int(bit % 8);
            raw = (row[bit / 8] >> shift) & ((1u << source.depth) - 1);
            // Clearing the top byte keeps a table colour from being taken for transparentMark.
            colour = raw < uint32_t(source.colourCount) ? source.colours[raw] & 0x00FFFFFF : 0;
            break;
        }
        case 16: {
            // All 16 bits stay in raw, so a transparent value must also match the unused top bit,
            // though the colour ignores it.
            raw = uint32_t(row[2 * x]) | uint32_t(row[2 * x + 1]) << 8;
            colour = uint32_t(Expand5((raw >> 10) & 31)) << 16 |
                     uint32_t(Expand5((raw >> 5) & 31)) << 8 | Expand5(raw & 31);
            break;
        }
        case 24:
        case 32: {
            const uint8_t* p = row + x * size_t(source.depth / 8);
            raw = colour = uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
            break;
        }
        }
        // Compares the stored value rather than the colour, so of two table entries with the same
        // colour only the chosen one is left out.
        out[i] = transparentValue && raw == *transparentValue ? transparentMark : colour;
    }
}

uint32_t Blend(uint32_t colour, uint32_t destination, uint32_t coverage)
{
    uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        uint32_t c = (colour >> shift) & 0xFF;
        uint32_t d = (destination >> shift) & 0xFF;
        // Adding 127 rounds to the nearest value: 100 at coverage 2 over 0 gives 327 / 255 = 1,
        // not 0. The result stays within 255, so no channel spills into the next.
        result |= ((c * coverage + d * (255 - coverage) + 127) / 255) << shift;
    }
    return result;
}

} // namespace

void Painter::CopyFrom(const Surface& source, const IntRect& sourceRect, IntPoint destination)
{
    IntRect sourceBounds{0, 0, source.pixels ? source.width : 0, source.pixels ? source.height : 0};
    IntRect from = sourceRect.Intersected(sourceBounds);
    if (from.IsEmpty())
        return;
    IntPoint to = Translated(destination, origin);
    // Moves the destination by what was cut off the source: a sourceRect starting at -3 is cut to
    // 0, and the first pixel copied lands 3 further right.
    to.x = SaturatingAdd(to.x, from.left - sourceRect.left);
    to.y = SaturatingAdd(to.y, from.top - sourceRect.top);

    if (clipBoxes.size() > 1 && SharePixels(source, target)) {
        // Several clip rectangles copied one after another could read pixels an earlier one
        // already overwrote: copy through a private buffer instead.
        int width = from.right - from.left;
        int height = from.bottom - from.top;
        std::vector<uint32_t> buffer(size_t(width) * size_t(height));
        for (int y = 0; y < height; ++y)
            std::memcpy(&buffer[size_t(y) * size_t(width)], source.Row(from.top + y) + from.left,
                        size_t(width) * sizeof(uint32_t));
        Surface copy{buffer.data(), width, height, width};
        CopyRows(copy, {0, 0, width, height}, to);
        return;
    }
    CopyRows(source, from, to);
}

// Callers have cut sourceRect to the source surface.
void Painter::CopyRows(const Surface& source, const IntRect& sourceRect, IntPoint to)
{
    int64_t dx = int64_t(to.x) - sourceRect.left;
    int64_t dy = int64_t(to.y) - sourceRect.top;
    IntRect destinationRect =
        Translated(sourceRect, {int(std::clamp<int64_t>(dx, INT32_MIN, INT32_MAX)),
                                int(std::clamp<int64_t>(dy, INT32_MIN, INT32_MAX))});
    // When pixels move down within shared memory, the bottom row goes first; otherwise moving rows
    // 0 to 3 down by 1 would overwrite row 1 before it was read. For dy of 0, memmove alone
    // handles the overlap inside a row.
    bool upwards = dy > 0 && SharePixels(source, target);
    for (const IntRect& box : clipBoxes) {
        IntRect part = box.Intersected(destinationRect);
        if (part.IsEmpty())
            continue;
        size_t bytes = size_t(part.right - part.left) * sizeof(uint32_t);
        int sourceLeft = int(part.left - dx);
        int rows = part.bottom - part.top;
        for (int i = 0; i < rows; ++i) {
            int y = upwards ? part.bottom - 1 - i : part.top + i;
            std::memmove(target.Row(y) + part.left, source.Row(int(y - dy)) + sourceLeft, bytes);
        }
    }
}

void Painter::CopyIndexed(const IndexedPixels& source, const IntRect& sourceRect,
                          IntPoint destination, std::optional<uint32_t> transparentValue)
{
    if (!source.IsValid())
        return;
    IntRect from = sourceRect.Intersected({0, 0, source.width, source.height});
    if (from.IsEmpty())
        return;
    IntPoint to = Translated(destination, origin);
    int64_t dx = int64_t(to.x) - sourceRect.left;
    int64_t dy = int64_t(to.y) - sourceRect.top;
    // Clamping to the clip bounds cuts the rectangle in 64 bits before it narrows to int; one that
    // lies wholly outside collapses to zero width or height.
    IntRect destinationRect{
        int(std::clamp<int64_t>(from.left + dx, clipBounds.left, clipBounds.right)),
        int(std::clamp<int64_t>(from.top + dy, clipBounds.top, clipBounds.bottom)),
        int(std::clamp<int64_t>(from.right + dx, clipBounds.left, clipBounds.right)),
        int(std::clamp<int64_t>(from.bottom + dy, clipBounds.top, clipBounds.bottom))};
    if (destinationRect.IsEmpty())
        return;

    std::vector<uint32_t> decoded(size_t(destinationRect.right - destinationRect.left));
    for (int y = destinationRect.top; y < destinationRect.bottom; ++y) {
        std::span<const IntRect> band = BandAt(y);
        if (band.empty())
            continue;
        // Subtracting dx and dy leads from surface position back to picture position; only the
        // columns within the clip bounds are decoded.
        const uint8_t* row = source.pixels + size_t(y - dy) * source.rowBytes;
        DecodeRow(source, row, int(destinationRect.left - dx), int(decoded.size()),
                  transparentValue, decoded.data());
        uint32_t* out = target.Row(y);
        for (const IntRect& box : band) {
            int left = std::max(box.left, destinationRect.left);
            int right = std::min(box.right, destinationRect.right);
            for (int x = left; x < right; ++x) {
                uint32_t colour = decoded[size_t(x - destinationRect.left)];
                if (colour != transparentMark)
                    out[x] = colour;
            }
        }
    }
}

void Painter::DrawCoverageMask(const CoverageMask& mask, IntPoint topLeft, uint32_t colour,
                               MaskRendering rendering)
{
    if (!mask.coverage || mask.width <= 0 || mask.height <= 0)
        return;
    IntPoint at = Translated(topLeft, origin);
    IntRect area =
        IntRect{at.x, at.y, SaturatingAdd(at.x, mask.width), SaturatingAdd(at.y, mask.height)}
            .Intersected(clipBounds);
    for (int y = area.top; y < area.bottom; ++y) {
        const uint8_t* coverage = mask.coverage + size_t(y - at.y) * size_t(mask.pitch);
        uint32_t* out = target.Row(y);
        for (const IntRect& box : BandAt(y)) {
            int left = std::max(box.left, area.left);
            int right = std::min(box.right, area.right);
            for (int x = left; x < right; ++x) {
                // Coverage 0 and 255 skip Blend, which would give the same colour bits; in
                // Threshold mode 127 leaves the pixel and 128 paints it.
                uint32_t amount = coverage[x - at.x];
                if (rendering == MaskRendering::Threshold)
                    out[x] = amount >= 128 ? colour : out[x];
                else if (amount == 255)
                    out[x] = colour;
                else if (amount != 0)
                    out[x] = Blend(colour, out[x], amount);
            }
        }
    }
}

} // namespace platform
