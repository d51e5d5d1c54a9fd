/*
 * Checks what an opened font reports about single characters and runs of text: glyph masks,
 * advances and vertical metrics. Drawing and line breaking depend on these numbers agreeing, so
 * the tests compare them with each other as well as with fixed expectations. Masks are tested in
 * both renderings, monochrome and greyscale, since the first must hold no partial coverage.
 */
#include "platform/text/FontLibrary.h"

#include <gtest/gtest.h>

#include <string>

using platform::Font;
using platform::GlyphMask;
using platform::GlyphRendering;
using platform::OpenFont;

namespace {

std::string MaskPicture(const GlyphMask& mask)
{
    // Coverage is stored row by row without padding, so pixel (2, 1) of a mask 7 wide is at index
    // 1 * 7 + 2 = 9. Any nonzero coverage shows as '#', which makes a mismatch readable in the
    // test output.
    std::string picture;
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x)
            picture += mask.coverage[y * mask.width + x] ? '#' : '.';
        picture += '\n';
    }
    return picture;
}

TEST(Font, MonochromeGlyphsAreHintedAndExact)
{
    // Every copy of the program must put the same pixels on the whiteboard for the same text.
    auto font = OpenFont({"Courier", 12});
    ASSERT_TRUE(font);
    const GlyphMask& mask = font->Glyph('A', GlyphRendering::Monochrome);
    EXPECT_EQ(MaskPicture(mask), "...#...\n"
                                 "..#.#..\n"
                                 "..#.#..\n"
                                 "..#.#..\n"
                                 ".#...#.\n"
                                 ".#####.\n"
                                 ".#...#.\n"
                                 "#.....#\n");
    EXPECT_EQ(mask.top, 8);
}

TEST(Font, MonochromeMasksHoldNoIntermediateCoverage)
{
    auto font = OpenFont({"Times", 17, true, true});
    ASSERT_TRUE(font);
    // Gathered over the whole range, because a single glyph may have no partly covered pixels; the
    // space, for one, has no pixels at all.
    bool greyscaleHasEdges = false;
    // The counter is an int since a uint8_t would wrap to 0 before reaching 0x100 and the loop
    // would not end.
    for (int c = 0x20; c < 0x100; ++c) {
        const GlyphMask& mono = font->Glyph(static_cast<uint8_t>(c), GlyphRendering::Monochrome);
        for (int i = 0; i < mono.width * mono.height; ++i)
            ASSERT_TRUE(mono.coverage[i] == 0 || mono.coverage[i] == 255) << c;
        const GlyphMask& grey = font->Glyph(static_cast<uint8_t>(c), GlyphRendering::Greyscale);
        for (int i = 0; i < grey.width * grey.height; ++i)
            greyscaleHasEdges |= grey.coverage[i] > 0 && grey.coverage[i] < 255;
    }
    EXPECT_TRUE(greyscaleHasEdges);
}

TEST(Font, Latin1CharactersHaveGlyphs)
{
    auto font = OpenFont({"Arial", 16});
    ASSERT_TRUE(font);
    // These codes lie above ASCII and stand for é, Å, ß, ÿ and © in Latin-1.
    for (uint8_t c : {0xE9, 0xC5, 0xDF, 0xFF, 0xA9}) {
        EXPECT_GT(font->Advance(c), 0) << int(c);
        EXPECT_GT(font->Glyph(c, GlyphRendering::Monochrome).width, 0) << int(c);
    }
}

TEST(Font, ControlCharactersHaveNoWidthAndNoInk)
{
    auto font = OpenFont({"Arial", 16});
    ASSERT_TRUE(font);
    for (uint8_t c : {0x00, 0x09, 0x0D, 0x1F, 0x7F, 0x85, 0x9F}) {
        EXPECT_EQ(font->Advance(c), 0) << int(c);
        EXPECT_EQ(font->Glyph(c, GlyphRendering::Greyscale).width, 0) << int(c);
    }
    // A line may be measured together with its carriage return without becoming wider.
    EXPECT_EQ(font->TextWidth("ab\r", 3), font->TextWidth("ab", 2));
}

TEST(Font, SpaceHasWidthButNoInk)
{
    auto font = OpenFont({"Times", 16});
    ASSERT_TRUE(font);
    EXPECT_GT(font->Advance(' '), 0);
    EXPECT_EQ(font->Glyph(' ', GlyphRendering::Monochrome).width, 0);
}

TEST(Font, MetricsHoldTheGlyphsAndTheStrokes)
{
    for (const char* face : {"Arial", "Courier", "Times"}) {
        for (int size : {6, 9, 12, 24, 72}) {
            auto font = OpenFont({face, size});
            ASSERT_TRUE(font);
            const platform::FontMetrics& m = font->Metrics();
            EXPECT_GE(m.ascent + m.descent, size) << face << size;
            EXPECT_GE(m.externalLeading, 0);
            EXPECT_GE(m.underlineOffset, 1);
            // The underline has to stay within the descent, but small fonts get at least 2 pixels:
            // with a descent of 1, an offset of 1 and a thickness of 1 still pass.
            EXPECT_LE(m.underlineOffset + m.underlineThickness, std::max(m.descent, 2));
            EXPECT_LT(m.strikeOutOffset, m.ascent);
            const GlyphMask& h = font->Glyph('H', GlyphRendering::Monochrome);
            EXPECT_LE(h.top, m.ascent) << face << size;
        }
    }
}

TEST(Font, MonospacedFaceHasEqualAdvances)
{
    auto font = OpenFont({"Courier New", 13, true});
    ASSERT_TRUE(font);
    EXPECT_EQ(font->Advance('i'), font->Advance('W'));
    // Text width is the plain sum of whole-pixel advances, so five characters measure exactly five
    // times one advance.
    EXPECT_EQ(font->TextWidth("iiiii", 5), 5 * font->Advance('m'));
}

} // namespace
