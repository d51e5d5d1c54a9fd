#include "platform/raster/CapsuleSpans.h"

#include "platform/raster/IntegerMath.h"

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

// Narrows [low, high] to the integers u with a <= u * c <= b.
template <typename Integer>
void Restrict(Integer a, Integer b, Integer c, Integer& low, Integer& high)
{
    if (c > 0) {
        low = std::max(low, CeilDivide(a, c));
        high = std::min(high, FloorDivide(b, c));
    } else if (c < 0) {
        low = std::max(low, CeilDivide(b, c));
        high = std::min(high, FloorDivide(a, c));
    } else if (a > 0 || b < 0) {
        low = 1;
        high = 0;
    }
}

} // namespace

CapsuleSpans::CapsuleSpans(IntPoint from, IntPoint to, int width)
{
    int w = std::clamp(width, 1, maximumWidth);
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

CapsuleSpans::Span CapsuleSpans::Row(int y) const
{
    if (y < top || y >= bottom)
        return {};
    return narrowArithmetic ? RowIn<int64_t>(y) : RowIn<Int128>(y);
}

template <typename Integer> CapsuleSpans::Span CapsuleSpans::RowIn(int y) const
{
    Integer centreY = 2 * Integer(y) + 1;
    Integer low = INT64_MAX;
    Integer high = INT64_MIN;
    auto include = [&](Integer first, Integer last) {
        if (first <= last) {
            low = std::min(low, first);
            high = std::max(high, last);
        }
    };

    // The round ends: pixel centres within the radius of either end.
    Integer radiusSquared = Integer(radius) * radius;
    for (auto [endPointX, endPointY] : {std::pair{startX, startY}, std::pair{endX, endY}}) {
        Integer along = centreY - endPointY;
        Integer room = radiusSquared - along * along;
        if (room <= 0)
            continue;
        Integer reach = Integer(IntegerSquareRoot(UInt128(room - 1)));
        include(CeilDivide<Integer>(endPointX - reach - 1, 2),
                FloorDivide<Integer>(endPointX + reach - 1, 2));
    }

    // The band between the ends: with u the pixel centre's horizontal distance from the start,
    // the projection onto the segment lies within it and the distance from its line is below
    // the radius.
    Integer dx = Integer(endX) - startX;
    Integer dy = Integer(endY) - startY;
    if (dx != 0 || dy != 0) {
        Integer v = centreY - startY;
        Integer lengthSquared = dx * dx + dy * dy;
        Integer uLow = 2 * Integer(left) + 1 - startX;
        Integer uHigh = 2 * Integer(right - 1) + 1 - startX;
        Restrict<Integer>(-v * dy, lengthSquared - v * dy, dx, uLow, uHigh);
        Integer limit = Integer(crossLimit);
        Restrict<Integer>(v * dx - limit, v * dx + limit, dy, uLow, uHigh);
        if (uLow <= uHigh)
            include(CeilDivide<Integer>(uLow + startX - 1, 2),
                    FloorDivide<Integer>(uHigh + startX - 1, 2));
    }

    if (low > high)
        return {};
    return {ClampToInt(int64_t(std::max<Integer>(low, left))),
            ClampToInt(int64_t(std::min<Integer>(high, right - 1)) + 1)};
}

} // namespace platform
