#pragma once

#include "platform/raster/Geometry.h"

#include <cstdint>

namespace platform {

// The pixels a round-ended pen of width w covers along a segment: those whose centres lie closer
// than w / 2 to the segment. The pen is centred on pixel centres for odd widths and on the
// top-left corners of the pixels for even widths, so it covers exactly w pixels across.
class CapsuleSpans
{
public:
    // Widths beyond this are held at it; such a pen covers any surface there is.
    static constexpr int maximumWidth = 1 << 20;

    CapsuleSpans(IntPoint from, IntPoint to, int width);

    int Top() const { return top; }
    int Bottom() const { return bottom; }

    struct Span
    {
        int left = 0;
        int right = 0;
        bool IsEmpty() const { return right <= left; }
    };
    Span Row(int y) const;

private:
    template <typename Integer> Span RowIn(int y) const;

    // Work in half pixels: ends at 2p + (w odd), pixel centres at 2x + 1, radius w.
    int64_t startX, startY, endX, endY;
    int64_t radius;
    uint64_t crossLimit; // largest |cross product| still inside the band
    bool narrowArithmetic;
    int top, bottom, left, right;
};

} // namespace platform
