/*
 * Checks DrawIconImage on icon bytes that IconFixture builds in memory, drawing on a small Canvas
 * whose pixels are compared as text through legend. Index 0 picks an image by the rectangle's
 * size, and 1 names the first image. Unusable icon data gives a black placeholder, while an error
 * from the pixel copy reaches the caller.
 */
#include "framework/graphics/UControlLookIconDrawing.h"

#include "tests/controllook/IconFixture.h"
#include "tests/text/Canvas.h"
#include "tests/text/ExpectError.h"

#include <gtest/gtest.h>

using namespace UGraphics;

namespace {

const std::vector<std::pair<uint32_t, char>> legend = {
    {0x123456, '.'}, {0xFF0000, 'r'}, {0x0000FF, 'b'}, {0x000000, 'k'}};

// A 2 x 2 image: red, transparent (cyan), transparent, red.
IconFixture::Image Checker()
{
    // Static because the returned image still points at these bytes after the function has ended.
    static const uint8_t cyan[4] = {0, 0xFF, 0xFF, 0};
    // Each row has four bytes, two palette indices and two of padding. Index 0 is red; index 1 is
    // cyan, which equals the transparent colour and so is not drawn.
    IconFixture::Image image{2, 2, {0, 1, 0, 0, 1, 0, 0, 0}, {0xFF, 0, 0, 0, 0, 0xFF, 0xFF, 0}};
    image.transparent = cyan;
    image.rowBytes = 4;
    return image;
}

TEST(IconDrawing, ImageIsAlignedInTheRectangleAndItsTransparentColourLeftOut)
{
    IconFixture fixture;
    fixture.Add(Checker());
    std::vector<uint8_t> bytes = fixture.Bytes();
    Canvas canvas(6, 6, 0x123456);
    // With 0x60 the image is centred: (6 - 2) / 2 = 2 pixels stay free on each side.
    DrawIconImage({bytes.data(), bytes.size()}, 0, canvas.context, {0, 0, 6, 6}, 0x60);
    EXPECT_EQ(canvas.Picture(legend), "......\n"
                                      "......\n"
                                      "..r...\n"
                                      "...r..\n"
                                      "......\n"
                                      "......\n");
}

TEST(IconDrawing, ImageIsChosenBySizeWhenNoIndexIsGiven)
{
    IconFixture fixture;
    fixture.AddSolid(2, 2, 0xFF, 0, 0);
    fixture.AddSolid(4, 4, 0, 0, 0xFF);
    std::vector<uint8_t> bytes = fixture.Bytes();
    Canvas canvas(4, 4, 0x123456);
    DrawIconImage({bytes.data(), bytes.size()}, 0, canvas.context, {0, 0, 4, 4}, 0);
    // The 2 x 2 image would not reach this corner, so blue here shows that the 4 x 4 one was
    // chosen.
    EXPECT_EQ(canvas.At(3, 3), 0x0000FFu);
    canvas.Clear();
    // An image named by index keeps its own size even if another fits better, and alignment 0 puts
    // it at the top left.
    DrawIconImage({bytes.data(), bytes.size()}, 1, canvas.context, {0, 0, 4, 4}, 0);
    EXPECT_EQ(canvas.Picture(legend), "rr..\n"
                                      "rr..\n"
                                      "....\n"
                                      "....\n");
}

TEST(IconDrawing, BadIconsAreDrawnAsThePlaceholder)
{
    IconFixture fixture;
    IconFixture::Image outside = Checker();
    outside.pixelsOffsetShift = 1000;
    fixture.Add(outside);
    std::vector<uint8_t> bytes = fixture.Bytes();
    std::vector<uint8_t> truncated = IconFixture().Bytes(3);

    // Three bad cases: no data, pixels said to lie far beyond the bytes, and a resource cut short.
    // For each index the placeholder must fill the whole rectangle.
    const IconResource icons[] = {
        {}, {bytes.data(), bytes.size()}, {truncated.data(), truncated.size()}};
    for (const IconResource& icon : icons) {
        for (uint16_t index : {0, 1, 2}) {
            Canvas canvas(4, 4, 0x123456);
            DrawIconImage(icon, index, canvas.context, {0, 0, 4, 4}, 0x60);
            EXPECT_EQ(canvas.Picture(legend), "kkkk\n"
                                              "kkkk\n"
                                              "kkkk\n"
                                              "kkkk\n")
                << index;
        }
    }
}

TEST(IconDrawing, PixelCopyErrorsPassOn)
{
    IconFixture fixture;
    IconFixture::Image deep{1, 1, {0, 0, 0, 0}, {}};
    deep.depth = 16;
    fixture.Add(deep);
    std::vector<uint8_t> bytes = fixture.Bytes();
    Canvas canvas(4, 4);
    // A depth of 16 is turned down by the pixel copy, and that error must come through instead of
    // being hidden behind the placeholder.
    EXPECT_SERROR(1, 4,
                  DrawIconImage({bytes.data(), bytes.size()}, 1, canvas.context, {0, 0, 4, 4}, 0));
}

} // namespace
