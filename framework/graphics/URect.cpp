/*
 * Integer arithmetic on rectangles whose right and bottom edges are exclusive. Centring, moving
 * and aligning treat each axis as a separate span and meet in MoveSpan. Computed edges go back
 * through Narrow, so one beyond the 32-bit range stops at the limit.
 */
#include "framework/graphics/URect.h"

#include <algorithm>

namespace UGraphics {

namespace {

// Coordinates are worked in 64 bits and brought back, so sums of far-apart edges cannot wrap.
int32_t Narrow(int64_t value)
{
    return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Moves the span [first, last) to start at start, keeping its length.
void MoveSpan(int32_t& first, int32_t& last, int64_t start)
{
    // Taken before first is overwritten. The two ends are clamped separately below, so a span
    // pushed past the 32-bit limit comes out shorter.
    int64_t length = int64_t(last) - first;
    first = Narrow(start);
    last = Narrow(start + length);
}

// Splits the spare room evenly. A span of length 4 in [10, 21) starts at (10 + 21 - 4) / 2 = 13,
// with the odd pixel left at the end.
int64_t CentredStart(int32_t first, int32_t last, int32_t outerFirst, int32_t outerLast)
{
    return (int64_t(outerFirst) + outerLast - (int64_t(last) - first)) / 2;
}

void KeepInside(int32_t& first, int32_t& last, int32_t outerFirst, int32_t outerLast)
{
    if (first < outerFirst) {
        MoveSpan(first, last, outerFirst);
    } else if (last > outerLast) {
        MoveSpan(first, last, int64_t(outerLast) - (int64_t(last) - first));
        // A span longer than the outer one would now start before it, so the start wins: [5, 25)
        // in [0, 10) moves to [-10, 10), then to [0, 20).
        if (first < outerFirst)
            MoveSpan(first, last, outerFirst);
    }
}

} // namespace

bool IsEmptyRect(const Rect& rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

bool PointInRect(const Rect& rect, Point point)
{
    return point.h >= rect.left && point.h < rect.right && point.v >= rect.top &&
           point.v < rect.bottom;
}

void OffsetRect(Rect& rect, int32_t dh, int32_t dv)
{
    rect = {Narrow(int64_t(rect.left) + dh), Narrow(int64_t(rect.top) + dv),
            Narrow(int64_t(rect.right) + dh), Narrow(int64_t(rect.bottom) + dv)};
}

// Nothing stops the edges from crossing: left 0 and right 10 inset by 6 give left 6 and right 4,
// which IsEmptyRect reports as empty.
void InsetRect(Rect& rect, int32_t dh, int32_t dv)
{
    rect = {Narrow(int64_t(rect.left) + dh), Narrow(int64_t(rect.top) + dv),
            Narrow(int64_t(rect.right) - dh), Narrow(int64_t(rect.bottom) - dv)};
}

void UnionRect(Rect& a, const Rect& b)
{
    if (IsEmptyRect(b))
        return;
    if (IsEmptyRect(a)) {
        a = b;
        return;
    }
    UnionRectInto(a, b, a);
}

void UnionRectInto(const Rect& a, const Rect& b, Rect& out)
{
    out = {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
           std::max(a.bottom, b.bottom)};
}

// Strict comparisons, so rectangles that only share an edge do not intersect, and neither does an
// empty one with anything.
bool RectsIntersect(const Rect& a, const Rect& b)
{
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

bool IntersectRect(const Rect& a, const Rect& b, Rect& out)
{
    Rect overlap{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    if (IsEmptyRect(overlap)) {
        out = {};
        return false;
    }
    out = overlap;
    return true;
}

void PinRect(Rect& a, const Rect& b)
{
    // An edge outside goes to the nearest side of b, so an a wholly beyond b collapses: 12 to 20
    // against 0 to 10 becomes 10 to 10.
    auto pin = [](int32_t value, int32_t low, int32_t high) {
        return std::min(std::max(value, low), high);
    };
    a = {pin(a.left, b.left, b.right), pin(a.top, b.top, b.bottom), pin(a.right, b.left, b.right),
         pin(a.bottom, b.top, b.bottom)};
}

void NormalizeRect(Rect& a)
{
    if (a.bottom < a.top)
        std::swap(a.top, a.bottom);
    if (a.right < a.left)
        std::swap(a.left, a.right);
}

void CentreRect(Rect& a, const Rect& b)
{
    CentreRectHorizontally(a, b);
    CentreRectVertically(a, b);
}

void CentreRectHorizontally(Rect& a, const Rect& b)
{
    MoveSpan(a.left, a.right, CentredStart(a.left, a.right, b.left, b.right));
}

void CentreRectVertically(Rect& a, const Rect& b)
{
    MoveSpan(a.top, a.bottom, CentredStart(a.top, a.bottom, b.top, b.bottom));
}

void MoveRectTo(Rect& a, int32_t h, int32_t v)
{
    MoveSpan(a.left, a.right, h);
    MoveSpan(a.top, a.bottom, v);
}

void AlignRect(Rect& a, uint32_t flags, const Rect& b)
{
    if (flags & align_Left)
        MoveSpan(a.left, a.right, b.left);
    else if (flags & align_Right)
        MoveSpan(a.left, a.right, int64_t(b.right) - (int64_t(a.right) - a.left));
    else if (flags & align_CentreHorizontally)
        CentreRectHorizontally(a, b);
    else if (flags & align_InsideHorizontally)
        KeepInside(a.left, a.right, b.left, b.right);

    // Handled apart from the horizontal flags, so one call can align both axes.
    if (flags & align_Top)
        MoveSpan(a.top, a.bottom, b.top);
    else if (flags & align_Bottom)
        MoveSpan(a.top, a.bottom, int64_t(b.bottom) - (int64_t(a.bottom) - a.top));
    else if (flags & align_CentreVertically)
        CentreRectVertically(a, b);
    else if (flags & align_InsideVertically)
        KeepInside(a.top, a.bottom, b.top, b.bottom);
}

} // namespace UGraphics
