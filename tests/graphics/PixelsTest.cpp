/*
 * Checks single pixels, groups of dots and flood fills by reading colours back from a small
 * canvas. Colours go in with 16 bits per channel and are read either as a Colour or as a 0xRRGGBB
 * value through At and Count.
 */
#include "tests/graphics/ImageCanvas.h"

#include <gtest/gtest.h>

TEST(Pixels, ColoursComeBackWithTheirHighByteRepeated)
{
    ImageCanvas canvas(4, 4);
    UGraphics::SetPixelColour(canvas, {1, 2}, {0x12FF, 0xAB00, 0x0080});
    // The low byte is dropped without rounding, so 0x12FF becomes 0x1212 and 0x0080 becomes 0.
    EXPECT_EQ(UGraphics::GetPixelColour(canvas, {1, 2}), (Colour{0x1212, 0xABAB, 0x0000}));
    // A point outside the 4 x 4 image reads as white.
    EXPECT_EQ(UGraphics::GetPixelColour(canvas, {9, 9}), Colours::White);
}

TEST(Pixels, SprayDotsThroughAnOvalClip)
{
    ImageCanvas canvas(12, 12);
    Region* circle = UGraphics::NewRegion();
    UGraphics::UnionOvalRegion(circle, {0, 0, 8, 8});
    // The circle now spans 2 to 9 on both axes, which puts (9, 6) in its last column and (5, 2) in
    // its top row.
    UGraphics::MoveRegionTo(circle, {2, 2});
    UGraphics::ClipToRegion(canvas, circle);
    const Point dots[] = {{6, 6}, {2, 2}, {9, 6}, {5, 2}};
    UGraphics::SetPixelsColour(canvas, dots, 4, Colours::Black);
    UGraphics::ClearClip(canvas);
    EXPECT_EQ(canvas.At(6, 6), 0u);
    EXPECT_EQ(canvas.At(2, 2), 0xFFFFFFu); // a corner of the square, outside the circle
    EXPECT_EQ(canvas.At(9, 6), 0u);
    EXPECT_EQ(canvas.At(5, 2), 0u);
    UGraphics::DisposeRegion(circle);
}

TEST(FloodFill, PaintsOnlyTheInsideOfAClosedOutline)
{
    ImageCanvas canvas(20, 20);
    UGraphics::DrawOval(canvas, {2, 2, 18, 16}, shapeMode_Frame);
    UGraphics::SetColour(canvas, Colours::Red);
    UGraphics::FloodFill(canvas, {10, 9});
    EXPECT_EQ(canvas.At(10, 9), 0xFF0000u);
    EXPECT_EQ(canvas.At(0, 0), 0xFFFFFFu);
    EXPECT_EQ(canvas.At(19, 19), 0xFFFFFFu);
    ImageCanvas inside(20, 20);
    UGraphics::DrawOval(inside, {2, 2, 18, 16}, shapeMode_Fill);
    // Red inside plus black outline must add up to the filled oval, so a gap left white or a leak
    // past the outline changes the sum.
    EXPECT_EQ(canvas.Count(0xFF0000) + canvas.Count(0), inside.Count(0));
}
