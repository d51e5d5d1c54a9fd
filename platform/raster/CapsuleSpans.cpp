/*
 * Finds, row by row, the half-open run of pixels whose centres lie strictly inside a thick line
 * with round ends, using integers alone. Coordinates are doubled, so pixel x has its centre at 2x
 * + 1 and the radius equals the width in pixels. The constructor fixes the bounding box and picks
 * narrow or wide integers; Row then joins the two end discs with the band between them. The band's
 * limits are stepped from row to row, and asking for rows out of sequence sets them up afresh.
 */
#include "platform/raster/CapsuleSpans.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace platform {

namespace {

// Below these sizes every product fits in 64 bits.
constexpr int64_t narrowCoordinateLimit = int64_t(1) << 14;
constexpr int64_t narrowWidthLimit = int64_t(1) << 14;

// First pixel whose centre 2x + 1 exceeds the half-pixel bound, and the last one below it.
int64_t FirstPixelAbove(int64_t halfPixelBound)
{
    // A centre exactly on the bound is left out: a bound of 5 gives pixel 3 (centre 7), since
    // pixel 2 has its centre at 5.
    return FloorDivide<int64_t>(halfPixelBound - 1, 2) + 1;
}

int64_t LastPixelBelow(int64_t halfPixelBound)
{
    return CeilDivide<int64_t>(halfPixelBound - 1, 2) - 1;
}

int ClampToInt(int64_t value)
{
    return int(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

} // namespace

template <typename Integer>
void CapsuleSpans::FloorStepper<Integer>::Start(Integer numerator, Integer slope,
                                                Integer positiveDivisor)
{
    divisor = positiveDivisor;
    quotient = FloorDivide(numerator, divisor);
    remainder = numerator - quotient * divisor;
    stepQuotient = FloorDivide(slope, divisor);
    stepRemainder = slope - stepQuotient * divisor;
}

template <typename Integer> void CapsuleSpans::FloorStepper<Integer>::Advance()
{
    quotient += stepQuotient;
    remainder += stepRemainder;
    // Both remainders are below the divisor, so one correction is enough. From 7 with slope -3 and
    // divisor 5, the values 7, 4, 1 give quotients 1, 0, 0 without a new division.
    if (remainder >= divisor) {
        remainder -= divisor;
        ++quotient;
    }
}

template <typename Integer>
void CapsuleSpans::BandLimit<Integer>::Start(Integer lowBound, Integer lowBoundSlope,
                                             Integer highBound, Integer highBoundSlope,
                                             Integer factor)
{
    low = lowBound;
    lowSlope = lowBoundSlope;
    high = highBound;
    highSlope = highBoundSlope;
    factorIsZero = factor == 0;
    if (factorIsZero)
        return;
    // Dividing by a negative factor swaps the bounds; ceil(n / d) = floor((n + d - 1) / d).
    if (factor > 0) {
        first.Start(lowBound + factor - 1, lowBoundSlope, factor);
        last.Start(highBound, highBoundSlope, factor);
    } else {
        // With factor -3 and bounds -7 and 5, first is floor(-3 / 3) = -1 and last is floor(7 / 3)
        // = 2, the range of u for which -3u stays within the bounds.
        first.Start(-highBound - factor - 1, -highBoundSlope, -factor);
        last.Start(-lowBound, -lowBoundSlope, -factor);
    }
}

template <typename Integer> void CapsuleSpans::BandLimit<Integer>::Advance()
{
    if (factorIsZero) {
        low += lowSlope;
        high += highSlope;
        return;
    }
    first.Advance();
    last.Advance();
}

template <typename Integer>
void CapsuleSpans::BandLimit<Integer>::Restrict(Integer& uLow, Integer& uHigh) const
{
    if (factorIsZero) {
        // With a zero factor the product is 0 whatever u is, so the range is either left as it is
        // or emptied.
        if (low > 0 || high < 0) {
            uLow = 1;
            uHigh = 0;
        }
        return;
    }
    uLow = std::max(uLow, first.quotient);
    uHigh = std::min(uHigh, last.quotient);
}

CapsuleSpans::CapsuleSpans(IntPoint from, IntPoint to, int width)
{
    int w = std::clamp(width, 1, maximumWidth);
    // An odd width centres the line on the pixel's centre, an even one on its corner: at
    // coordinate 5, width 1 covers pixel 5 and width 2 covers pixels 4 and 5.
    int64_t offset = w % 2;
    startX = 2 * int64_t(from.x) + offset;
    startY = 2 * int64_t(from.y) + offset;
    endX = 2 * int64_t(to.x) + offset;
    endY = 2 * int64_t(to.y) + offset;
    radius = w;

    int64_t dx = endX - startX;
    int64_t dy = endY - startY;
    UInt128 lengthSquared = UInt128(Int128(dx) * dx + Int128(dy) * dy);
    UInt128 limitSquared = UInt128(radius * radius) * lengthSquared;
    // Taking 1 off before the root keeps out centres exactly at the radius: 144 gives 11, not 12.
    // A single point is handled apart, as 0 - 1 would wrap in an unsigned type.
    crossLimit = lengthSquared == 0 ? 0 : IntegerSquareRoot(limitSquared - 1);

    auto small = [](int64_t value) {
        return value > -narrowCoordinateLimit && value < narrowCoordinateLimit;
    };
    narrowArithmetic =
        small(from.x) && small(from.y) && small(to.x) && small(to.y) && w < narrowWidthLimit;

    top = ClampToInt(FirstPixelAbove(std::min(startY, endY) - radius));
    bottom = ClampToInt(LastPixelBelow(std::max(startY, endY) + radius) + 1);
    left = ClampToInt(FirstPixelAbove(std::min(startX, endX) - radius));
    right = ClampToInt(LastPixelBelow(std::max(startX, endX) + radius) + 1);
}

CapsuleSpans::Span CapsuleSpans::Row(int y)
{
    if (y < top || y >= bottom)
        return {};
    return narrowArithmetic ? RowIn(narrow, y) : RowIn(wide, y);
}

// With u the pixel centre's horizontal distance from the start and v its vertical one, the
// projection onto the segment lies on it when 0 <= u dx + v dy <= |d|^2, and the centre is
// near enough to the line when |u dy - v dx| <= crossLimit. Both bounds on u move linearly
// from row to row.
template <typename Integer> void CapsuleSpans::StartRows(State<Integer>& state, int y) const
{
    Integer v = 2 * Integer(y) + 1 - startY;
    Integer dx = Integer(endX) - startX;
    Integer dy = Integer(endY) - startY;
    Integer lengthSquared = dx * dx + dy * dy;
    Integer limit = Integer(crossLimit);
    state.along.Start(-v * dy, -2 * dy, lengthSquared - v * dy, -2 * dy, dx);
    state.across.Start(v * dx - limit, 2 * dx, v * dx + limit, 2 * dx, dy);
}

template <typename Integer> CapsuleSpans::Span CapsuleSpans::RowIn(State<Integer>& state, int y)
{
    if (y != nextRow)
        StartRows(state, y);
    nextRow = y + 1;

    Integer low = INT64_MAX;
    Integer high = INT64_MIN;
    auto include = [&](Integer first, Integer last) {
        if (first <= last) {
            low = std::min(low, first);
            high = std::max(high, last);
        }
    };

    // The round ends: pixel centres within the radius of either end.
    Integer centreY = 2 * Integer(y) + 1;
    Integer radiusSquared = Integer(radius) * radius;
    for (auto [endPointX, endPointY] : {std::pair{startX, startY}, std::pair{endX, endY}}) {
        Integer along = centreY - endPointY;
        Integer room = radiusSquared - along * along;
        if (room <= 0)
            continue;
        // For radius 3 and a row 2 away, room is 5 and reach 2, so an end at 11 covers centres 9
        // to 13, pixels 4 to 6.
        Integer reach = Integer(IntegerSquareRoot(UInt128(room - 1)));
        include(CeilDivide<Integer>(endPointX - reach - 1, 2),
                FloorDivide<Integer>(endPointX + reach - 1, 2));
    }

    // The band between the ends.
    if (endX != startX || endY != startY) {
        Integer uLow = 2 * Integer(left) + 1 - startX;
        Integer uHigh = 2 * Integer(right - 1) + 1 - startX;
        state.along.Restrict(uLow, uHigh);
        state.across.Restrict(uLow, uHigh);
        if (uLow <= uHigh)
            include(CeilDivide<Integer>(uLow + startX - 1, 2),
                    FloorDivide<Integer>(uHigh + startX - 1, 2));
        // Stepped even when the band gave this row nothing, because nextRow already promises that
        // the state stands at the next row.
        state.along.Advance();
        state.across.Advance();
    }

    // The shape is convex, so its parts join into one run and the lowest and highest pixel
    // describe it fully.
    if (low > high)
        return {};
    return {ClampToInt(int64_t(std::max<Integer>(low, left))),
            ClampToInt(int64_t(std::min<Integer>(high, right - 1)) + 1)};
}

} // namespace platform
