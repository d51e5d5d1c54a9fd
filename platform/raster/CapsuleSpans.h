#pragma once

#include "platform/raster/Geometry.h"
#include "platform/raster/IntegerMath.h"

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
    // Rows are cheapest when asked for one after another, top to bottom.
    Span Row(int y);

private:
    // floor((start + slope * step) / divisor) for step = 0, 1, 2, ..., without dividing at each
    // step. The divisor is positive.
    template <typename Integer> struct FloorStepper
    {
        void Start(Integer numerator, Integer slope, Integer positiveDivisor);
        void Advance();
        Integer quotient = 0;
        Integer remainder = 0;
        Integer divisor = 1;
        Integer stepQuotient = 0;
        Integer stepRemainder = 0;
    };

    // The integers u with low(v) <= u * factor <= high(v), where the bounds are linear in the
    // row and factor is fixed; kept row by row with steppers.
    template <typename Integer> struct BandLimit
    {
        void Start(Integer low, Integer lowSlope, Integer high, Integer highSlope, Integer factor);
        void Advance();
        void Restrict(Integer& uLow, Integer& uHigh) const;
        FloorStepper<Integer> first; // smallest u allowed
        FloorStepper<Integer> last;  // largest u allowed
        Integer low = 0, lowSlope = 0, high = 0, highSlope = 0;
        bool factorIsZero = false;
    };

    template <typename Integer> struct State
    {
        BandLimit<Integer> along;  // the projection lies on the segment
        BandLimit<Integer> across; // closer to the segment's line than the radius
    };

    template <typename Integer> void StartRows(State<Integer>& state, int y) const;
    template <typename Integer> Span RowIn(State<Integer>& state, int y);

    // Work in half pixels: ends at 2p + (w odd), pixel centres at 2x + 1, radius w.
    int64_t startX, startY, endX, endY;
    int64_t radius;
    uint64_t crossLimit; // largest |cross product| still inside the band
    bool narrowArithmetic;
    int top, bottom, left, right;
    int nextRow = INT32_MIN;
    State<int64_t> narrow;
    State<Int128> wide;
};

} // namespace platform
