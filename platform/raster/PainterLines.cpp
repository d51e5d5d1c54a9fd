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

namespace {

// Where a one-pixel line stands at some step: the step's position across the major axis
// (offset), and the remainder that says when the next step moves across.
struct LineCursor
{
    int64_t offset;
    int64_t remainder;
};

// The first step i >= 0 whose offset floor((2 i minor + major) / (2 major)) reaches k.
int64_t FirstStepReaching(int64_t k, int64_t major, int64_t minor)
{
    Int128 numerator = (Int128(2) * k - 1) * major;
    if (numerator <= 0)
        return 0;
    Int128 denominator = Int128(2) * minor;
    return int64_t((numerator + denominator - 1) / denominator);
}

// Steps count pixels from the cursor: plot, then move along, and across when the remainder
// passes twice the major length.
template <typename Plot, typename Along, typename Across>
void Walk(int64_t count, LineCursor cursor, int64_t major, int64_t minor, Plot plot, Along along,
          Across across)
{
    int64_t twiceMajor = 2 * major;
    int64_t twiceMinor = 2 * minor;
    int64_t remainder = cursor.remainder;
    for (int64_t i = 0; i < count; ++i) {
        plot();
        along();
        remainder += twiceMinor;
        if (remainder >= twiceMajor) {
            remainder -= twiceMajor;
            across();
        }
    }
}

} // namespace

// Pixel i of a line (0 <= i < major length) lies i steps along the major axis and
// floor((2 i minor + major) / (2 major)) steps along the minor one: the nearest pixel, halves
// rounded away from the start. The end pixel (i = major length) is not drawn. The line is
// clipped to the clip's bounds before it is drawn, on both axes, so a line that runs far off
// the surface costs no more than its part on it; within a one-rectangle clip the pixels are
// then written with no checks.
void Painter::DrawOnePixelLine(IntPoint from, IntPoint to, uint32_t colour)
{
    IntPoint a = Translated(from, origin);
    IntPoint b = Translated(to, origin);
    if (clipBounds.IsEmpty() || std::max(a.x, b.x) < clipBounds.left ||
        std::min(a.x, b.x) >= clipBounds.right || std::max(a.y, b.y) < clipBounds.top ||
        std::min(a.y, b.y) >= clipBounds.bottom)
        return;
    int64_t dx = int64_t(b.x) - a.x;
    int64_t dy = int64_t(b.y) - a.y;
    bool xMajor = std::llabs(dx) >= std::llabs(dy);
    int64_t major = xMajor ? std::llabs(dx) : std::llabs(dy);
    int64_t minor = xMajor ? std::llabs(dy) : std::llabs(dx);
    if (major == 0)
        return;
    int majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    int minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
    int64_t majorStart = xMajor ? a.x : a.y;
    int64_t minorStart = xMajor ? a.y : a.x;

    int64_t first = 0;
    int64_t last = major - 1;
    LineCursor cursor{0, major};
    if (!clipBounds.Contains(a.x, a.y) || !clipBounds.Contains(b.x, b.y)) {
        int64_t majorLow = xMajor ? clipBounds.left : clipBounds.top;
        int64_t majorHigh = (xMajor ? clipBounds.right : clipBounds.bottom) - 1;
        int64_t minorLow = xMajor ? clipBounds.top : clipBounds.left;
        int64_t minorHigh = (xMajor ? clipBounds.bottom : clipBounds.right) - 1;
        first = std::max(first, majorStep > 0 ? majorLow - majorStart : majorStart - majorHigh);
        last = std::min(last, majorStep > 0 ? majorHigh - majorStart : majorStart - majorLow);
        // The offsets that keep the minor coordinate within the clip.
        int64_t offsetLow = minorStep > 0 ? minorLow - minorStart : minorStart - minorHigh;
        int64_t offsetHigh = minorStep > 0 ? minorHigh - minorStart : minorStart - minorLow;
        if (minor == 0) {
            if (offsetLow > 0 || offsetHigh < 0)
                return;
        } else {
            first = std::max(first, FirstStepReaching(offsetLow, major, minor));
            last = std::min(last, FirstStepReaching(offsetHigh + 1, major, minor) - 1);
        }
        if (first > last)
            return;
        Int128 numerator = Int128(2) * first * minor + major;
        cursor = {int64_t(numerator / (2 * major)), int64_t(numerator % (2 * major))};
    }
    int x = int(xMajor ? majorStart + first * majorStep : minorStart + cursor.offset * minorStep);
    int y = int(xMajor ? minorStart + cursor.offset * minorStep : majorStart + first * majorStep);
    int64_t count = last - first + 1;

    if (clipBoxes.size() != 1) {
        int& alongCoordinate = xMajor ? x : y;
        int& acrossCoordinate = xMajor ? y : x;
        Walk(
            count, cursor, major, minor, [&] { PlotPixel(x, y, colour); },
            [&] { alongCoordinate += majorStep; }, [&] { acrossCoordinate += minorStep; });
        return;
    }
    uint32_t* pixel = target.Row(y) + x;
    ptrdiff_t alongDelta = xMajor ? majorStep : majorStep * ptrdiff_t(target.stride);
    ptrdiff_t acrossDelta = xMajor ? minorStep * ptrdiff_t(target.stride) : minorStep;
    auto along = [&] { pixel += alongDelta; };
    auto across = [&] { pixel += acrossDelta; };
    switch (ink) {
    case InkMode::Copy:
        Walk(
            count, cursor, major, minor, [&] { *pixel = colour; }, along, across);
        break;
    case InkMode::And:
        Walk(
            count, cursor, major, minor, [&] { *pixel &= colour; }, along, across);
        break;
    case InkMode::Or:
        Walk(
            count, cursor, major, minor, [&] { *pixel |= colour; }, along, across);
        break;
    case InkMode::Invert:
        Walk(
            count, cursor, major, minor, [&] { *pixel ^= 0x00FFFFFF; }, along, across);
        break;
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
