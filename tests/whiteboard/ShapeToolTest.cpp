/*
 * Drives the rectangle, oval and line tools with scripted pointer gestures against a fake host,
 * then checks the operations sent, the pixels on the host's board and the areas reported for
 * redraw. A gesture runs press, drag, release, and the operation carries the anchor and the end
 * point. The drawn rectangle reaches one pixel further right and down, because both end points are
 * covered. Redraw tests draw the expected shape on a scratch board and require its ink to lie
 * inside the reported areas.
 */
#include "whiteboard/ShapeTool.h"
#include "whiteboard/LineTool.h"

#include "framework/window/UKeyboard.h"
#include "tests/whiteboard/FakeToolHost.h"
#include "tests/whiteboard/ToolTestSupport.h"
#include "whiteboard/DrawOpCodec.h"

#include <gtest/gtest.h>

namespace {

using namespace ToolTestSupport;

// The pointer ends 5 left of and 20 below the anchor. The smaller distance is used on both axes
// with the signs kept, so the corner lands at (5,15). Decoding sorts the corners and adds one to
// the far edges, which gives left 5, top 10, right 11, bottom 16: a square of 6 by 6 pixels.
TEST(ShapeToolTest, ShiftMakesTheRectangleASquareAlongTheLongerAxis)
{
    FakeToolHost host;
    ShapeTool rectangle(host, tool_Rectangle);

    Drag(rectangle, host, {{10, 10}, {5, 30}}, modifier_Shift);

    ASSERT_EQ(host.operations.size(), 1u);
    const DrawOp& op = host.operations[0];
    EXPECT_EQ(op.code, tool_Rectangle);
    EXPECT_EQ(op.data.shape.current, (Point{5, 15}));
    ReceivedOp received;
    DrawOpCodec::Payload payload;
    ASSERT_TRUE(DrawOpCodec::Encode(op, payload));
    ASSERT_EQ(DrawOpCodec::Decode(tool_Rectangle, payload.bytes, payload.length, received),
              DrawOpCodec::DecodeResult::Decoded);
    EXPECT_EQ(received.rect, (Rect{5, 10, 11, 16}));
}

TEST(ShapeToolTest, BoardChangesOnlyAtTheRelease)
{
    FakeToolHost host;
    host.settings.fillMode = 1;
    host.settings.colour = Colours::Red;
    ShapeTool oval(host, tool_Oval);
    host.buttonHeld = true;
    oval.Press({100, 100}, 0);
    oval.Drag({150, 130}, 0);
    oval.Drag({180, 160}, 0);
    // Two drags have moved the rubber band by now, so a blank board shows that the band is not
    // drawn into it.
    EXPECT_EQ(BoardPixels(host.board).InkBounds(), Rect{});
    EXPECT_TRUE(host.operations.empty());

    host.buttonHeld = false;
    oval.Release({180, 160});

    WhiteboardImage expected;
    expected.DrawOval({100, 100, 181, 161}, shapeMode_Fill, 1, Colours::Red);
    EXPECT_EQ(BoardPixels(host.board), BoardPixels(expected));
    ASSERT_EQ(host.operations.size(), 1u);
    EXPECT_EQ(host.operations[0].code, tool_Oval);
    EXPECT_EQ(host.operations[0].fillMode, 1);
}

TEST(ShapeToolTest, RubberBandRedrawsCoverTheOldAndTheNewShape)
{
    FakeToolHost host;
    host.settings.penIndex = 5;
    ShapeTool rectangle(host, tool_Rectangle);
    host.buttonHeld = true;
    rectangle.Press({100, 100}, 0);
    rectangle.Drag({200, 180}, 0);
    // Drops the areas from the press and the first drag, so the ones checked below come from the
    // second drag alone.
    host.redraws.clear();
    rectangle.Drag({150, 130}, 0);

    // Both the frame being replaced and the new one, each drawn with the six-pixel pen.
    ASSERT_EQ(host.redraws.size(), 1u);
    for (Rect frame : {Rect{100, 100, 201, 181}, Rect{100, 100, 151, 131}}) {
        WhiteboardImage drawn;
        drawn.DrawRectangle(frame, shapeMode_ClosedFrame, 6, Colours::Black);
        WhiteboardImage blank;
        EXPECT_TRUE(ChangesInside(BoardPixels(blank), BoardPixels(drawn), host.redraws));
    }
}

struct LineSnapCase
{
    Point to;
    Point end;
};

class LineSnapTest : public ::testing::TestWithParam<LineSnapCase>
{
};

// Past half of 45 degrees the end goes to the diagonal and takes the smaller distance on both
// axes: (10,6) is at about 31 degrees and becomes (6,6). Below that the minor axis drops to zero:
// (10,3) is at about 17 degrees and becomes (10,0).
TEST_P(LineSnapTest, ShiftSnapsTheEndToTheNearestMultipleOf45Degrees)
{
    FakeToolHost host;
    LineTool line(host);
    Drag(line, host, {{0, 0}, GetParam().to}, modifier_Shift);
    ASSERT_EQ(host.operations.size(), 1u);
    EXPECT_EQ(host.operations[0].code, tool_Line);
    EXPECT_EQ(host.operations[0].data.shape.anchor, (Point{0, 0}));
    EXPECT_EQ(host.operations[0].data.shape.current, GetParam().end);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, LineSnapTest,
    ::testing::Values(LineSnapCase{{10, 3}, {10, 0}}, LineSnapCase{{10, 6}, {6, 6}},
                      LineSnapCase{{3, 10}, {0, 10}}, LineSnapCase{{0, -7}, {0, -7}},
                      LineSnapCase{{-10, 8}, {-8, 8}}, LineSnapCase{{-10, -1}, {-10, 0}}));

TEST(ShapeToolTest, LineWithoutShiftEndsAtThePointerAndMatchesTheReceiver)
{
    FakeToolHost host;
    host.settings.penIndex = 3;
    LineTool line(host);
    Drag(line, host, {{20, 30}, {90, 200}, {310, 75}});
    ASSERT_EQ(host.operations.size(), 1u);
    EXPECT_EQ(host.operations[0].data.shape.current, (Point{310, 75}));
    EXPECT_EQ(BoardPixels(host.board), Received(host.operations));
}

TEST(ShapeToolTest, LineRubberBandRedrawsHoldTheLineOfEveryPen)
{
    for (int32_t penIndex = 0; penIndex < 6; ++penIndex) {
        FakeToolHost host;
        host.settings.penIndex = penIndex;
        LineTool line(host);
        // The redraw list is not cleared during the gesture, so the check is on the union of its
        // areas, not on which step reported them.
        Drag(line, host, {{100, 100}, {160, 130}, {40, 190}});
        // Replay the board drawing of each rubber band position and check it was redrawn.
        for (Point end : {Point{160, 130}, Point{40, 190}}) {
            WhiteboardImage band;
            band.DrawLine({100, 100}, end, penIndex + 1, Colours::Black);
            WhiteboardImage blank;
            EXPECT_TRUE(ChangesInside(BoardPixels(blank), BoardPixels(band), host.redraws))
                << "pen " << penIndex;
        }
    }
}

// The permitted first rectangle stays as a reference: the ink must still end at its edges, 51
// being one past pixel 50. The refusal is counted once for the gesture, although a drag and a
// release follow the press.
TEST(ShapeToolTest, RefusedPressShowsNoShapeAndSendsNothing)
{
    FakeToolHost host;
    ShapeTool rectangle(host, tool_Rectangle);
    Drag(rectangle, host, {{10, 10}, {50, 50}});
    host.operations.clear();
    host.mayDraw = false;
    Drag(rectangle, host, {{100, 100}, {150, 150}});
    EXPECT_EQ(host.refusals, 1);
    EXPECT_TRUE(host.operations.empty());
    EXPECT_EQ(BoardPixels(host.board).InkBounds(), (Rect{10, 10, 51, 51}));
}

} // namespace
