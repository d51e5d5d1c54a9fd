/*
 * Checks text drawing by comparing pixels: a call under test draws on one canvas, simpler calls
 * draw the expected result on a second, and the two must match. Most expectations rest on plain
 * left-aligned, top-aligned drawing at a known corner, so a fault there would show up in many
 * tests. The later tests look at font selection in a graphics context, where face, size, style,
 * text colour and pen colour are set together or kept from earlier calls.
 */
#include "framework/graphics/UGraphicsFont.h"
#include "framework/graphics/UGraphicsFontContext.h"
#include "framework/graphics/UGraphicsFontDrawing.h"
#include "framework/graphics/UGraphicsImage.h"

#include "tests/text/Canvas.h"
#include "tests/text/ExpectError.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace UGraphics;

namespace {

const Colour black = {0, 0, 0};
const Colour red = {0xFFFF, 0, 0};

class TextDrawing : public testing::Test
{
protected:
    // Both canvases start with the same size, font and colour, so a difference between them can
    // come only from what a test does next.
    TextDrawing() : canvas(160, 60), other(160, 60)
    {
        for (Canvas* c : {&canvas, &other}) {
            SetFont(c->context, fontId_Arial, 14, 0);
            SetColour(c->context, black);
        }
    }

    void DrawIn(Canvas& c, const Rect& rect, const std::string& text, uint32_t flags)
    {
        DrawTextInRect(c.context, rect, text.data(), int32_t(text.size()), flags);
    }

    Canvas canvas;
    Canvas other;
};

TEST_F(TextDrawing, PlacementInTheRectangle)
{
    // With a text 30 wide, the rectangle's 140 pixels give a left edge of 150 - 30 = 120 for right
    // alignment and 10 + 110 / 2 = 65 for centring. When both flags are set, right alignment wins.
    const std::string text = "Quill";
    const Rect rect = {10, 5, 150, 55};
    const int32_t width = TextWidth(canvas.context, text.data(), 5);
    const int32_t height = GetLineHeight(canvas.context);
    struct Case
    {
        uint32_t flags;
        int32_t left;
        int32_t top;
    };
    const Case cases[] = {
        {0, 10, 5},
        {textFlag_Right, 150 - width, 5},
        {textFlag_Centre, 10 + (140 - width) / 2, 5},
        {textFlag_Right | textFlag_Centre, 150 - width, 5},
        {textFlag_Bottom, 10, 55 - height},
        {textFlag_VerticalCentre, 10, 5 + (50 - height) / 2},
        {textFlag_Centre | textFlag_VerticalCentre, 10 + (140 - width) / 2, 5 + (50 - height) / 2},
    };
    for (const Case& c : cases) {
        canvas.Clear();
        other.Clear();
        DrawIn(canvas, rect, text, c.flags);
        // The expected text goes into a rectangle of one pixel with no flags. This works because
        // the rectangle only gives the position and does not clip.
        DrawIn(other, {c.left, c.top, c.left + 1, c.top + 1}, text, 0);
        EXPECT_TRUE(canvas == other) << "flags " << c.flags;
        // Two blank canvases would also compare equal, so this makes sure that something was
        // drawn.
        EXPECT_GT(canvas.Ink().right, 0);
    }
}

TEST_F(TextDrawing, BackgroundIsTransparentAndTheRectangleDoesNotClip)
{
    Canvas pink(80, 30, 0xFF8080);
    SetFont(pink.context, fontId_Times, 20, 0);
    SetColour(pink.context, black);
    // The rectangle is just 10 by 6 pixels, far smaller than the text, so ink past 40 across and
    // 12 down shows that it spills over freely.
    DrawTextInRect(pink.context, {2, 2, 12, 8}, "Wide words", 10, 0);
    Rect ink = pink.Ink();
    EXPECT_GT(ink.right, 40);
    EXPECT_GT(ink.bottom, 12);
    EXPECT_EQ(pink.At(1, 1), 0xFF8080u);
}

TEST_F(TextDrawing, InterfaceTextIsSmoothedAndImageTextIsNot)
{
    SetColour(canvas.context, red);
    DrawIn(canvas, {0, 0, 160, 60}, "Smooth Sailing", 0);
    // Text and background alone make two colours; a third can only be a blended edge pixel.
    EXPECT_GT(std::set<uint32_t>(canvas.pixels.begin(), canvas.pixels.end()).size(), 2u);

    GraphicsContext* image = NewImage(160, 30);
    SetFont(image, fontId_Arial, 14, 0);
    SetColour(image, red);
    DrawTextInRect(image, {0, 0, 160, 30}, "Smooth Sailing", 14, 0);
    // Every pixel of the image is collected, and the set must be exactly white and pure red. One
    // smoothed edge would add another colour.
    std::set<uint32_t> colours;
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 160; ++x)
            colours.insert(DeviceColour(GetPixelColour(image, {x, y})));
    DisposeImage(image);
    EXPECT_EQ(colours, (std::set<uint32_t>{0xFFFFFF, 0xFF0000}));
}

TEST_F(TextDrawing, EllipsisCutsOnlyTextThatIsTooLong)
{
    const std::string text = "A title far too long for its box";
    // Text that fits must be drawn exactly as without the ellipsis.
    DrawTextInRectEllipsis(canvas.context, {0, 0, 150, 20}, "Short", 5, 0);
    DrawIn(other, {0, 0, 150, 20}, "Short", 0);
    EXPECT_TRUE(canvas == other);

    canvas.Clear();
    DrawTextInRectEllipsis(canvas.context, {0, 0, 60, 20}, text.data(), int32_t(text.size()), 0);
    // The cut text must stay inside the 60 pixels yet pass 40, so it fills most of the box instead
    // of shrinking to the dots alone.
    EXPECT_LE(canvas.Ink().right, 60);
    EXPECT_GT(canvas.Ink().right, 40);
    // The cut text ends in the three dots: low ink only, where the dots alone would be.
    DrawIn(other, {0, 0, 60, 20}, "...", 0);
    const Rect dots = other.Ink();
    const Rect cut = canvas.Ink();
    for (int y = 0; y < dots.top; ++y)
        for (int x = cut.right - (dots.right - dots.left); x < cut.right; ++x)
            EXPECT_EQ(canvas.At(x, y), 0xFFFFFFu) << x << "," << y;

    canvas.Clear();
    // A box 2 pixels wide has no room for the text, and the ink may still not run past pixel
    // column 3.
    DrawTextInRectEllipsis(canvas.context, {0, 0, 2, 20}, text.data(), int32_t(text.size()), 0);
    EXPECT_LE(canvas.Ink().right, 3);
}

TEST_F(TextDrawing, WrappedTextBreaksBetweenWordsAndMeasuresItsLines)
{
    const std::string text = "one two three four";
    // The width is that of "one two " with its trailing space, so the third word has to move down.
    // The lines become "one two ", "three " and "four", which gives the three line heights
    // expected below.
    const Rect rect = {0, 0, TextWidth(canvas.context, "one two ", 8), 60};
    const int32_t lineHeight = GetLineHeight(canvas.context);
    EXPECT_EQ(MeasureWrappedText(canvas.context, rect, text.data(), int32_t(text.size()), 1),
              3 * lineHeight);
    EXPECT_EQ(MeasureWrappedText(canvas.context, rect, "", 0, 1), 0);
    // A carriage return and line feed count as one break, and the break at the very end opens no
    // further line: two lines, not three or four.
    EXPECT_EQ(MeasureWrappedText(canvas.context, rect, "a\r\nb\r\n", 6, 1), 2 * lineHeight);

    DrawWrappedText(canvas.context, rect, text.data(), int32_t(text.size()), textAlign_Left);
    DrawIn(other, {0, 0, 1, 1}, "one two ", 0);
    DrawIn(other, {0, lineHeight, 1, 1}, "three ", 0);
    DrawIn(other, {0, 2 * lineHeight, 1, 1}, "four", 0);
    EXPECT_TRUE(canvas == other);
}

TEST_F(TextDrawing, WrappedTextAlignsEachLineWithoutItsTrailingSpace)
{
    const std::string text = "abc def";
    // The rectangle is exactly as wide as "abc " with its space. If that space counted in the
    // alignment, "abc" would end one space short of the right edge.
    const Rect rect = {10, 0, 10 + TextWidth(canvas.context, "abc ", 4), 60};
    DrawWrappedText(canvas.context, rect, text.data(), 7, textAlign_Right);
    const int32_t lineHeight = GetLineHeight(canvas.context);
    DrawIn(other, {rect.left, 0, rect.right, 20}, "abc", textFlag_Right);
    DrawIn(other, {rect.left, lineHeight, rect.right, 40}, "def", textFlag_Right);
    EXPECT_TRUE(canvas == other);
}

TEST_F(TextDrawing, TextLinesAreDrawnAtTheirOwnRows)
{
    const std::string text = "first\rsecond\rthird";
    // Line i runs from starts[i] up to starts[i + 1], so three lines need four entries. "first"
    // and its carriage return take 6 characters, "second" and its own take 7, which gives 13, and
    // "third" ends at 18.
    const int32_t starts[] = {0, 6, 13, 18};
    DrawTextLines(canvas.context, {5, 2, 150, 60}, text.data(), starts, 1, 3, 16, 1);
    DrawIn(other, {5, 2 + 16, 150, 60}, "second", 0);
    DrawIn(other, {5, 2 + 32, 150, 60}, "third", 0);
    EXPECT_TRUE(canvas == other);

    canvas.Clear();
    // An empty range and a reversed one both draw nothing.
    DrawTextLines(canvas.context, {5, 2, 150, 60}, text.data(), starts, 2, 2, 16, 1);
    DrawTextLines(canvas.context, {5, 2, 150, 60}, text.data(), starts, 3, 1, 16, 1);
    EXPECT_EQ(canvas.Ink().right, 0);
}

TEST_F(TextDrawing, TextLinesPlaceRightAndCentredLinesWithoutTrailingSpace)
{
    const std::string text = "word   \r";
    const int32_t starts[] = {0, 8};
    const Rect rect = {0, 0, 150, 20};
    DrawTextLines(canvas.context, rect, text.data(), starts, 0, 1, 16, textAlign_Right);
    DrawIn(other, rect, "word", textFlag_Right);
    EXPECT_TRUE(canvas == other);

    canvas.Clear();
    other.Clear();
    DrawTextLines(canvas.context, rect, text.data(), starts, 0, 1, 16, textAlign_Centre);
    // The centre is taken as 75 minus half the width, and this rounds differently from
    // textFlag_Centre. For a width of 31 it gives 75 - 15 = 60, where (150 - 31) / 2 gives 59, so
    // the expected position is written out.
    const int32_t width = TextWidth(other.context, "word", 4);
    DrawIn(other, {75 - width / 2, 0, 150, 20}, "word", 0);
    EXPECT_TRUE(canvas == other);
}

TEST_F(TextDrawing, UnderlineAndStrikeOutRunUnderTheWholeText)
{
    SetFont(canvas.context, fontId_Arial, 14, fontStyle_Underline | fontStyle_StrikeOut);
    // Two narrow letters with spaces between them leave wide gaps, so a row that is black from end
    // to end can only be a stroke.
    DrawIn(canvas, {4, 0, 1, 1}, "i  i", 0);
    DrawIn(other, {4, 0, 1, 1}, "i  i", 0);
    const int32_t width = TextWidth(canvas.context, "i  i", 4);
    int fullRows = 0;
    for (int y = 0; y < 30; ++y) {
        bool full = true;
        for (int x = 4; x < 4 + width; ++x)
            full &= canvas.At(x, y) == 0;
        fullRows += full;
        // The column just after the text must stay white in each row, which shows that the strokes
        // stop at the measured width.
        EXPECT_EQ(canvas.At(4 + width, y), 0xFFFFFFu) << y;
    }
    // One full row for the underline and one for the strike-out, each a single pixel thick at this
    // size.
    EXPECT_EQ(fullRows, 2);
    EXPECT_FALSE(canvas == other);
}

TEST_F(TextDrawing, InkModesDoNotApplyToText)
{
    // Only the first canvas gets the invert mode. Equal pictures show that neither the glyphs nor
    // the underline follow it.
    SetInkMode(canvas.context, inkMode_Invert);
    SetFont(canvas.context, fontId_Arial, 14, fontStyle_Underline);
    SetFont(other.context, fontId_Arial, 14, fontStyle_Underline);
    DrawIn(canvas, {0, 0, 1, 1}, "ink", 0);
    DrawIn(other, {0, 0, 1, 1}, "ink", 0);
    EXPECT_TRUE(canvas == other);
}

TEST(FontSelection, SetFontStyleKeepsTheFaceAndSize)
{
    Canvas canvas(10, 10);
    SetFont(canvas.context, fontId_Fixed, 13, 0);
    // This pointer is only compared by address after the style changes and is not used to reach
    // the font again.
    platform::Font* plain = UGraphicsFontContext::SelectedFont(canvas.context);
    SetFontStyle(canvas.context, fontStyle_Bold);
    platform::Font* bold = UGraphicsFontContext::SelectedFont(canvas.context);
    EXPECT_NE(bold, plain);
    EXPECT_EQ(bold->FamilyName(), "Liberation Mono");
    EXPECT_EQ(bold->GetStyle().pixelSize, 13);
    EXPECT_EQ(canvas.context->fontFace, "Courier New");
    EXPECT_EQ(GetFontSize(canvas.context), 13);
    EXPECT_EQ(canvas.context->fontStyle, fontStyle_Bold);
    // Asking for the same face, size and style in one call must lead to the very same font object
    // as changing the style afterwards.
    SetFont(canvas.context, fontId_Fixed, 13, fontStyle_Bold);
    EXPECT_EQ(UGraphicsFontContext::SelectedFont(canvas.context), bold);
}

TEST(FontSelection, NoRecordMeansTheDefaultRecord)
{
    Canvas canvas(10, 10);
    // Red is set first so that the black of the default record shows up as a change in both the
    // text and the pen colour.
    SetColour(canvas.context, red);
    SetTextStyle(canvas.context, nullptr);
    EXPECT_EQ(canvas.context->fontFace, "MS Sans Serif");
    EXPECT_EQ(GetFontSize(canvas.context), 8);
    EXPECT_EQ(canvas.context->fontStyle, fontStyle_Bold);
    EXPECT_EQ(canvas.context->textColour, 0u);
    EXPECT_EQ(canvas.context->penColour, 0u);
    TextStyle* bold = NewFontRecord(fontId_System, 8, fontStyle_Bold);
    Canvas other(10, 10);
    SetTextStyle(other.context, bold);
    EXPECT_EQ(UGraphicsFontContext::SelectedFont(canvas.context),
              UGraphicsFontContext::SelectedFont(other.context));
    DisposeFontRecord(bold);
}

TEST(FontSelection, RecordColourBecomesTheTextColour)
{
    Canvas canvas(10, 10);
    TextStyle* record = NewFontRecord(fontId_Times, 20, fontStyle_Italic);
    // Record colours have 16 bits per channel and the context keeps 8, so 0x1200, 0x3400 and
    // 0x5600 become 0x123456.
    SetFontRecordColour(record, {0x1200, 0x3400, 0x5600});
    SetTextStyle(canvas.context, record);
    EXPECT_EQ(canvas.context->textColour, 0x123456u);
    EXPECT_EQ(canvas.context->penColour, 0x123456u);
    EXPECT_EQ(GetFontSize(canvas.context), 20);
    EXPECT_EQ(canvas.context->fontStyle, fontStyle_Italic);
    EXPECT_EQ(UGraphicsFontContext::SelectedFont(canvas.context)->FamilyName(), "Liberation Serif");
    DisposeFontRecord(record);
}

TEST(FontSelection, NewContextHasTheSystemFont)
{
    Canvas canvas(10, 10);
    // The recorded size is 0 even though a usable font is selected and its line height is
    // positive, so this size cannot stand in for the font's height.
    EXPECT_EQ(GetFontSize(canvas.context), 0);
    EXPECT_EQ(canvas.context->fontStyle, 0u);
    EXPECT_EQ(UGraphicsFontContext::SelectedFont(canvas.context)->FamilyName(), "Liberation Sans");
    EXPECT_EQ(canvas.context->fontFace, "MS Sans Serif");
    EXPECT_GT(GetLineHeight(canvas.context), 0);
    EXPECT_SERROR(1, 2, GetFontSize(nullptr));
}

TEST(FontSelection, LineSpacingAddsTheExternalLeading)
{
    Canvas canvas(10, 10);
    SetFont(canvas.context, fontId_Arial, 40, 0);
    const platform::FontMetrics& metrics =
        UGraphicsFontContext::SelectedFont(canvas.context)->Metrics();
    EXPECT_EQ(GetLineHeight(canvas.context), metrics.ascent + metrics.descent);
    EXPECT_EQ(GetLineSpacing(canvas.context),
              metrics.ascent + metrics.descent + metrics.externalLeading);
    // Without this check a font with no external leading would make spacing equal height, and the
    // test would pass without proving the addition.
    EXPECT_GT(metrics.externalLeading, 0);
}

} // namespace
