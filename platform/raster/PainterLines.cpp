#include "platform/raster/Painter.h"

#include "platform/raster/CapsuleSpans.h"
#include "platform/raster/IntegerMath.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

void Painter::DrawLine(IntPoint from, IntPoint to, int width, uint32_t colour)
{
    if (width == 1)
        DrawOnePixelLine(from, to, colour);
    else if (width > 1)
        DrawPenLine(from, to, width, colour);
}

void Painter::DrawPolyline(std::span<const IntPoint> points, bool closed, int width,
                           uint32_t colour)
{
    if (points.size() < 2)
        return;
    for (size_t i = 1; i < points.size(); ++i)
        DrawLine(points[i - 1], points[i], width, colour);
    if (closed)
        DrawLine(points.back(), points.front(), width, colour);
}

// Pixel i of a line (0 <= i < major length) lies i steps along the major axis and
// floor((2 i minor + major) / (2 major)) steps along the minor one: the nearest pixel, halves
// rounded away from the start. The end pixel (i = major length) is not drawn. Only the steps
// whose major coordinate falls inside the clip are visited, so a line that runs far off the
// surface costs no more than one that stays on it.
void Painter::DrawOnePixelLine(IntPoint from, IntPoint to, uint32_t colour)
{
    IntPoint a = Translated(from, origin);
    IntPoint b = Translated(to, origin);
    int64_t dx = int64_t(b.x) - a.x;
    int64_t dy = int64_t(b.y) - a.y;
    bool xMajor = std::llabs(dx) >= std::llabs(dy);
    int64_t major = xMajor ? std::llabs(dx) : std::llabs(dy);
    int64_t minor = xMajor ? std::llabs(dy) : std::llabs(dx);
    if (major == 0 || clipBounds.IsEmpty())
        return;
    int majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    int minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
    int64_t majorStart = xMajor ? a.x : a.y;
    int64_t minorStart = xMajor ? a.y : a.x;
    int64_t clipLow = xMajor ? clipBounds.left : clipBounds.top;
    int64_t clipHigh = (xMajor ? clipBounds.right : clipBounds.bottom) - 1;

    // Steps whose major coordinate lies within [clipLow, clipHigh].
    int64_t first = majorStep > 0 ? clipLow - majorStart : majorStart - clipHigh;
    int64_t last = majorStep > 0 ? clipHigh - majorStart : majorStart - clipLow;
    first = std::max<int64_t>(first, 0);
    last = std::min<int64_t>(last, major - 1);
    if (first > last)
        return;

    Int128 numerator = Int128(2) * first * minor + major;
    int64_t twiceMajor = 2 * major;
    int64_t offset = int64_t(numerator / twiceMajor);
    int64_t remainder = int64_t(numerator % twiceMajor);
    bool singleClipBox = clipBoxes.size() == 1;
    for (int64_t i = first; i <= last; ++i) {
        int64_t along = majorStart + i * majorStep;
        int64_t across = minorStart + offset * minorStep;
        int64_t x = xMajor ? along : across;
        int64_t y = xMajor ? across : along;
        if (clipBounds.Contains(int(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX)),
                                int(std::clamp<int64_t>(y, INT32_MIN, INT32_MAX)))) {
            if (singleClipBox)
                WriteSpan(target.Row(int(y)), int(x), int(x) + 1, colour);
            else
                PlotPixel(int(x), int(y), colour);
        }
        remainder += 2 * minor;
        if (remainder >= twiceMajor) {
            remainder -= twiceMajor;
            ++offset;
        }
    }
}

void Painter::DrawPenLine(IntPoint from, IntPoint to, int width, uint32_t colour)
{
    CapsuleSpans capsule(Translated(from, origin), Translated(to, origin), width);
    int firstRow = std::max(capsule.Top(), clipBounds.top);
    int endRow = std::min(capsule.Bottom(), clipBounds.bottom);
    for (int y = firstRow; y < endRow; ++y) {
        CapsuleSpans::Span span = capsule.Row(y);
        if (!span.IsEmpty())
            FillSpan(y, span.left, span.right, colour);
    }
}

} // namespace platform
