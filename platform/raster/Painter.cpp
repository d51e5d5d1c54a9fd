/*
 * Draws rectangles, frames, patterns, regions and single pixels into a 32-bit surface, cut to a
 * clip. Setting the target or the clip rebuilds three caches: the visible boxes, their bounds and
 * an index from each row to its boxes. Fills and frames shift local coordinates by the origin, cut
 * their shape against those boxes and pass on the pieces to be written without further bounds
 * checks. The writing code relies on the caches matching the surface, so a change of its size or
 * pixels has to go through SetTarget.
 */
#include "platform/raster/Painter.h"

#include "platform/raster/PixelFill.h"

#include <algorithm>

namespace platform {

Painter::Painter(const Surface& surface) : target(surface)
{
    RebuildClipBoxes();
}

void Painter::SetTarget(const Surface& surface)
{
    target = surface;
    RebuildClipBoxes();
}

void Painter::SetClip(Region surfaceRegion)
{
    clip = std::move(surfaceRegion);
    RebuildClipBoxes();
}

void Painter::ClearClip()
{
    clip.reset();
    RebuildClipBoxes();
}

// Runs after each change of target or clip. A target without pixels, or a clip wholly off the
// surface, leaves no boxes and empty bounds, so later drawing finds no row to write.
void Painter::RebuildClipBoxes()
{
    IntRect surfaceBounds{0, 0, target.pixels ? target.width : 0,
                          target.pixels ? target.height : 0};
    clipBoxes.clear();
    bandOfRow.clear();
    clipBounds = {};
    if (surfaceBounds.IsEmpty())
        return;
    if (!clip) {
        clipBoxes.push_back(surfaceBounds);
    } else {
        Region visible = *clip;
        visible.Intersect(surfaceBounds);
        clipBoxes = visible.Rectangles();
    }
    if (clipBoxes.empty())
        return;
    // Boxes come in band order, so the first holds the smallest top and the last the greatest
    // bottom; the extreme left and right can come from any box and need the loop.
    clipBounds = {INT32_MAX, clipBoxes.front().top, INT32_MIN, clipBoxes.back().bottom};
    for (const IntRect& box : clipBoxes) {
        clipBounds.left = std::min(clipBounds.left, box.left);
        clipBounds.right = std::max(clipBounds.right, box.right);
    }
    // Boxes of one band share their top and bottom; index every row of each band.
    bandOfRow.resize(size_t(clipBounds.bottom - clipBounds.top));
    // Rows between two bands keep the range {0, 0} and so yield no boxes. With box tops 0, 0, 5
    // the ranges are {0, 2} and {2, 3}.
    for (size_t first = 0; first < clipBoxes.size();) {
        size_t end = first;
        while (end < clipBoxes.size() && clipBoxes[end].top == clipBoxes[first].top)
            ++end;
        for (int y = clipBoxes[first].top; y < clipBoxes[first].bottom; ++y)
            bandOfRow[size_t(y - clipBounds.top)] = {uint32_t(first), uint32_t(end)};
        first = end;
    }
}

bool Painter::ClipCoversSurface() const
{
    return clipBoxes.size() == 1 && clipBoxes.front() == IntRect{0, 0, target.width, target.height};
}

std::span<const IntRect> Painter::BandAt(int y) const
{
    if (y < clipBounds.top || y >= clipBounds.bottom)
        return {};
    BandRange band = bandOfRow[size_t(y - clipBounds.top)];
    return {clipBoxes.data() + band.first, band.end - band.first};
}

bool Painter::InClip(int x, int y) const
{
    for (const IntRect& box : BandAt(y)) {
        // Boxes of a band run left to right, so once x lies before one, no later box can hold it.
        if (x < box.left)
            return false;
        if (x < box.right)
            return true;
    }
    return false;
}

void Painter::WriteSpan(uint32_t* row, int left, int right, uint32_t colour) const
{
    uint32_t* first = row + left;
    uint32_t* last = row + right;
    switch (ink) {
    case InkMode::Copy:
        FillPixels(first, size_t(last - first), colour);
        break;
    case InkMode::And:
        for (uint32_t* pixel = first; pixel != last; ++pixel)
            *pixel &= colour;
        break;
    case InkMode::Or:
        for (uint32_t* pixel = first; pixel != last; ++pixel)
            *pixel |= colour;
        break;
    case InkMode::Invert:
        // Only the colour bits flip, so the top byte is kept and a second pass restores the pixel.
        for (uint32_t* pixel = first; pixel != last; ++pixel)
            *pixel ^= 0x00FFFFFF;
        break;
    }
}

void Painter::FillSpan(int y, int left, int right, uint32_t colour)
{
    for (const IntRect& box : BandAt(y)) {
        int from = std::max(left, box.left);
        int to = std::min(right, box.right);
        if (from < to)
            WriteSpan(target.Row(y), from, to, colour);
    }
}

void Painter::FillSurfaceRect(const IntRect& surfaceRect, uint32_t colour)
{
    for (const IntRect& box : clipBoxes) {
        IntRect part = box.Intersected(surfaceRect);
        if (part.IsEmpty())
            continue;
        // Whole rows of a surface without padding lie end to end: one run for all of them.
        if (ink == InkMode::Copy && part.left == 0 && part.right == target.width &&
            target.stride == target.width) {
            FillPixels(target.Row(part.top), size_t(part.bottom - part.top) * size_t(target.width),
                       colour);
            continue;
        }
        for (int y = part.top; y < part.bottom; ++y)
            WriteSpan(target.Row(y), part.left, part.right, colour);
    }
}

void Painter::FillRect(const IntRect& rect, uint32_t colour)
{
    FillSurfaceRect(Translated(rect, origin), colour);
}

void Painter::FrameRect(const IntRect& rect, int thickness, uint32_t colour)
{
    if (rect.IsEmpty() || thickness <= 0)
        return;
    IntRect r = Translated(rect, origin);
    // Four bands that never overlap, so an inverting frame inverts each pixel once.
    int64_t width = int64_t(r.right) - r.left;
    int64_t height = int64_t(r.bottom) - r.top;
    int across = int(std::min<int64_t>(thickness, width));
    int down = int(std::min<int64_t>(thickness, height));
    int topEnd = r.top + down;
    // Keeps the bottom band from climbing into the top one: at height 5 and thickness 3 the bands
    // take rows 0 to 2 and 3 to 4, and the side bands between them are empty.
    int bottomStart = std::max(topEnd, r.bottom - down);
    FillSurfaceRect({r.left, r.top, r.right, topEnd}, colour);
    FillSurfaceRect({r.left, bottomStart, r.right, r.bottom}, colour);
    int leftEnd = r.left + across;
    int rightStart = std::max(leftEnd, r.right - across);
    FillSurfaceRect({r.left, topEnd, leftEnd, bottomStart}, colour);
    FillSurfaceRect({rightStart, topEnd, r.right, bottomStart}, colour);
}

void Painter::FillPattern(const IntRect& rect, const Pattern8& pattern, uint32_t setColour,
                          uint32_t clearColour)
{
    IntRect r = Translated(rect, origin);
    for (const IntRect& box : clipBoxes) {
        IntRect part = box.Intersected(r);
        if (part.IsEmpty())
            continue;
        for (int y = part.top; y < part.bottom; ++y) {
            uint32_t* row = target.Row(y);
            // The pattern is looked up by surface position, not by distance from the rectangle's
            // corner, so neighbouring fills join without a seam. Single-pixel spans through
            // WriteSpan keep the ink mode in force.
            for (int x = part.left; x < part.right; ++x)
                WriteSpan(row, x, x + 1, pattern.IsSet(x, y) ? setColour : clearColour);
        }
    }
}

void Painter::FillRegion(const Region& localRegion, uint32_t colour)
{
    for (const IntRect& rect : localRegion.Rectangles())
        FillRect(rect, colour);
}

// Takes surface coordinates and obeys the ink mode, unlike SetPixel, which takes local ones and
// overwrites.
void Painter::PlotPixel(int x, int y, uint32_t colour)
{
    if (InClip(x, y))
        WriteSpan(target.Row(y), x, x + 1, colour);
}

void Painter::SetPixel(IntPoint point, uint32_t colour)
{
    IntPoint p = Translated(point, origin);
    if (InClip(p.x, p.y))
        target.Row(p.y)[p.x] = colour;
}

void Painter::SetPixels(std::span<const IntPoint> points, uint32_t colour)
{
    for (IntPoint point : points)
        SetPixel(point, colour);
}

std::optional<uint32_t> Painter::GetPixel(IntPoint point) const
{
    IntPoint p = Translated(point, origin);
    if (!InClip(p.x, p.y))
        return std::nullopt;
    return target.Row(p.y)[p.x];
}

} // namespace platform
