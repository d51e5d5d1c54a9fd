/*
 * Checks the painter calls that bring in ready pixels: copying from a surface, decoding indexed or
 * packed rows, and drawing coverage masks. Each test starts from an all-white TestCanvas, sets
 * clip or origin before the call that depends on them, and then compares single pixels or the text
 * picture.
 */
#include "tests/raster/TestCanvas.h"

#include <gtest/gtest.h>

#include <array>

using platform::IntPoint;
using platform::IntRect;

namespace {

// Every pixel a different colour, so any misplaced pixel shows.
void Number(TestCanvas& canvas)
{
    // The colours stay distinct up to a width of 256: there pixel (255, 0) gets 256 and (0, 1)
    // gets 257.
    for (int y = 0; y < canvas.surface.height; ++y)
        for (int x = 0; x < canvas.surface.width; ++x)
            canvas.surface.Row(y)[x] = uint32_t(y * 256 + x + 1);
}

} // namespace

TEST(PainterCopy, OverlappingCopiesWithinOneSurfaceComeOutRight)
{
    const IntPoint moves[] = {{3, 0}, {-3, 0}, {0, 2}, {0, -2}, {2, 3}, {-2, -3}};
    for (bool clipped : {false, true}) {
        for (IntPoint move : moves) {
            TestCanvas canvas(12, 10);
            Number(canvas);
            // The copy overwrites part of its own source, so the expected values must come from an
            // untouched twin.
            TestCanvas original(12, 10);
            Number(original);
            if (clipped) {
                // Two clip rectangles: copying one after the other must not feed the second
                // with pixels the first has already overwritten.
                platform::Region clip(IntRect{0, 0, 6, 10});
                clip.Unite(IntRect{7, 0, 12, 10});
                canvas.painter.SetClip(clip);
            }
            // The block is 7 by 5, larger than each move, so source and target overlap. Moves {-3,
            // 0} and {-2, -3} also push a column or row off the surface, since 2 - 3 = -1.
            const IntRect source{2, 2, 9, 7};
            canvas.painter.CopyFrom(canvas.surface, source,
                                    {source.left + move.x, source.top + move.y});
            for (int y = 0; y < 10; ++y) {
                for (int x = 0; x < 12; ++x) {
                    IntPoint from{x - move.x, y - move.y};
                    // Column 6 is the gap between the clip rectangles and keeps its old colour.
                    // For move {3, 0}, pixel (5, 2) comes from (2, 2) and must be 2 * 256 + 3 =
                    // 515.
                    bool copied = source.Contains(from.x, from.y) && (!clipped || x != 6);
                    uint32_t expected = copied ? original.At(from.x, from.y) : original.At(x, y);
                    ASSERT_EQ(canvas.At(x, y), expected)
                        << x << ", " << y << " moved by " << move.x << ", " << move.y;
                }
            }
        }
    }
}

TEST(PainterCopy, CopiesAreCutToTheSourceSurface)
{
    TestCanvas source(4, 4);
    source.painter.FillRect({0, 0, 4, 4}, 0x123456);
    TestCanvas canvas(8, 8);
    // Cutting to the 4 by 4 source leaves {0, 0, 4, 3}. The two columns and rows lost at the top
    // left still count for placement, so the block lands at (2, 2).
    canvas.painter.CopyFrom(source.surface, {-2, -2, 6, 3}, {0, 0});
    EXPECT_EQ(canvas.Picture(0x123456), "........\n"
                                        "........\n"
                                        "..####..\n"
                                        "..####..\n"
                                        "..####..\n"
                                        "........\n"
                                        "........\n"
                                        "........\n");
}

TEST(PainterCopy, IndexedPixelsOfEveryDepthDecodeToTheirColours)
{
    const uint32_t table[] = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    struct Case
    {
        int depth;
        std::array<uint8_t, 16> row; // four pixels: indices 0, 1, 2, 3 or their colours
    };
    // Depths below 8 hold the leftmost pixel in the highest bits: 0x1B is 00 01 10 11. At 16 the
    // low byte comes first, so 0x00, 0x7C is 0x7C00, five bits of red. Depths 24 and 32 store
    // blue, green, red, and the 9 in each fourth byte must not reach the result.
    const Case cases[] = {
        {1, {0x50}}, // 0 1 0 1
        {2, {0x1B}},
        {4, {0x01, 0x23}},
        {8, {0, 1, 2, 3}},
        {16, {0x00, 0x00, 0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00}},
        {24, {0, 0, 0, 0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0}},
        {32, {0, 0, 0, 9, 0, 0, 0xFF, 9, 0, 0xFF, 0, 9, 0xFF, 0, 0, 9}},
    };
    for (const Case& c : cases) {
        platform::IndexedPixels pixels{c.row.data(), 4, 1, c.row.size(), c.depth, table, 4};
        TestCanvas canvas(4, 1);
        canvas.painter.CopyIndexed(pixels, {0, 0, 4, 1}, {0, 0});
        bool twoColours = c.depth == 1;
        EXPECT_EQ(canvas.At(0, 0), table[0]) << c.depth;
        EXPECT_EQ(canvas.At(1, 0), table[1]) << c.depth;
        EXPECT_EQ(canvas.At(2, 0), twoColours ? table[0] : table[2]) << c.depth;
        EXPECT_EQ(canvas.At(3, 0), twoColours ? table[1] : table[3]) << c.depth;
    }
}

TEST(PainterCopy, IndexedCopySkipsTheTransparentValueAndBlackensIndicesBeyondTheTable)
{
    const uint32_t table[] = {0x111111, 0x222222};
    const uint8_t row[] = {0, 1, 7, 1};
    platform::IndexedPixels pixels{row, 4, 1, 4, 8, table, 2};
    TestCanvas canvas(4, 1);
    // The last argument is the index to leave out, so both pixels with index 1 stay white. Index 7
    // lies beyond the two table entries and turns black.
    canvas.painter.CopyIndexed(pixels, {0, 0, 4, 1}, {0, 0}, 1u);
    EXPECT_EQ(canvas.At(0, 0), 0x111111u);
    EXPECT_EQ(canvas.At(1, 0), TestCanvas::white);
    EXPECT_EQ(canvas.At(2, 0), 0x000000u);
    EXPECT_EQ(canvas.At(3, 0), TestCanvas::white);
}

TEST(PainterCopy, CoverageMasksBlendOrThreshold)
{
    const uint8_t coverage[] = {0, 64, 128, 255};
    platform::CoverageMask mask{coverage, 4, 1, 4};
    TestCanvas blended(4, 1);
    // Black over white leaves 255 - coverage: 64 gives 191 = 0xBF and 128 gives 127 = 0x7F.
    blended.painter.DrawCoverageMask(mask, {0, 0}, 0x000000, platform::MaskRendering::Blend);
    EXPECT_EQ(blended.At(0, 0), 0xFFFFFFu);
    EXPECT_EQ(blended.At(1, 0), 0xBFBFBFu);
    EXPECT_EQ(blended.At(2, 0), 0x7F7F7Fu);
    EXPECT_EQ(blended.At(3, 0), 0x000000u);
    TestCanvas solid(4, 1);
    solid.painter.DrawCoverageMask(mask, {0, 0}, 0x000000, platform::MaskRendering::Threshold);
    EXPECT_EQ(solid.Picture(), "..##\n");
}

TEST(PainterCopy, CoverageMaskIsPlacedByTheOriginAndClipped)
{
    const uint8_t coverage[] = {255, 255, 255, 255};
    platform::CoverageMask mask{coverage, 2, 2, 2};
    TestCanvas canvas(4, 3);
    canvas.painter.SetOrigin({1, 0});
    canvas.painter.SetClip(platform::Region(IntRect{0, 0, 4, 2}));
    // Origin plus position puts the mask at (3, 1). Its second column falls off the surface and
    // its second row below the clip, which leaves one pixel.
    canvas.painter.DrawCoverageMask(mask, {2, 1}, 0x000000, platform::MaskRendering::Threshold);
    EXPECT_EQ(canvas.Picture(), "....\n"
                                "...#\n"
                                "....\n");
}
