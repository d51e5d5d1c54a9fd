/*
 * Runs the spray tool against a fake host and compares its strokes with what a receiver makes of
 * the sent operations. A press records its point twice and sprays one step; later drags and timer
 * ticks add a point and a step each, and the release sends the stroke. Dots are not sent: an
 * operation carries the points, seed, radius and flow, and the receiver works the dots out again,
 * so both boards must match pixel for pixel.
 */
#include "whiteboard/SprayTool.h"

#include "tests/whiteboard/FakeToolHost.h"
#include "tests/whiteboard/ToolTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace ToolTestSupport;

const Colour green{0x1111, 0xC0C0, 0x2222};

// Copies the points out by count, so that they can be compared by value with a whole vector.
std::vector<Point> SprayPoints(const DrawOp& op)
{
    return {op.data.spray.points, op.data.spray.points + op.data.spray.count};
}

TEST(SprayToolTest, ClickWithoutMovementSpraysStepOneAndSendsTwoEqualPoints)
{
    FakeToolHost host;
    host.settings.colour = green;
    host.settings.sprayRadius = 12;
    host.settings.sprayFlow = 40;
    SprayTool spray(host);

    Drag(spray, host, {{150, 160}});

    ASSERT_EQ(host.operations.size(), 1u);
    const SprayData& sent = host.operations[0].data.spray;
    EXPECT_EQ(host.operations[0].code, tool_Spray);
    EXPECT_EQ(SprayPoints(host.operations[0]), (std::vector<Point>{{150, 160}, {150, 160}}));
    EXPECT_EQ(sent.radius, 12);
    EXPECT_EQ(sent.flow, 40);
    WhiteboardImage expected;
    // The expected board holds step 1 alone, drawn with the seed the tool chose. The first of the
    // two equal points, index 0, is therefore a start that sprays nothing.
    expected.SprayStep(1, sent.seed, {150, 160}, 12, 40, green);
    EXPECT_EQ(BoardPixels(host.board), BoardPixels(expected));
    EXPECT_FALSE(BoardPixels(host.board).InkBounds() == Rect{});
    EXPECT_EQ(Received(host.operations), BoardPixels(host.board));
}

// Each piece of a long stroke has a seed of its own and starts at the pointer; a receiver of
// all the pieces draws exactly the sender's dots.
TEST(SprayToolTest, LongStrokeIsSentInPiecesThatReceiversRepeatDotForDot)
{
    FakeToolHost host;
    host.settings.pointsPerOperation = 7;
    host.settings.colour = green;
    SprayTool spray(host);
    std::vector<Point> path;
    for (int32_t i = 0; i < 25; ++i)
        path.push_back({30 + 13 * i, 100 + (i % 5) * 30});

    Drag(spray, host, path);

    // With the starting point held twice, seven points cover six path positions. The 25 positions
    // thus need five operations: four with six positions and a last one with the single position
    // left. The second piece starts at path[6], which is (108,130).
    ASSERT_EQ(host.operations.size(), 5u);
    EXPECT_NE(host.operations[0].data.spray.seed, host.operations[1].data.spray.seed);
    for (const DrawOp& op : host.operations)
        EXPECT_LE(op.data.spray.count, 7);
    // The step at the limit starts the next piece at the pointer, which is not sprayed twice.
    EXPECT_EQ(SprayPoints(host.operations[1])[0], path[6]);
    EXPECT_EQ(Received(host.operations), BoardPixels(host.board));
}

TEST(SprayToolTest, RestingSprayKeepsSprayingAtTheLastPointEveryMillisecond)
{
    FakeToolHost host;
    SprayTool spray(host);
    host.buttonHeld = true;
    spray.Press({200, 200}, 0);
    EXPECT_TRUE(host.timerRunning);
    EXPECT_EQ(host.timerPeriod, 1u);

    for (int i = 0; i < 3; ++i)
        spray.Tick();
    // The press counts for two points and the three ticks for one each, which makes five. A tick
    // with the pointer outside adds none, and neither does the release.
    EXPECT_EQ(spray.Stroke().count, 5);
    host.pointerInside = false;
    spray.Tick();
    EXPECT_EQ(spray.Stroke().count, 5);

    host.buttonHeld = false;
    spray.Release({200, 200});
    ASSERT_EQ(host.operations.size(), 1u);
    EXPECT_EQ(SprayPoints(host.operations[0]), std::vector<Point>(5, Point{200, 200}));
    EXPECT_FALSE(host.timerRunning);
    EXPECT_EQ(Received(host.operations), BoardPixels(host.board));
}

TEST(SprayToolTest, RadiusOneKeepsEveryDotWithinOnePixel)
{
    FakeToolHost host;
    host.settings.sprayRadius = 1;
    host.settings.sprayFlow = 255;
    SprayTool spray(host);

    Drag(spray, host, {{100, 100}});

    // Offsets run from -1 to 1, so dots fall on pixels 99 to 101. The right and bottom bounds are
    // exclusive, hence 102.
    Rect ink = BoardPixels(host.board).InkBounds();
    EXPECT_FALSE(ink.right <= ink.left);
    EXPECT_GE(ink.left, 99);
    EXPECT_GE(ink.top, 99);
    EXPECT_LE(ink.right, 102);
    EXPECT_LE(ink.bottom, 102);
}

TEST(SprayToolTest, OptionsChangedDuringAStrokeApplyFromTheNextStroke)
{
    FakeToolHost host;
    SprayTool spray(host);
    host.buttonHeld = true;
    spray.Press({100, 100}, 0);
    // The stroke took its radius and flow at the press, so the first operation keeps the host's
    // initial 10 and 10 although a drag follows the change.
    host.settings.sprayRadius = 30;
    host.settings.sprayFlow = 3;
    spray.Drag({110, 100}, 0);
    host.buttonHeld = false;
    spray.Release({110, 100});
    Drag(spray, host, {{200, 200}});

    ASSERT_EQ(host.operations.size(), 2u);
    EXPECT_EQ(host.operations[0].data.spray.radius, 10);
    EXPECT_EQ(host.operations[0].data.spray.flow, 10);
    EXPECT_EQ(host.operations[1].data.spray.radius, 30);
    EXPECT_EQ(host.operations[1].data.spray.flow, 3);
}

TEST(SprayToolTest, RefusedPressSpraysAndSendsNothing)
{
    FakeToolHost host;
    host.mayDraw = false;
    SprayTool spray(host);

    Drag(spray, host, {{100, 100}, {120, 120}});
    // A tick after the refused gesture must not spray either, as no stroke was begun.
    spray.Tick();

    EXPECT_EQ(host.refusals, 1);
    EXPECT_TRUE(host.operations.empty());
    EXPECT_EQ(BoardPixels(host.board).InkBounds(), Rect{});
}

} // namespace
