/*
 * Checks a scan for the end of a run of equal pixels and a fill, over many lengths and start
 * offsets.
 */
#include "platform/raster/PixelFill.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PixelFill, RunEndsAtTheFirstOtherPixelOrTheLimitWhereverTheyFall)
{
    // Long enough for the scan's blocks of many pixels, twice over, and its tail.
    std::vector<uint32_t> row(200, 7);
    for (int start : {0, 1, 3, 5}) {
        for (int other = start; other <= 185; ++other) {
            row.assign(200, 7);
            row[size_t(other)] = 8;
            EXPECT_EQ(platform::RunOfValueEnd(row.data(), start, 190, 7), other)
                << "from " << start;
            // The limit is exclusive: here all pixels before it match, so the scan must return the
            // limit itself, even when it equals the start.
            EXPECT_EQ(platform::RunOfValueEnd(row.data(), start, other, 7), other)
                << "limit before the other pixel, from " << start;
        }
    }
}

TEST(PixelFill, FillWritesExactlyItsPixels)
{
    // Even the longest fill ends at index 36 of 40, leaving untouched pixels on both sides to
    // reveal a stray write.
    for (size_t count : {0, 1, 3, 4, 17, 33}) {
        std::vector<uint32_t> pixels(40, 1);
        platform::FillPixels(pixels.data() + 3, count, 0x00ABCDEF);
        for (size_t i = 0; i < pixels.size(); ++i)
            EXPECT_EQ(pixels[i], i >= 3 && i < 3 + count ? 0x00ABCDEFu : 1u) << count << " " << i;
    }
}

} // namespace
