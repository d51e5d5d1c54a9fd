/*
 * Pins the control looks down to single pixels. Each test draws into a small Canvas with a
 * background colour that no look uses, then compares the picture, turned into one letter per pixel
 * by a legend, or samples single pixels with At. A background letter in an expected picture
 * therefore means that the look left that pixel untouched. The last test checks the drawing
 * context instead of the pixels: its colours and ink mode must survive the drawing.
 */
#include "framework/graphics/UControlLook.h"
#include "framework/graphics/UGraphicsFont.h"

#include "platform/raster/Painter.h"
#include "tests/text/Canvas.h"

#include <gtest/gtest.h>

using namespace UGraphics;

namespace {

// Letters for the scheme colours: face, white, light, shadow, black; '.' the background.
const std::vector<std::pair<uint32_t, char>> legend = {
    {0x123456, '.'}, {0xC0C0C0, 'f'}, {0xFFFFFF, 'w'},
    {0xDFDFDF, 'l'}, {0x808080, 's'}, {0x000000, 'k'},
};

// Gives each bevel test a fresh 6 x 5 canvas, just large enough to show both corners, all four
// edges and an interior.
class LookPixels : public testing::Test
{
protected:
    Canvas canvas{6, 5, 0x123456};
};

TEST_F(LookPixels, RaisedAndSunkenBevels)
{
    // Without a base colour only the edges are drawn. The interior and the top right and bottom
    // left corners, where the light and dark edges meet, keep the background.
    DrawRaisedPanel(canvas.context, {0, 0, 6, 5});
    EXPECT_EQ(canvas.Picture(legend), "wwwww.\n"
                                      "w....s\n"
                                      "w....s\n"
                                      "w....s\n"
                                      ".sssss\n");
    // Wipes the raised bevel first, since the sunken one leaves its interior and two corners
    // undrawn and old pixels would show there.
    canvas.Clear();
    DrawSunkenPanel(canvas.context, {0, 0, 6, 5});
    EXPECT_EQ(canvas.Picture(legend), "sssss.\n"
                                      "s....w\n"
                                      "s....w\n"
                                      "s....w\n"
                                      ".wwwww\n");
}

TEST_F(LookPixels, ColouredPanel)
{
    const Colour base = {0x8000, 0x2000, 0xE000}; // 0x80, 0x20, 0xE0
    // With a base colour the panel is filled too, so the interior and the two meeting corners show
    // 'c' where the plain panel leaves the background.
    DrawRaisedPanel(canvas.context, {0, 0, 6, 5}, &base);
    // Each component moves by 0x33, which is 51, and is held within a byte: 0xE0 is 224 and would
    // reach 275, so it becomes 0xFF, while 0x20 is 32 and stops at 0 when darkened.
    const uint32_t lighter = 0xB353FF; // 0x80 + 0x33, 0x20 + 0x33, 0xE0 is 205 or more
    const uint32_t darker = 0x4D00AD;  // 0x80 - 0x33, 0x20 is 50 or less, 0xE0 - 0x33
    EXPECT_EQ(canvas.Picture({{lighter, '+'}, {darker, '-'}, {0x8020E0, 'c'}}), "+++++c\n"
                                                                                "+cccc-\n"
                                                                                "+cccc-\n"
                                                                                "+cccc-\n"
                                                                                "c-----\n");
    canvas.Clear();
    DrawSunkenPanel(canvas.context, {0, 0, 6, 5}, &base);
    // Two opposite corners are enough to prove that sinking swaps the edges: the top left is now
    // the darker colour and the bottom right the lighter.
    EXPECT_EQ(canvas.At(0, 0), darker);
    EXPECT_EQ(canvas.At(5, 4), lighter);
}

TEST(LookPixelsWell, SunkenRectangleThreePixelsIn)
{
    Canvas canvas(10, 10, 0x123456);
    // A raised bevel runs round the outside and a sunken one 3 pixels in, covering 3 to 7 on both
    // axes, so a 10 pixel well leaves an inner rectangle 4 pixels wide. Nothing is filled between
    // or inside them.
    DrawWell(canvas.context, {0, 0, 10, 10});
    EXPECT_EQ(canvas.Picture(legend), "wwwwwwwww.\n"
                                      "w........s\n"
                                      "w........s\n"
                                      "w..sss...s\n"
                                      "w..s..w..s\n"
                                      "w..s..w..s\n"
                                      "w...www..s\n"
                                      "w........s\n"
                                      "w........s\n"
                                      ".sssssssss\n");
}

TEST(LookPixelsFieldFrame, Frames)
{
    std::vector<std::pair<uint32_t, char>> colours = legend;
    // The focus outline's colour is not in the shared legend, so a copy is extended here.
    colours.push_back({0x000080, 'c'});
    const Colour white = {0xFFFF, 0xFFFF, 0xFFFF};
    struct Case
    {
        bool plain, inset, focused;
        const char* picture;
    };
    // The focus outline needs inset set and plain clear: the first case has both and gets a two
    // pixel ring in place of the bevel, with its corners left out. The third sets focused without
    // inset and gets the ordinary bevel, now filling the whole rectangle instead of starting 1
    // pixel in.
    const Case cases[] = {
        {false, true, true,
         ".ccccc.\n"
         "ccccccc\n"
         "cckkkcc\n"
         "cckwkcc\n"
         "cckkkcc\n"
         "ccccccc\n"
         ".ccccc.\n"},
        {true, true, true, // plain: the focus outline is not drawn
         ".......\n"
         ".ssss..\n"
         ".skkkw.\n"
         ".skwkw.\n"
         ".skkkw.\n"
         "..wwww.\n"
         ".......\n"},
        {false, false, true,
         "ssssss.\n"
         "skkkkkw\n"
         "skwwwkw\n"
         "skwwwkw\n"
         "skwwwkw\n"
         "skkkkkw\n"
         ".wwwwww\n"},
    };
    for (const Case& c : cases) {
        Canvas canvas(7, 7, 0x123456);
        // The same rectangle serves all the cases, so differences between the pictures come from
        // the three flags alone.
        DrawFieldFrame(canvas.context, {0, 0, 7, 7}, &white, c.plain, c.inset, c.focused);
        // The flags are printed as three digits, so a failure names its case: 011 is the first
        // one.
        EXPECT_EQ(canvas.Picture(colours), c.picture) << c.plain << c.inset << c.focused;
    }
}

TEST(LookPixelsCheckBox, ClassicGlyphs)
{
    Canvas canvas(15, 15, 0x123456);
    // The state is kind 0, value 1 and no title, so only the marked box is drawn.
    DrawCheckBox(canvas.context, {0, 0, 15, 15}, {0, 1, nullptr, 0});
    // The box sits 2 in from the left, at 15 / 2 - 6 = 1 from the top.
    EXPECT_EQ(canvas.Picture(legend), "...............\n"
                                      "..ssssssssssssw\n"
                                      "..skkkkkkkkkklw\n"
                                      "..skwwwwwwwwwlw\n"
                                      "..skwwwwwwwkwlw\n"
                                      "..skwwwwwwkkwlw\n"
                                      "..skwkwwwkkkwlw\n"
                                      "..skwkkwkkkwwlw\n"
                                      "..skwkkkkkwwwlw\n"
                                      "..skwwkkkwwwwlw\n"
                                      "..skwwwkwwwwwlw\n"
                                      "..skwwwwwwwwwlw\n"
                                      "..slllllllllllw\n"
                                      "..wwwwwwwwwwwww\n"
                                      "...............\n");
}

TEST(LookPixelsCheckBox, MarkedRadioButton)
{
    Canvas canvas(14, 14, 0x123456);
    // The mark in the middle is 4 x 4 with its corners left out, in columns 6 to 9 and rows 5 to
    // 8.
    DrawCheckBox(canvas.context, {0, 0, 14, 14}, {buttonKind_Radio, 1, nullptr, 0});
    // Each ring is dark in its upper-left half and light in its lower-right half.
    EXPECT_EQ(canvas.Picture(legend), "..............\n"
                                      "......ssss....\n"
                                      "....sskkkkss..\n"
                                      "...skkwwwwklw.\n"
                                      "...skwwwwwwlw.\n"
                                      "..skwwwkkwwwlw\n"
                                      "..skwwkkkkwwlw\n"
                                      "..skwwkkkkwwlw\n"
                                      "..skwwwkkwwwlw\n"
                                      "...skwwwwwwlw.\n"
                                      "...sllwwwwllw.\n"
                                      "....wwllllww..\n"
                                      "......wwww....\n"
                                      "..............\n");
}

TEST(LookPixelsCheckBox, DisabledAndPressedWellsAreFaceColoured)
{
    Canvas canvas(15, 15, 0x123456);
    DrawCheckBoxDisabled(canvas.context, {0, 0, 15, 15}, {0, 1, nullptr, 0});
    // Both sample points come from the ClassicGlyphs picture: (4, 3) is a white well pixel there
    // and (11, 4) is the top of the check mark. Pressing changes only the well of these two, while
    // disabling also turns the mark from black to shadow grey.
    EXPECT_EQ(canvas.At(4, 3), 0xC0C0C0u);  // the well
    EXPECT_EQ(canvas.At(11, 4), 0x808080u); // the mark
    canvas.Clear();
    DrawCheckBoxPressed(canvas.context, {0, 0, 15, 15}, {0, 1, nullptr, 0});
    EXPECT_EQ(canvas.At(4, 3), 0xC0C0C0u);
    EXPECT_EQ(canvas.At(11, 4), 0x000000u);
}

TEST(LookPixelsButtons, DefaultButton)
{
    Canvas canvas(9, 8, 0x123456);
    // The outer black frame is one pixel wide and the push button sits inside it. The button's own
    // right and bottom edges are black as well, which is why the black is two pixels thick on
    // those sides.
    DrawDefaultButton(canvas.context, {0, 0, 9, 8}, nullptr, 0);
    EXPECT_EQ(canvas.Picture(legend), "kkkkkkkkk\n"
                                      "kwwwwwwkk\n"
                                      "kwffffskk\n"
                                      "kwffffskk\n"
                                      "kwffffskk\n"
                                      "kwssssskk\n"
                                      "kkkkkkkkk\n"
                                      "kkkkkkkkk\n");
}

TEST(LookPixelsButtons, PushButtonFrames)
{
    Canvas canvas(6, 5, 0x123456);
    // The raised frame is lit from the top left: white then light on that side, shadow then black
    // on the other. The light line is 3 pixels long in the top row because the shadow edge takes
    // the fourth inner column.
    DrawPushButton(canvas.context, {0, 0, 6, 5}, nullptr, 0, true);
    EXPECT_EQ(canvas.Picture(legend), "wwwwwk\n"
                                      "wlllsk\n"
                                      "wlffsk\n"
                                      "wssssk\n"
                                      "kkkkkk\n");
    canvas.Clear();
    // The pressed frame has no lit side: a black ring, a shadow ring inside it, then the face, the
    // same on all four edges.
    DrawPushButtonPressed(canvas.context, {0, 0, 6, 5}, nullptr, 0);
    EXPECT_EQ(canvas.Picture(legend), "kkkkkk\n"
                                      "kssssk\n"
                                      "ksffsk\n"
                                      "kssssk\n"
                                      "kkkkkk\n");
}

TEST(LookPixelsPopups, ArrowRowsAreNineToOnePixelsWide)
{
    Canvas canvas(14, 9, 0x123456);
    // The arrow is drawn in the context's current colour. Red, which is not a scheme colour, shows
    // that it is not a fixed black.
    SetColour(canvas.context, {0xFFFF, 0, 0});
    DrawPopupArrow(canvas.context, {0, 0, 14, 9});
    // First row at x = (14 - 8) / 2 - 1 = 2, y = (9 - 5) / 2 = 2.
    EXPECT_EQ(canvas.Picture({{0x123456, '.'}, {0xFF0000, 'r'}}), "..............\n"
                                                                  "..............\n"
                                                                  "..rrrrrrrrr...\n"
                                                                  "...rrrrrrr....\n"
                                                                  "....rrrrr.....\n"
                                                                  ".....rrr......\n"
                                                                  "......r.......\n"
                                                                  "..............\n"
                                                                  "..............\n");
}

TEST(LookPixelsPopups, TitleRectangle)
{
    PopupTitleArea area = PopupTitleRect({10, 20, 50, 32});
    // The rectangle lies 2 pixels in from the left, top and bottom and ends 22 short of the right:
    // 12 to 28 and 22 to 30. That 16 x 8 is the smallest that fits, so taking one pixel off either
    // side of the button makes it fail.
    EXPECT_EQ(area.rect, (Rect{12, 22, 28, 30}));
    EXPECT_TRUE(area.fits);
    EXPECT_FALSE(PopupTitleRect({10, 20, 49, 32}).fits); // 15 wide
    EXPECT_FALSE(PopupTitleRect({10, 20, 50, 31}).fits); // 7 high
}

TEST(LookPixelsScrollBars, ArrowsPointAwayFromTheMiddle)
{
    Canvas canvas(16, 31, 0x123456);
    // At 31 pixels the bar holds just its two 16 pixel arrows, which share one row.
    DrawScrollBar(canvas.context, {0, 0, 16, 31}, {0, 0, 1, 1}, scrollPart_None);
    const std::string picture = canvas.Picture(legend);
    // A picture row is 16 letters and a line break, so row n starts at 17 * n.
    auto rows = [&](int first, int count) { return picture.substr(first * 17, count * 17); };
    // Glyphs start (16 - 4) / 2 = 6 below each arrow's top and (16 - 7) / 2 = 4 in.
    EXPECT_EQ(rows(6, 4), "kwfffffkkfffffsk\n"
                          "kwffffkkkkffffsk\n"
                          "kwfffkkkkkkfffsk\n"
                          "kwffkkkkkkkkffsk\n");
    // The lower arrow starts at row 15, and 15 + 6 gives 21.
    EXPECT_EQ(rows(21, 4), "kwffkkkkkkkkffsk\n"
                           "kwfffkkkkkkfffsk\n"
                           "kwffffkkkkffffsk\n"
                           "kwfffffkkfffffsk\n");
    // The shared row is the bottom edge of the first arrow and the top edge of the last, black in
    // both.
    EXPECT_EQ(rows(15, 1), "kkkkkkkkkkkkkkkk\n");
}

TEST(LookPixelsScrollBars, TooShortBarIsOneRaisedButton)
{
    Canvas canvas(6, 6, 0x123456);
    // Six pixels cannot hold two arrows, so the scroll state has no influence and the whole bar
    // becomes one button.
    DrawScrollBar(canvas.context, {0, 0, 6, 6}, {0, 10, 1, 10}, scrollPart_None);
    EXPECT_EQ(canvas.Picture(legend), "kkkkkk\n"
                                      "kwwwfk\n"
                                      "kwffsk\n"
                                      "kwffsk\n"
                                      "kfsssk\n"
                                      "kkkkkk\n");
}

TEST(LookPixelsGroupBox, NarrowBoxDrawsNoTitle)
{
    Canvas titled(60, 30, 0x123456);
    Canvas plain(60, 30, 0x123456);
    SetTextStyle(titled.context, nullptr);
    DrawGroupBox(titled.context, {0, 0, 54, 30}, "Title", 5);
    DrawGroupBox(plain.context, {0, 0, 54, 30}, nullptr, 0);
    // At 54 pixels wide the title is dropped entirely, and the box must then equal one drawn
    // without a title: no gap in the top edge, and the frame starting at row 0 instead of being
    // lowered to the middle of the text.
    EXPECT_TRUE(titled == plain);
    EXPECT_EQ(plain.At(0, 0), 0x808080u);
    EXPECT_EQ(plain.At(1, 1), 0xFFFFFFu);

    titled.Clear();
    DrawGroupBox(titled.context, {0, 0, 60, 30}, "Title", 5);
    // With a title the frame's top edge drops to half the font's ascent less one, so that it runs
    // through the text: an ascent of 12 would put it at row 5. It is computed because the ascent
    // depends on the font in use.
    const int32_t edge = GetFontAscent(titled.context) / 2 - 1;
    // Columns 11 and 12 are the last pixel of the edge and the first of the gap, so the pair fixes
    // where the gap begins.
    EXPECT_EQ(titled.At(11, edge), 0x808080u);
    EXPECT_EQ(titled.At(12, edge), 0x123456u); // the gap for the title
    EXPECT_EQ(titled.At(59, edge + 1), 0xFFFFFFu);
}

TEST(LookPixelsIcons, PlaceholderIsAFrameWithBothDiagonals)
{
    Canvas canvas(5, 5, 0x123456);
    // An empty resource has no image to draw, so the placeholder appears instead of an error.
    DrawIconImage({}, 0, canvas.context, {0, 0, 5, 5}, 0x60);
    EXPECT_EQ(canvas.Picture(legend), "kkkkk\n"
                                      "kk.kk\n"
                                      "k.k.k\n"
                                      "kk.kk\n"
                                      "kkkkk\n");
}

TEST(LookPixelsState, LooksLeaveThePenTextColourAndInkAlone)
{
    Canvas canvas(120, 60, 0x123456);
    // The high byte of each component survives, so 0x1100, 0x2200, 0x3300 reads back as 0x112233.
    // Neither this colour nor the Or mode is a likely default, so a look that reset the state
    // instead of restoring it would be caught.
    SetColour(canvas.context, {0x1100, 0x2200, 0x3300});
    SetInkMode(canvas.context, inkMode_Or);
    DrawPushButton(canvas.context, {0, 0, 60, 20}, "Title", 5, false);
    DrawCheckBoxDisabled(canvas.context, {0, 20, 60, 40}, {0, 1, "Box", 3});
    DrawScrollBar(canvas.context, {60, 0, 76, 60}, {1, 2, 1, 3}, scrollPart_TrackAfter);
    DrawGroupBox(canvas.context, {80, 0, 120, 40}, "G", 1);
    // One check after four different looks is enough, since a change left behind by an earlier one
    // would have to be undone by a later one to go unnoticed.
    EXPECT_EQ(canvas.context->penColour, 0x112233u);
    EXPECT_EQ(canvas.context->textColour, 0x112233u);
    EXPECT_EQ(canvas.context->brushColour, 0x112233u);
    EXPECT_EQ(canvas.context->device->GetInkMode(), platform::InkMode::Or);
}

} // namespace
