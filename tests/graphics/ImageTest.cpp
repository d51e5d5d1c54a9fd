/*
 * Checks the making and disposing of images, and the copying of pixels between contexts and from
 * pixel maps into them. A typical test fills an ImageCanvas or an IndexedMap with known pixels,
 * copies a part of it to a fresh white canvas and reads single pixels, a count of one colour or a
 * text picture back. Refused calls go through ExpectError, which compares the class and id of the
 * SError thrown.
 */
#include "tests/graphics/ImageCanvas.h"

#include "framework/data/SError.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Runs the call and expects it to throw an SError with this class and id. A call that returns is
// recorded as a failure, but the test goes on; an exception of another type is not caught here and
// ends the test.
void ExpectError(int16_t errorClass, int16_t id, const std::function<void()>& call)
{
    try {
        call();
        ADD_FAILURE() << "no error";
    } catch (const SError& error) {
        EXPECT_EQ(error.errorClass, errorClass);
        EXPECT_EQ(error.id, id);
    }
}

// An 8-bit map whose pixel (x, y) has index (x + y) % colours.
struct IndexedMap
{
    // rowBytes may exceed width, and the padding then stays 0. It must not be smaller, since the
    // loop below writes width bytes in each row, and the table must not be empty, since its size
    // is the divisor.
    IndexedMap(uint32_t width, int32_t height, uint32_t rowBytes,
               std::vector<ColourTableEntry> table)
        : pixels(size_t(rowBytes) * size_t(height)), colours(std::move(table))
    {
        for (int32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x)
                pixels[size_t(y) * rowBytes + x] = uint8_t((x + uint32_t(y)) % colours.size());
        // The map only points into the two vectors, so it and copies made of it are usable just as
        // long as this object lives and its vectors are not resized.
        map = {width,         height,        8, rowBytes, uint32_t(colours.size()), 0,
               pixels.data(), colours.data()};
    }

    std::vector<uint8_t> pixels;
    std::vector<ColourTableEntry> colours;
    PixMap map;
};

// Red, green and blue: table entries hold the red byte first, unlike the pixels of 32-bit maps,
// which start with blue.
const std::vector<ColourTableEntry> threeColours = {
    {0xFF, 0, 0, 0}, {0, 0xFF, 0, 0}, {0, 0, 0xFF, 0}};

} // namespace

TEST(Images, NewImageIsWhiteAndSized)
{
    GraphicsContext* image = UGraphics::NewImage(3, 2);
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(UGraphics::GetPixelColour(image, {2, 1}), Colours::White);
    UGraphics::DisposeImage(image);
    ExpectError(3, 101, [] { UGraphics::NewImage(-1, 10); });
    // 2^20 by 2^20 is 2^40 pixels, more than 32 bits can count; the size is refused with the same
    // error as a negative one.
    ExpectError(3, 101, [] { UGraphics::NewImage(1 << 20, 1 << 20); });
}

TEST(Images, DisposingAContextThatIsNotAnImageLeavesItAlone)
{
    std::vector<uint32_t> pixels(16, 0xFFFFFF);
    platform::Surface surface{pixels.data(), 4, 4, 4};
    GraphicsContext* window = UGraphics::NewGraphicsForSurface(surface);
    UGraphics::DisposeImage(window);
    // Drawing after the call shows that the context is still alive. It writes straight into the
    // vector, so the first pixel turns from white to black, the colour of a new context.
    UGraphics::FillRectangle(window, {0, 0, 1, 1});
    EXPECT_EQ(pixels[0], 0u);
    UGraphics::DisposeGraphicsForDevice(window);
    UGraphics::DisposeImage(nullptr);
}

TEST(CopyBits, CopiesAreCutToBothContextsAndTheDestinationMovesAlong)
{
    ImageCanvas source(6, 6);
    UGraphics::FillRectangle(source, {0, 0, 6, 6});
    struct Case
    {
        Point destination;
        Point from;
        int32_t width, height;
        const char* picture;
    };
    // In the first case columns -2 to 1 leave source columns 0 and 1, and rows -1 to 2 leave rows
    // 0 to 2, so a block 2 wide and 3 high lands at (2, 1). In the second, 8 - 6 leaves two
    // columns and 5 - 3 two rows.
    const Case cases[] = {
        // Source point partly outside the source: the part that exists lands two pixels in.
        {{0, 0},
         {-2, -1},
         4,
         4,
         "........\n"
         "..##....\n"
         "..##....\n"
         "..##....\n"
         "........\n"},
        // Running past the destination's edge.
        {{6, 3},
         {0, 0},
         5,
         5,
         "........\n"
         "........\n"
         "........\n"
         "......##\n"
         "......##\n"},
        // Entirely outside: nothing, and no error.
        {{-10, 0},
         {0, 0},
         5,
         5,
         "........\n"
         "........\n"
         "........\n"
         "........\n"
         "........\n"},
    };
    for (const Case& c : cases) {
        ImageCanvas destination(8, 5);
        UGraphics::CopyBits(destination, c.destination, source, c.from, c.width, c.height);
        EXPECT_EQ(destination.Picture(), c.picture);
    }
}

TEST(CopyBits, HonoursOriginsAndTheDestinationClip)
{
    ImageCanvas source(4, 4);
    UGraphics::SetColour(source, Colours::Red);
    UGraphics::FillRectangle(source, {1, 1, 2, 2});
    UGraphics::SetOrigin(source, {1, 1}); // the red pixel is local (0, 0) now
    ImageCanvas destination(6, 6);
    UGraphics::SetOrigin(destination, {2, 0});
    UGraphics::ClipToRect(destination, {0, 0, 10, 3});
    // Local (0, 2) with the origin at (2, 0) is canvas pixel (2, 2), where the red pixel must
    // land. The clip ends before local row 3, so only the first of the two rows can be drawn.
    UGraphics::CopyBits(destination, {0, 2}, source, {0, 0}, 2, 2);
    EXPECT_EQ(destination.At(2, 2), 0xFF0000u);
    EXPECT_EQ(destination.At(3, 2), 0xFFFFFFu);
    EXPECT_EQ(destination.Count(0xFFFFFF), 35);
    ExpectError(1, 2, [&] { UGraphics::CopyBits(nullptr, {0, 0}, source, {0, 0}, 1, 1); });
}

TEST(CopyBits, MovingPixelsWithinOneImage)
{
    ImageCanvas image(8, 8);
    UGraphics::FillRectangle(image, {0, 0, 4, 4});
    UGraphics::CopyBits(image, {2, 2}, image, {0, 0}, 4, 4);
    // The two 4 by 4 squares share the 2 by 2 block at (2, 2), so the copy adds 16 - 4 = 12 black
    // pixels.
    EXPECT_EQ(image.Count(0), 16 + 12);
    EXPECT_EQ(image.At(5, 5), 0u);
    EXPECT_EQ(image.At(6, 6), 0xFFFFFFu);
}

TEST(CopyPixels, RowBytesMustBeFourByteAligned)
{
    // Both row lengths hold the 400 pixels; only 401 is not a multiple of four, so alignment alone
    // decides.
    IndexedMap unaligned(400, 2, 401, threeColours);
    IndexedMap aligned(400, 2, 404, threeColours);
    ImageCanvas canvas(400, 2);
    ExpectError(1, 4, [&] {
        UGraphics::CopyPixels(canvas, {0, 0}, &unaligned.map, {0, 0}, 400, 2);
    });
    UGraphics::CopyPixels(canvas, {0, 0}, &aligned.map, {0, 0}, 400, 2);
    EXPECT_EQ(canvas.At(0, 0), 0xFF0000u);
    EXPECT_EQ(canvas.At(1, 0), 0x00FF00u);
    EXPECT_EQ(canvas.At(399, 1), 0x00FF00u); // index (399 + 1) % 3 = 1
}

// Error 1, 2 answers a null context, a null map or a map whose fields contradict each other; 1, 4
// answers a depth that is valid but not drawn. The broken maps are copies of a good one with a
// single field changed, so each failure has one cause.
TEST(CopyPixels, InvalidMapsAndUnsupportedDepths)
{
    ImageCanvas canvas(4, 4);
    IndexedMap good(4, 4, 4, threeColours);
    PixMap shortRows = good.map;
    shortRows.rowBytes = 3;
    PixMap noColours = good.map;
    noColours.colourCount = 0;
    PixMap oddDepth = good.map;
    oddDepth.depth = 7;
    const PixMap* invalid[] = {&shortRows, &noColours, &oddDepth, nullptr};
    for (const PixMap* map : invalid)
        ExpectError(1, 2, [&] { UGraphics::CopyPixels(canvas, {0, 0}, map, {0, 0}, 4, 4); });
    ExpectError(1, 2, [&] { UGraphics::CopyPixels(nullptr, {0, 0}, &good.map, {0, 0}, 4, 4); });
    PixMap direct = good.map;
    std::vector<uint8_t> pixels(64);
    direct.pixels = pixels.data();
    for (uint32_t depth : {16u, 24u}) {
        direct.depth = depth;
        // Sixteen bytes are a multiple of four and enough for four pixels at either depth, so only
        // the depth can be the reason for the error.
        direct.rowBytes = 16;
        ExpectError(1, 4, [&] { UGraphics::CopyPixels(canvas, {0, 0}, &direct, {0, 0}, 4, 4); });
        // A copy that lands outside the destination ends before the depth is looked at.
        UGraphics::CopyPixels(canvas, {4, 0}, &direct, {0, 0}, 4, 4);
    }
    EXPECT_EQ(canvas.Count(0xFFFFFF), 16);
}

// Blue, green, red and an unused byte a pixel, which is ignored.
TEST(CopyPixels, ThirtyTwoBitMapsAreDrawn)
{
    const std::vector<uint8_t> pixels = {0x30, 0x20, 0x10, 0xFF, 0x00, 0x00, 0xFF, 0x00, // row 0
                                         0xFF, 0xFF, 0xFF, 0x12, 0x00, 0x00, 0x00, 0x00};
    // No colour table is set, as each pixel carries its own colour.
    PixMap map;
    map.width = 2;
    map.height = 2;
    map.depth = 32;
    map.rowBytes = 8;
    map.pixels = pixels.data();
    ImageCanvas canvas(3, 3);
    UGraphics::CopyPixels(canvas, {1, 1}, &map, {0, 0}, 2, 2);
    // The bytes 30 20 10 read as blue, green, red give 0x102030.
    EXPECT_EQ(canvas.At(1, 1), 0x102030u);
    EXPECT_EQ(canvas.At(2, 1), 0xFF0000u);
    EXPECT_EQ(canvas.At(1, 2), 0xFFFFFFu);
    EXPECT_EQ(canvas.At(2, 2), 0x000000u);
    EXPECT_EQ(canvas.At(0, 0), 0xFFFFFFu);
}

TEST(CopyPixels, SourcePointPartlyOutsideTheMapIsCut)
{
    // With a single table entry every index is 0, so the whole map is black.
    IndexedMap map(4, 4, 4, {{0, 0, 0, 0}});
    ImageCanvas canvas(8, 8);
    // Source columns 0 to 3 land at 0 - (-3) = 3 and onwards, and only rows 2 and 3 exist from the
    // starting row 2, so they fill canvas rows 0 and 1.
    UGraphics::CopyPixels(canvas, {0, 0}, &map.map, {-3, 2}, 8, 8);
    EXPECT_EQ(canvas.Picture(), "...####.\n"
                                "...####.\n"
                                "........\n"
                                "........\n"
                                "........\n"
                                "........\n"
                                "........\n"
                                "........\n");
}

TEST(CopyPixelsTrans, OnlyTheFirstMatchingEntryIsTransparent)
{
    // Entries 0 and 2 are both the transparent colour; only index 0 is skipped.
    const std::vector<ColourTableEntry> table = {{1, 2, 3, 4}, {0, 0xFF, 0, 0}, {1, 2, 3, 4}};
    IndexedMap map(3, 1, 4, table);
    ImageCanvas canvas(3, 1);
    UGraphics::CopyPixelsTrans(canvas, {0, 0}, &map.map, {0, 0}, 3, 1, {1, 2, 3, 4});
    EXPECT_EQ(canvas.At(0, 0), 0xFFFFFFu);
    EXPECT_EQ(canvas.At(1, 0), 0x00FF00u);
    EXPECT_EQ(canvas.At(2, 0), 0x010203u);
}

TEST(CopyPixelsTrans, AbsentColourCopiesEverythingAndIndicesBeyondTheTableAreBlack)
{
    // Rows of 3 bytes are accepted here, though CopyPixels refuses lengths that are not a multiple
    // of four.
    IndexedMap map(3, 1, 3, threeColours);
    // The table has three entries, so index 200 lies beyond it and is drawn black.
    map.pixels[2] = 200;
    ImageCanvas canvas(3, 1);
    UGraphics::CopyPixelsTrans(canvas, {0, 0}, &map.map, {0, 0}, 3, 1, {9, 9, 9, 9});
    EXPECT_EQ(canvas.At(0, 0), 0xFF0000u);
    EXPECT_EQ(canvas.At(1, 0), 0x00FF00u);
    EXPECT_EQ(canvas.At(2, 0), 0x000000u);
}

// CopyPixels raises 1, 4 for depths it does not draw, while this call returns silently and leaves
// the canvas white. A null map is still an error.
TEST(CopyPixelsTrans, MapsOfOtherDepthsDrawNothingAndRaiseNothing)
{
    const uint8_t pixels[] = {0x12, 0x34};
    PixMap map{4, 1, 4, 4, 3, 0, pixels, threeColours.data()};
    ImageCanvas canvas(4, 1);
    UGraphics::CopyPixelsTrans(canvas, {0, 0}, &map, {0, 0}, 4, 1, {0, 0, 0, 0});
    EXPECT_EQ(canvas.Count(0xFFFFFF), 4);
    ExpectError(1, 2, [&] {
        UGraphics::CopyPixelsTrans(canvas, {0, 0}, nullptr, {0, 0}, 4, 1, {0, 0, 0, 0});
    });
}

// Both calls raise 1, 4 even for a valid canvas.
TEST(Images, ReadingPixelsBackIsNotProvided)
{
    ImageCanvas canvas(2, 2);
    PixMap map;
    ExpectError(1, 4, [&] { UGraphics::CopyBitsToPixMap(canvas, {0, 0}, &map); });
    ExpectError(1, 4, [&] { UGraphics::GetImagePixelFormat(canvas); });
}
