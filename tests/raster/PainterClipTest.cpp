/*
 * Draws on small white canvases and compares the resulting pixels with expected pictures, counts
 * or colours. The clip tests share a region of two separate squares and check what drawing, pixel
 * access, a moved origin and a cleared clip do with it. The ink tests set a mode after preparing
 * the background, then check which operations combine with the destination and which overwrite it.
 */
#include "tests/raster/TestCanvas.h"

#include <gtest/gtest.h>

using platform::IntPoint;
using platform::IntRect;
using platform::Region;

namespace {

constexpr uint32_t black = TestCanvas::black;

Region TwoSquares()
{
    // Right and bottom edges are exclusive. Both squares have pixels in row 2, with columns 3 and
    // 4 free between them, so one row of the clip holds two separate runs.
    Region region(IntRect{0, 0, 3, 3});
    region.Unite(IntRect{5, 2, 8, 5});
    return region;
}

} // namespace

TEST(PainterClip, EveryPrimitiveStaysInsideTheClip)
{
    const std::string clipPicture = "###.....\n"
                                    "###.....\n"
                                    "###..###\n"
                                    ".....###\n"
                                    ".....###\n"
                                    "........\n";
    // The flood fill reaches only the square it starts in.
    const std::string firstSquare = "###.....\n"
                                    "###.....\n"
                                    "###.....\n"
                                    "........\n"
                                    "........\n"
                                    "........\n";
    // Entries that leave out the last field expect both squares filled, since their shapes are
    // large enough to cover the whole canvas without a clip.
    struct Primitive
    {
        const char* name;
        void (*draw)(platform::Painter&);
        bool onlyFirstSquare = false;
    };
    const Primitive primitives[] = {
        {"rectangle",
         [](platform::Painter& p) {
             p.FillRect({-5, -5, 50, 50}, black);
         }},
        {"ellipse",
         [](platform::Painter& p) {
             p.FillEllipse({-20, -20, 30, 30}, black);
         }},
        {"pen line",
         [](platform::Painter& p) {
             p.DrawLine({0, 2}, {7, 2}, 9, black);
         }},
        {"polygon",
         [](platform::Painter& p) {
             const IntPoint points[] = {{-1, -1}, {20, -1}, {20, 20}, {-1, 20}};
             p.FillPolygon(points, black);
         }},
        {"pattern",
         [](platform::Painter& p) {
             p.FillPattern({0, 0, 8, 6}, platform::Pattern8{}, TestCanvas::white, black);
         }},
        {"flood fill",
         [](platform::Painter& p) {
             // The whole canvas is white, so only the clip can stop the fill from crossing the gap
             // to the second square.
             p.FloodFill({1, 1}, black);
         },
         true},
    };
    for (const Primitive& primitive : primitives) {
        TestCanvas canvas(8, 6);
        canvas.painter.SetClip(TwoSquares());
        primitive.draw(canvas.painter);
        EXPECT_EQ(canvas.Picture(), primitive.onlyFirstSquare ? firstSquare : clipPicture)
            << primitive.name;
    }
}

TEST(PainterClip, OriginMovesDrawingButNotTheClip)
{
    TestCanvas canvas(8, 6);
    canvas.painter.SetClip(TwoSquares());
    canvas.painter.SetOrigin({4, 1});
    // The rectangle lands on columns 4 to 5 and rows 1 to 2, where only (5, 2) is inside the clip.
    // Had the clip moved too, its first square would start at (4, 1) and all four pixels would
    // show.
    canvas.painter.FillRect({0, 0, 2, 2}, black);
    EXPECT_EQ(canvas.Picture(), "........\n"
                                "........\n"
                                ".....#..\n"
                                "........\n"
                                "........\n"
                                "........\n");
}

TEST(PainterClip, PixelsOutsideTheClipAreNeitherSetNorRead)
{
    TestCanvas canvas(8, 6);
    canvas.painter.SetClip(TwoSquares());
    // Only (1, 1) and (6, 3) are in the clip; (4, 1) is on the surface between the squares, and
    // the last two lie off the surface.
    const IntPoint points[] = {{1, 1}, {4, 1}, {6, 3}, {20, 3}, {-1, 0}};
    canvas.painter.SetPixels(points, black);
    EXPECT_EQ(canvas.Count(black), 2);
    EXPECT_EQ(canvas.painter.GetPixel({1, 1}), black);
    EXPECT_FALSE(canvas.painter.GetPixel({4, 1}).has_value());
    EXPECT_FALSE(canvas.painter.GetPixel({20, 3}).has_value());
}

TEST(PainterClip, ClearingTheClipReachesTheWholeSurface)
{
    TestCanvas canvas(8, 6);
    canvas.painter.SetClip(TwoSquares());
    canvas.painter.ClearClip();
    // The rectangle overhangs by one pixel on each side, so the surface's own bounds must still
    // hold: 8 x 6 = 48.
    canvas.painter.FillRect({-1, -1, 9, 7}, black);
    EXPECT_EQ(canvas.Count(black), 48);
}

TEST(PainterInk, ModesCombinePenAndDestination)
{
    struct Case
    {
        platform::InkMode mode;
        uint32_t expected;
    };
    const uint32_t destination = 0x336699;
    const uint32_t pen = 0x0F0FF0;
    // And gives 0x030690 and Or gives 0x3F6FF9. Invert ignores the pen and flips just the 24
    // colour bits, leaving the top byte zero.
    const Case cases[] = {
        {platform::InkMode::Copy, pen},
        {platform::InkMode::And, destination & pen},
        {platform::InkMode::Or, destination | pen},
        {platform::InkMode::Invert, 0xCC9966},
    };
    for (const Case& c : cases) {
        TestCanvas canvas(4, 4);
        // The background has to go down before the mode is set, or it would itself be combined
        // with the white canvas.
        canvas.painter.FillRect({0, 0, 4, 4}, destination);
        canvas.painter.SetInkMode(c.mode);
        canvas.painter.FillRect({1, 1, 3, 3}, pen);
        // The line stays in row 0, clear of the rectangle, so no pixel is combined twice; a second
        // Invert would restore the destination.
        canvas.painter.DrawLine({0, 0}, {4, 0}, 1, pen);
        EXPECT_EQ(canvas.At(1, 1), c.expected) << int(c.mode);
        EXPECT_EQ(canvas.At(2, 0), c.expected) << int(c.mode);
        EXPECT_EQ(canvas.At(0, 3), destination);
    }
}

TEST(PainterInk, SettingPixelsAndCopyingIgnoreTheInkMode)
{
    TestCanvas canvas(4, 4);
    canvas.painter.SetInkMode(platform::InkMode::Invert);
    // The target pixels start white, so a write that obeyed Invert would leave 0x000000 instead of
    // the given colour.
    canvas.painter.SetPixel({1, 1}, 0x123456);
    EXPECT_EQ(canvas.At(1, 1), 0x123456u);
    canvas.painter.CopyFrom(canvas.surface, {1, 1, 2, 2}, {2, 2});
    EXPECT_EQ(canvas.At(2, 2), 0x123456u);
    const uint32_t colours[] = {0x654321};
    const uint8_t index = 0;
    canvas.painter.CopyIndexed({&index, 1, 1, 1, 8, colours, 1}, {0, 0, 1, 1}, {3, 3});
    EXPECT_EQ(canvas.At(3, 3), 0x654321u);
}
