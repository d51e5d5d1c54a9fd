#include "platform/raster/EllipseSpans.h"

#include "platform/raster/IntegerMath.h"

#include <algorithm>

namespace platform {

namespace {

// Ellipses are computed on rectangles no larger than 2^31 each way, which keeps the exact
// arithmetic below inside 128 bits; nothing that large is ever visible.
constexpr int coordinateLimit = 1 << 30;
// Below this size width^2 * height^2 fits in 64 bits.
constexpr int64_t narrowSize = int64_t(1) << 15;

int Limit(int coordinate)
{
    return std::clamp(coordinate, -coordinateLimit, coordinateLimit);
}

} // namespace

EllipseSpans::EllipseSpans(const IntRect& rect)
    : bounds{Limit(rect.left), Limit(rect.top), Limit(rect.right), Limit(rect.bottom)}
{
    if (bounds.IsEmpty()) {
        bounds = {};
        return;
    }
    width = int64_t(bounds.right) - bounds.left;
    height = int64_t(bounds.bottom) - bounds.top;
}

EllipseSpans::Span EllipseSpans::Row(int y) const
{
    if (y < bounds.top || y >= bounds.bottom)
        return {};
    // In units of half a pixel, measured from the centre: the pixel centre is at dx, dy and the
    // ellipse has half-axes width and height, so a pixel is inside when
    // dx^2 * height^2 + dy^2 * width^2 <= width^2 * height^2.
    int64_t dy = 2 * (int64_t(y) - bounds.top) + 1 - height;
    int64_t maximumDx;
    if (width < narrowSize && height < narrowSize) {
        uint64_t heightSquared = uint64_t(height * height);
        uint64_t room = uint64_t(width * width) * (heightSquared - uint64_t(dy * dy));
        maximumDx = int64_t(IntegerSquareRoot(room / heightSquared));
    } else {
        UInt128 heightSquared = UInt128(height * height);
        UInt128 room = UInt128(width * width) * (heightSquared - UInt128(dy * dy));
        maximumDx = int64_t(IntegerSquareRoot(room / heightSquared));
    }
    // Pixel column k (0-based in the rectangle) has dx = 2k + 1 - width.
    int64_t first = std::max<int64_t>(0, CeilDivide<int64_t>(width - 1 - maximumDx, 2));
    int64_t last = std::min<int64_t>(width - 1, FloorDivide<int64_t>(width - 1 + maximumDx, 2));
    if (first > last)
        return {};
    return {int(bounds.left + first), int(bounds.left + last + 1)};
}

} // namespace platform
