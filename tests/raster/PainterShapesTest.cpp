/*
 * Checks filled and framed ellipses, rectangles and polygons against pictures, against each other
 * and against rules that hold for every size tried. Fills serve as the reference for frames, and a
 * flood fill probes an outline for holes. Drawing in Invert mode exposes pixels touched twice,
 * because they turn back to white. Each comparison needs its own fresh canvas, since drawing adds
 * to what is already there.
 */
#include "tests/raster/TestCanvas.h"

#include <gtest/gtest.h>

using platform::IntPoint;
using platform::IntRect;

namespace {

constexpr uint32_t black = TestCanvas::black;

// Ellipse rectangles of many proportions, small and odd sizes included.
std::vector<IntRect> OvalRects()
{
    // The largest rectangle ends at x = 42 and y = 34, so all 70 fit on the 48 by 40 canvases used
    // below with white pixels left around them.
    std::vector<IntRect> rects;
    for (int width : {1, 2, 3, 4, 5, 7, 10, 16, 23, 40})
        for (int height : {1, 2, 3, 6, 9, 17, 31})
            rects.push_back({2, 3, 2 + width, 3 + height});
    return rects;
}

} // namespace

TEST(PainterShapes, FilledEllipseIsSymmetricAndTouchesEveryEdgeOfItsRectangle)
{
    TestCanvas canvas(14, 9);
    // Right and bottom are exclusive: the oval is 12 by 7 and must reach columns 1 and 12 and rows
    // 1 and 7.
    canvas.painter.FillEllipse({1, 1, 13, 8}, black);
    EXPECT_EQ(canvas.Picture(), "..............\n"
                                "....######....\n"
                                "..##########..\n"
                                ".############.\n"
                                ".############.\n"
                                ".############.\n"
                                "..##########..\n"
                                "....######....\n"
                                "..............\n");
}

TEST(PainterShapes, OvalFramesLieInsideTheFilledOvalAndShareItsEdge)
{
    for (const IntRect& rect : OvalRects()) {
        for (int thickness : {1, 2, 3}) {
            TestCanvas fill(48, 40);
            fill.painter.FillEllipse(rect, black);
            TestCanvas frame(48, 40);
            frame.painter.FrameEllipse(rect, thickness, black);
            for (int y = 0; y < 40; ++y) {
                for (int x = 0; x < 48; ++x) {
                    bool inFill = fill.At(x, y) == black;
                    auto outside = [&](int nx, int ny) {
                        return nx < 0 || ny < 0 || nx >= 48 || ny >= 40 || fill.At(nx, ny) != black;
                    };
                    // An edge pixel is a filled one with an unfilled neighbour to the left, right,
                    // above or below; diagonal neighbours do not count. The frame must hold all of
                    // these, while pixels further in depend on the thickness and are not checked.
                    bool onEdge = inFill && (outside(x - 1, y) || outside(x + 1, y) ||
                                             outside(x, y - 1) || outside(x, y + 1));
                    if (frame.At(x, y) == black) {
                        EXPECT_TRUE(inFill) << "frame outside the fill at " << x << ", " << y;
                    }
                    if (onEdge) {
                        EXPECT_EQ(frame.At(x, y), black) << "edge not framed at " << x << ", " << y;
                    }
                }
            }
        }
    }
}

TEST(PainterShapes, OnePixelOvalOutlineIsClosed)
{
    // Filling inside the outline must not escape to the corners of the surface.
    for (const IntRect& rect : OvalRects()) {
        // Narrower ovals may have no free pixel at the centre for the fill to start from.
        if (rect.right - rect.left < 5 || rect.bottom - rect.top < 5)
            continue;
        TestCanvas canvas(48, 40);
        canvas.painter.FrameEllipse(rect, 1, black);
        // The fill spreads only to the four direct neighbours, so an outline that steps diagonally
        // still holds it in.
        canvas.painter.FloodFill({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2},
                                 0x00FF00);
        EXPECT_EQ(canvas.At(0, 0), TestCanvas::white);
        // Without this check a fill that never started would pass too, as the corner would be
        // white anyway.
        EXPECT_GT(canvas.Count(0x00FF00), 0);
    }
}

TEST(PainterShapes, ThickOvalFrameIsItsThicknessDeepAtTheAxes)
{
    TestCanvas canvas(21, 15);
    canvas.painter.FrameEllipse({0, 0, 21, 15}, 3, black);
    const std::string picture = canvas.Picture();
    // A picture row takes 22 characters, 21 pixels and the line end, so the middle row 7 starts at
    // 7 * 22 = 154.
    EXPECT_EQ(picture.substr(7 * 22, 22), "###...............###\n");
    for (int y = 0; y < 15; ++y)
        EXPECT_EQ(canvas.At(10, y) == black, y < 3 || y >= 12) << y;
}

TEST(PainterShapes, RectangleFrameLiesInsideItsRectangle)
{
    TestCanvas canvas(8, 7);
    // Two bands of 2 rows leave only row 3 of the 5 open, and there only columns 3 and 4.
    canvas.painter.FrameRect({1, 1, 7, 6}, 2, black);
    EXPECT_EQ(canvas.Picture(), "........\n"
                                ".######.\n"
                                ".######.\n"
                                ".##..##.\n"
                                ".######.\n"
                                ".######.\n"
                                "........\n");
}

TEST(PainterShapes, InvertedFramesInvertEachPixelOnce)
{
    // Thin rectangles too, where the bands of the frame would meet.
    for (IntRect rect : {IntRect{1, 1, 7, 6}, IntRect{1, 1, 2, 6}, IntRect{1, 1, 7, 3}}) {
        TestCanvas canvas(8, 7);
        canvas.painter.SetInkMode(platform::InkMode::Invert);
        canvas.painter.FrameRect(rect, 1, black);
        TestCanvas copied(8, 7);
        copied.painter.FrameRect(rect, 1, black);
        EXPECT_EQ(canvas.Picture(), copied.Picture());
    }
}

TEST(PainterShapes, PolygonsFillByTheAlternateRule)
{
    // A five-pointed star drawn in one stroke: its middle is crossed twice and stays empty.
    TestCanvas canvas(21, 21);
    const IntPoint star[] = {{10, 0}, {16, 20}, {0, 7}, {21, 7}, {4, 20}};
    canvas.painter.FillPolygon(star, black);
    // On the row centre 11.5 two edges pass to the left of this pixel, at about 5.5 and 6.6. Two
    // is even, so it counts as outside.
    EXPECT_EQ(canvas.At(10, 11), TestCanvas::white);
    EXPECT_EQ(canvas.At(10, 3), black);
    EXPECT_EQ(canvas.At(2, 8), black);
}

TEST(PainterShapes, PolygonsSharingAnEdgeNeitherOverlapNorLeaveAGap)
{
    TestCanvas canvas(20, 20);
    const IntPoint left[] = {{1, 1}, {13, 2}, {6, 19}};
    const IntPoint right[] = {{13, 2}, {19, 18}, {6, 19}};
    // Along the shared edge from (13, 2) to (6, 19), a pixel filled by both triangles would be
    // inverted back to white, and one filled by neither would stay white. Both differ from the
    // whole outline drawn at once.
    canvas.painter.SetInkMode(platform::InkMode::Invert);
    canvas.painter.FillPolygon(left, black);
    canvas.painter.FillPolygon(right, black);
    TestCanvas whole(20, 20);
    const IntPoint outline[] = {{1, 1}, {13, 2}, {19, 18}, {6, 19}};
    whole.painter.FillPolygon(outline, black);
    EXPECT_EQ(canvas.Picture(), whole.Picture());
}

TEST(PainterShapes, RectanglePolygonCoversTheSamePixelsAsTheRectangle)
{
    TestCanvas polygon(10, 10);
    // Corner coordinates lie on pixel borders, so x = 8 and y = 7 are exclusive, just as in the
    // rectangle.
    const IntPoint corners[] = {{2, 3}, {8, 3}, {8, 7}, {2, 7}};
    polygon.painter.FillPolygon(corners, black);
    TestCanvas rect(10, 10);
    rect.painter.FillRect({2, 3, 8, 7}, black);
    EXPECT_EQ(polygon.Picture(), rect.Picture());
}
