/*
 * Runs the brush against a fake host that supplies the settings and collects the board, the redraw
 * areas and the operations handed over. A gesture is a press, some drags and a release. Its result
 * is checked both as pixels on the host's board and as strokes, because the two have to describe
 * the same picture. Redraw areas are compared with the pixels that really changed.
 */
#include "whiteboard/BrushTool.h"

#include "tests/whiteboard/FakeToolHost.h"
#include "tests/whiteboard/ToolTestSupport.h"
#include "whiteboard/DrawOpCodec.h"

#include <gtest/gtest.h>

namespace {

using namespace ToolTestSupport;

TEST(BrushToolTest, StampsEachPointAndSendsTheStrokeWithItsShape)
{
    FakeToolHost host;
    host.settings.brushShape = 13; // a filled circle of radius 3
    host.settings.colour = Colours::Blue;
    BrushTool brush(host);

    Drag(brush, host, {{100, 100}, {140, 100}});

    ASSERT_EQ(host.operations.size(), 1u);
    const DrawOp& op = host.operations[0];
    EXPECT_EQ(op.code, tool_Brush);
    // The press point comes twice, once as the start of the stroke and once as its first stamp.
    EXPECT_EQ(StrokePoints(op), (std::vector<Point>{{100, 100}, {100, 100}, {140, 100}}));
    DrawOpCodec::Payload payload;
    ASSERT_TRUE(DrawOpCodec::Encode(op, payload));
    // The shape travels as the first byte of the encoded payload.
    EXPECT_EQ(payload.bytes[0], 13);

    // Two separate 6 x 6 stamps, nothing between them.
    BoardPixels pixels(host.board);
    EXPECT_EQ(pixels.At(100, 100), Colours::Blue);
    EXPECT_EQ(pixels.At(140, 100), Colours::Blue);
    EXPECT_EQ(pixels.At(120, 100), Colours::White);
    // The x < 120 condition leaves out the second stamp. Radius 3 around 100 covers pixels 97 to
    // 102, and as the right and bottom edges are exclusive the box ends at 103.
    EXPECT_EQ(pixels.BoundsWhere([&](int32_t x, int32_t y) {
        return x < 120 && !(pixels.At(x, y) == Colours::White);
    }),
              (Rect{97, 97, 103, 103}));
}

TEST(BrushToolTest, SplitStrokeRestartsAtThePointerPosition)
{
    FakeToolHost host;
    // The doubled first point counts towards the limit, so path[0] twice and path[1] to path[5]
    // fill the first operation. The second starts with path[6] twice. No point is repeated across
    // the split, since stamps need no joining line.
    host.settings.pointsPerOperation = 7;
    BrushTool brush(host);
    std::vector<Point> path;
    for (int32_t i = 0; i < 8; ++i)
        path.push_back({20 + 30 * i, 50});

    Drag(brush, host, path);

    ASSERT_EQ(host.operations.size(), 2u);
    EXPECT_EQ(StrokePoints(host.operations[0]),
              (std::vector<Point>{path[0], path[0], path[1], path[2], path[3], path[4], path[5]}));
    EXPECT_EQ(StrokePoints(host.operations[1]), (std::vector<Point>{path[6], path[6], path[7]}));
    EXPECT_EQ(BoardPixels(host.board), Received(host.operations));
}

TEST(BrushToolTest, ShapeChosenDuringAStrokeAppliesFromTheNextStroke)
{
    FakeToolHost host;
    BrushTool brush(host);
    // Press, Drag and Release are called directly here, so the test has to set the button state
    // itself.
    host.buttonHeld = true;
    brush.Press({50, 50}, 0);
    // The stroke already begun keeps shape 0 to its end.
    host.settings.brushShape = 7;
    brush.Drag({80, 50}, 0);
    brush.Release({80, 50});
    Drag(brush, host, {{200, 200}});

    ASSERT_EQ(host.operations.size(), 2u);
    EXPECT_EQ(host.operations[0].data.brush.shape, 0);
    EXPECT_EQ(host.operations[1].data.brush.shape, 7);
}

TEST(BrushToolTest, RedrawAreasHoldEveryStampOfEveryShape)
{
    for (uint8_t shape = 0; shape < 18; ++shape) {
        FakeToolHost host;
        host.settings.brushShape = shape;
        BrushTool brush(host);
        // BoardPixels copies the pixels, so this stays the state before the drag.
        BoardPixels before(host.board);
        Drag(brush, host, {{100, 100}, {130, 110}, {90, 150}});
        EXPECT_TRUE(ChangesInside(before, BoardPixels(host.board), host.redraws))
            << "shape " << int(shape);
    }
}

TEST(BrushToolTest, RefusedPressStampsNothing)
{
    FakeToolHost host;
    host.mayDraw = false;
    BrushTool brush(host);
    Drag(brush, host, {{100, 100}, {130, 110}});
    // The refusal is counted once for the whole gesture, not again for the drag that follows the
    // press.
    EXPECT_EQ(host.refusals, 1);
    EXPECT_TRUE(host.operations.empty());
    EXPECT_EQ(BoardPixels(host.board).InkBounds(), Rect{});
}

} // namespace
