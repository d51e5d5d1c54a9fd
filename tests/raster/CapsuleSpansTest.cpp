/*
 * Checks the row spans of a thick line with round ends, pixel by pixel, against a slow geometric
 * test in 128-bit integers, and an integer square root against exact squares. The comparison
 * helper builds one capsule, walks a box around it and asks both sides about each pixel. Segments
 * come from a fixed pseudo-random sequence and from two far-off positions.
 */
#include "platform/raster/CapsuleSpans.h"
#include "platform/raster/IntegerMath.h"

#include <gtest/gtest.h>

using platform::CapsuleSpans;
using platform::Int128;
using platform::IntPoint;

namespace {

// Whether pixel (x, y) is covered, straight from the definition: its centre lies closer than
// w / 2 to the segment. In half pixels, with the pen on pixel centres for odd w and on pixel
// corners for even w.
bool Covered(IntPoint from, IntPoint to, int w, int x, int y)
{
    // Doubling keeps corners and centres integral, and the radius w / 2 becomes w. With w = 2 and
    // both ends at (0, 0), pixel (0, 0) gives 1 + 1 < 4 and is covered, while (1, 0) gives 9 + 1
    // and is not.
    Int128 offset = w % 2;
    Int128 ax = 2 * Int128(from.x) + offset, ay = 2 * Int128(from.y) + offset;
    Int128 bx = 2 * Int128(to.x) + offset, by = 2 * Int128(to.y) + offset;
    Int128 cx = 2 * Int128(x) + 1, cy = 2 * Int128(y) + 1;
    Int128 dx = bx - ax, dy = by - ay;
    Int128 ux = cx - ax, uy = cy - ay;
    Int128 radiusSquared = Int128(w) * w;
    Int128 lengthSquared = dx * dx + dy * dy;
    Int128 dot = ux * dx + uy * dy;
    if (lengthSquared == 0 || dot <= 0)
        return ux * ux + uy * uy < radiusSquared;
    if (dot >= lengthSquared)
        return (cx - bx) * (cx - bx) + (cy - by) * (cy - by) < radiusSquared;
    // The distance to the line is |cross| / length; squaring and multiplying out avoids division
    // and rounding.
    Int128 cross = ux * dy - uy * dx;
    return cross * cross < radiusSquared * lengthSquared;
}

void ExpectMatchesDefinition(IntPoint from, IntPoint to, int w)
{
    CapsuleSpans capsule(from, to, w);
    // The margin takes in pixels beyond the round ends, so a span that is too wide fails as well.
    int lowX = std::min(from.x, to.x) - w - 2;
    int highX = std::max(from.x, to.x) + w + 2;
    for (int y = std::min(from.y, to.y) - w - 2; y <= std::max(from.y, to.y) + w + 2; ++y) {
        CapsuleSpans::Span span = capsule.Row(y);
        for (int x = lowX; x <= highX; ++x) {
            bool inSpan = x >= span.left && x < span.right;
            ASSERT_EQ(inSpan, Covered(from, to, w, x, y))
                << "(" << from.x << ", " << from.y << ") to (" << to.x << ", " << to.y << ") width "
                << w << " at " << x << ", " << y;
        }
    }
}

} // namespace

TEST(CapsuleSpans, RowsAreExactlyThePixelsWithinHalfThePenOfTheSegment)
{
    uint32_t seed = 7;
    auto next = [&](int range) {
        seed = seed * 1103515245 + 12345;
        return int((seed >> 8) % uint32_t(range)) - range / 2;
    };
    for (int i = 0; i < 400; ++i) {
        IntPoint from{next(40), next(40)};
        IntPoint to{next(40), next(40)};
        if (i % 10 == 0)
            to.y = from.y;
        if (i % 10 == 1)
            to.x = from.x;
        if (i % 10 == 2)
            to = from;
        // Widths run from 2 to 16, and the horizontal, vertical and single-point cases each meet
        // odd and even ones.
        ExpectMatchesDefinition(from, to, 2 + i % 15);
    }
}

TEST(CapsuleSpans, FarCoordinatesUseWideArithmeticWithTheSameResult)
{
    const int far = 1 << 20;
    ExpectMatchesDefinition({far, far}, {far + 23, far - 17}, 6);
    ExpectMatchesDefinition({-far, 5}, {-far + 9, 40}, 7);
}

TEST(IntegerSquareRoot, IsTheFloorOfTheRoot)
{
    using platform::IntegerSquareRoot;
    using platform::UInt128;
    // Around 2^52 and 2^53 the root found through a double gives way to the exact one.
    const uint64_t roots[] = {0,           1,
                              2,           3,
                              1000,        (1u << 26) - 1,
                              1u << 26,    (1u << 26) + 1,
                              94906265,    94906266,
                              4294967295u, uint64_t(1) << 40,
                              ~uint64_t(0)};
    for (uint64_t root : roots) {
        UInt128 square = UInt128(root) * root;
        EXPECT_EQ(IntegerSquareRoot(square), root);
        if (root > 0) {
            EXPECT_EQ(IntegerSquareRoot(square - 1), root - 1);
        }
        // This is (root + 1)^2 - 1, the largest value with this root; for the last root it is
        // 2^128 - 1, which still fits.
        EXPECT_EQ(IntegerSquareRoot(square + 2 * UInt128(root)), root);
    }
}
