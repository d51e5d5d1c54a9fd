#pragma once

#include "platform/raster/CoverageMask.h"
#include "platform/raster/Geometry.h"
#include "platform/raster/IndexedPixels.h"
#include "platform/raster/InkMode.h"
#include "platform/raster/Pattern.h"
#include "platform/raster/Region.h"
#include "platform/raster/Surface.h"

#include <optional>
#include <span>
#include <vector>

namespace platform {

// Draws into a surface in memory. Drawing coordinates are local: the origin is the surface
// position of local (0, 0). Every public call clips to the clip region (kept in surface
// coordinates) and to the surface. Colours are 0x00RRGGBB. Pen and brush drawing (shapes, lines,
// fills) combines with the destination by the ink mode; setting pixels, block copies and masks
// always replace.
class Painter
{
public:
    explicit Painter(const Surface& target = {});

    const Surface& Target() const { return target; }
    void SetTarget(const Surface& surface);

    IntPoint Origin() const { return origin; }
    void SetOrigin(IntPoint point) { origin = point; }

    // The clip in surface coordinates; none means the whole surface.
    const Region* Clip() const { return clip ? &*clip : nullptr; }
    void SetClip(Region surfaceRegion);
    void ClearClip();
    // The part of the surface drawing can reach, in surface coordinates.
    IntRect ClipBounds() const { return clipBounds; }

    InkMode GetInkMode() const { return ink; }
    void SetInkMode(InkMode mode) { ink = mode; }

    // Rectangles: fill, a frame of the given thickness lying inside the rectangle, and a fill
    // with a two-colour pattern.
    void FillRect(const IntRect& rect, uint32_t colour);
    void FrameRect(const IntRect& rect, int thickness, uint32_t colour);
    void FillPattern(const IntRect& rect, const Pattern8& pattern, uint32_t setColour,
                     uint32_t clearColour);

    // The ellipse inscribed in rect. A frame lies inside the filled ellipse of the same
    // rectangle and shares its outer edge; thickness 1 is the one-pixel outline.
    void FillEllipse(const IntRect& rect, uint32_t colour);
    void FrameEllipse(const IntRect& rect, int thickness, uint32_t colour);

    // Polygon vertices lie on pixel corners; a pixel is inside when its centre is, by the
    // alternate (even-odd) rule. The outline closes by itself.
    void FillPolygon(std::span<const IntPoint> points, uint32_t colour);
    void FillRegion(const Region& localRegion, uint32_t colour);

    // Width 1: the one-pixel line, its end pixel not drawn. Wider: a round-ended pen centred on
    // the pixels for odd widths and on the top-left corners of the pixels for even widths, so a
    // pen of width w covers w pixels across. Width 0 or less draws nothing.
    void DrawLine(IntPoint from, IntPoint to, int width, uint32_t colour);
    // Segment by segment, with the same pixels as drawing each segment with DrawLine.
    void DrawPolyline(std::span<const IntPoint> points, bool closed, int width, uint32_t colour);

    void SetPixel(IntPoint point, uint32_t colour);
    void SetPixels(std::span<const IntPoint> points, uint32_t colour);
    // None outside the surface or the clip.
    std::optional<uint32_t> GetPixel(IntPoint point) const;

    // Paints the 4-connected area of the seed pixel's exact colour that lies inside the clip.
    // Nothing happens when the seed lies outside the clip.
    void FloodFill(IntPoint seed, uint32_t colour);

    // Block copy of sourceRect (in the source surface's own coordinates) to destination (local).
    // The source may be this painter's own surface; overlapping copies come out right.
    void CopyFrom(const Surface& source, const IntRect& sourceRect, IntPoint destination);
    // Copies sourceRect of a picture to destination (local); pixels whose raw value equals
    // transparentValue are left alone.
    void CopyIndexed(const IndexedPixels& source, const IntRect& sourceRect, IntPoint destination,
                     std::optional<uint32_t> transparentValue = std::nullopt);
    // Paints colour through a coverage mask whose top-left pixel lands on topLeft (local).
    void DrawCoverageMask(const CoverageMask& mask, IntPoint topLeft, uint32_t colour,
                          MaskRendering rendering);

private:
    struct Span
    {
        int y;
        int left;
        int right;
    };

    void RebuildClipBoxes();
    bool ClipCoversSurface() const;
    bool InClip(int x, int y) const;
    // The clip rectangles of the band holding row y (surface coordinates).
    std::span<const IntRect> BandAt(int y) const;
    // Spans in surface coordinates. FillSpan clips; WriteSpan does not: callers clip.
    void FillSpan(int y, int left, int right, uint32_t colour);
    void WriteSpan(uint32_t* row, int left, int right, uint32_t colour) const;
    void FillSurfaceRect(const IntRect& surfaceRect, uint32_t colour);
    void DrawOnePixelLine(IntPoint from, IntPoint to, uint32_t colour);
    void DrawPenLine(IntPoint from, IntPoint to, int width, uint32_t colour);
    void PlotPixel(int x, int y, uint32_t colour);
    void FloodFillInPlace(IntPoint seed, uint32_t target, uint32_t colour);
    void FloodFillMasked(IntPoint seed, uint32_t target, uint32_t colour);
    void CopyRows(const Surface& source, const IntRect& sourceRect, IntPoint surfaceDestination);

    Surface target;
    IntPoint origin;
    std::optional<Region> clip;
    std::vector<IntRect> clipBoxes; // clip within the surface, in band order
    struct BandRange
    {
        uint32_t first = 0;
        uint32_t end = 0;
    };
    std::vector<BandRange> bandOfRow; // the clip boxes of each row from clipBounds.top down
    IntRect clipBounds;
    InkMode ink = InkMode::Copy;
};

} // namespace platform
