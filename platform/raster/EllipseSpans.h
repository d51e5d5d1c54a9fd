#pragma once

#include "platform/raster/Geometry.h"

namespace platform {

// The filled ellipse inscribed in a rectangle, one span of pixels per row. A pixel belongs to
// the ellipse when its centre lies inside or on the ellipse. Filled ovals, oval frames and oval
// regions are all made from these spans, so they meet exactly.
class EllipseSpans
{
public:
    explicit EllipseSpans(const IntRect& rect);

    bool IsEmpty() const { return bounds.IsEmpty(); }
    int Top() const { return bounds.top; }
    int Bottom() const { return bounds.bottom; }

    // The pixels [left, right) of row y; empty (left == right) outside the ellipse.
    struct Span
    {
        int left = 0;
        int right = 0;
        bool IsEmpty() const { return right <= left; }
    };
    Span Row(int y) const;

private:
    IntRect bounds;
    int64_t width = 0;
    int64_t height = 0;
};

} // namespace platform
