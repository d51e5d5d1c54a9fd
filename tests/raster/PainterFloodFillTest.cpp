/*
 * Checks which pixels a flood fill reaches and that it changes each of them once. The tests
 * prepare the surface, a clip or the ink mode first, then fill from a seed point and compare the
 * picture or a count of the fill colour. The area is bounded by pixels of another colour than the
 * seed's, by the clip and by the surface.
 */
#include "tests/raster/TestCanvas.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t black = TestCanvas::black;
constexpr uint32_t red = 0xFF0000;

// Draws a picture given as text: '#' black, '.' white.
void Draw(TestCanvas& canvas, const std::string& picture)
{
    int x = 0;
    int y = 0;
    for (char c : picture) {
        if (c == '\n') {
            ++y;
            x = 0;
            continue;
        }
        canvas.painter.SetPixel({x++, y}, c == '#' ? black : TestCanvas::white);
    }
}

} // namespace

TEST(PainterFloodFill, FillsTheFourConnectedAreaOfTheSeedColour)
{
    // The spiral needs the fill to turn back on itself several times; the diagonal gap at the
    // bottom right must not let it through.
    const std::string maze = "##########\n"
                             "#........#\n"
                             "#.######.#\n"
                             "#.#....#.#\n"
                             "#.#.##.#.#\n"
                             "#.#..#.#.#\n"
                             "#.####.#.#\n"
                             "#......#.#\n"
                             "#######.##\n"
                             "........#.\n";
    TestCanvas canvas(10, 10);
    Draw(canvas, maze);
    canvas.painter.FloodFill({4, 5}, red);
    // With red as the ink, '?' stands for the black walls and '.' for white pixels the fill did
    // not reach.
    const std::string filled = canvas.Picture(red);
    EXPECT_EQ(filled, "??????????\n"
                      "?########?\n"
                      "?#??????#?\n"
                      "?#?####?#?\n"
                      "?#?#??#?#?\n"
                      "?#?##?#?#?\n"
                      "?#????#?#?\n"
                      "?######?#?\n"
                      "???????.??\n"
                      "........?.\n");
}

TEST(PainterFloodFill, FillingWithTheSameColourChangesNothing)
{
    TestCanvas canvas(6, 6);
    // Filled pixels still match the seed colour here, so a fill that relies on the change of
    // colour to know where it has been would never end.
    canvas.painter.FloodFill({2, 2}, TestCanvas::white);
    EXPECT_EQ(canvas.Count(TestCanvas::white), 36);
}

TEST(PainterFloodFill, InvertingFillInvertsEachPixelOnce)
{
    TestCanvas canvas(6, 6);
    // The red band is painted before inverting is switched on, and it stops the fill: rows 4 and 5
    // stay white. A pixel above it visited twice would be white again.
    canvas.painter.FillRect({0, 3, 6, 4}, red);
    canvas.painter.SetInkMode(platform::InkMode::Invert);
    canvas.painter.FloodFill({2, 1}, black);
    EXPECT_EQ(canvas.Picture(), "######\n"
                                "######\n"
                                "######\n"
                                "??????\n"
                                "......\n"
                                "......\n");
}

TEST(PainterFloodFill, SeedOutsideTheClipOrSurfaceFillsNothing)
{
    TestCanvas canvas(6, 6);
    canvas.painter.SetClip(platform::Region(platform::IntRect{0, 0, 3, 3}));
    // The first seed is on the surface but outside the clip; the second is off the surface
    // altogether.
    canvas.painter.FloodFill({4, 4}, red);
    canvas.painter.FloodFill({-1, 2}, red);
    EXPECT_EQ(canvas.Count(red), 0);
}

TEST(PainterFloodFill, FillsAWholeBoard)
{
    // These 160,000 connected pixels would strain the stack of a fill that calls itself for each
    // pixel.
    TestCanvas canvas(400, 400);
    canvas.painter.FloodFill({200, 200}, red);
    EXPECT_EQ(canvas.Count(red), 400 * 400);
}
