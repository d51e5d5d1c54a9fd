/*
 * Feeds presses, drags and releases straight into the polygon tool, with a fake host that records
 * operations, redraws and refusals. Each click fixes a vertex, while the slot after the last
 * vertex holds the rubber-band point that follows the pointer. A double-click or a call to Finish
 * sends the fixed vertices as one operation; a refused press throws them away.
 */
#include "whiteboard/PolygonTool.h"

#include "framework/window/UKeyboard.h"
#include "tests/whiteboard/FakeToolHost.h"
#include "tests/whiteboard/ToolTestSupport.h"
#include "whiteboard/DrawOpCodec.h"

#include <gtest/gtest.h>

namespace {

using namespace ToolTestSupport;

// The host's button state is changed before each call, so the tool sees the button down during the
// press and up during the release.
void Click(PolygonTool& polygon, FakeToolHost& host, Point point, uint16_t modifiers = 0)
{
    host.buttonHeld = true;
    polygon.Press(point, modifiers);
    host.buttonHeld = false;
    polygon.Release(point);
}

std::vector<Point> Vertices(const DrawOp& op)
{
    // Copies count points only, which leaves out the rubber-band point stored after them.
    return {op.data.polygon.points, op.data.polygon.points + op.data.polygon.count};
}

TEST(PolygonToolTest, ThreeClicksAndADoubleClickSendFourVertices)
{
    FakeToolHost host;
    host.settings.colour = Colours::Green;
    PolygonTool polygon(host);
    Click(polygon, host, {50, 50});
    Click(polygon, host, {200, 60});
    Click(polygon, host, {180, 220});
    polygon.Drag({90, 240}, 0);
    EXPECT_TRUE(polygon.IsBusy());
    EXPECT_EQ(BoardPixels(host.board).InkBounds(), Rect{});

    Click(polygon, host, {90, 240});
    // The click before has already fixed (90, 240), so the double-click only ends the polygon and
    // doesn't store that corner twice.
    Click(polygon, host, {90, 240}, modifier_DoubleClick);

    ASSERT_EQ(host.operations.size(), 1u);
    const DrawOp& op = host.operations[0];
    EXPECT_EQ(op.code, tool_Polygon);
    EXPECT_EQ(Vertices(op), (std::vector<Point>{{50, 50}, {200, 60}, {180, 220}, {90, 240}}));
    EXPECT_FALSE(polygon.IsBusy());

    DrawOpCodec::Payload payload;
    ASSERT_TRUE(DrawOpCodec::Encode(op, payload));
    // Four vertices at 4 bytes each follow 8 fixed bytes, 24 in all.
    EXPECT_EQ(payload.length, 8u + 4 * 4);
    // Replaying the sent operation must give the same picture as the sender's own board.
    EXPECT_EQ(BoardPixels(host.board), Received(host.operations));
}

TEST(PolygonToolTest, TheTwentyFirstClickAddsNoVertexAndOnlyMovesTheRubberBand)
{
    FakeToolHost host;
    PolygonTool polygon(host);
    for (int32_t i = 0; i < 21; ++i)
        Click(polygon, host, {10 + 15 * i, 100 + (i % 2) * 40});
    EXPECT_EQ(polygon.Polygon().count, 20);
    // With 20 vertices in slots 0 to 19, the last click (i = 20) lands at (310, 100) in slot 20,
    // the rubber-band slot. The array therefore needs one slot more than the vertex limit.
    EXPECT_EQ(polygon.Polygon().points[20], (Point{310, 100}));

    polygon.Finish();
    ASSERT_EQ(host.operations.size(), 1u);
    EXPECT_EQ(host.operations[0].data.polygon.count, 20);
    EXPECT_EQ(host.operations[0].data.polygon.points[19], (Point{295, 140}));
}

TEST(PolygonToolTest, FinishingByAChangeOfToolLeavesTheRubberBandPointOut)
{
    FakeToolHost host;
    host.settings.fillMode = 1;
    PolygonTool polygon(host);
    Click(polygon, host, {50, 50});
    Click(polygon, host, {150, 50});
    polygon.Drag({100, 300}, 0);

    polygon.Finish();

    ASSERT_EQ(host.operations.size(), 1u);
    EXPECT_EQ(Vertices(host.operations[0]), (std::vector<Point>{{50, 50}, {150, 50}}));
    // Finishing again, or a tool change with nothing in progress, sends nothing.
    polygon.Finish();
    EXPECT_EQ(host.operations.size(), 1u);
}

TEST(PolygonToolTest, RubberBandFollowsThePointerWithOrWithoutAButton)
{
    FakeToolHost host;
    host.settings.penIndex = 5;
    PolygonTool polygon(host);
    Click(polygon, host, {100, 100});
    // Drops the redraws caused by the click, so that index 1 below is the second drag.
    host.redraws.clear();
    polygon.Drag({160, 120}, 0);
    polygon.Drag({130, 200}, 0);

    EXPECT_EQ(polygon.Polygon().points[1], (Point{130, 200}));
    ASSERT_EQ(host.redraws.size(), 2u);
    // Old band from (100, 100) to (160, 120) and the new one to (130, 200), pen margin 3.
    EXPECT_EQ(host.redraws[1], (Rect{97, 97, 163, 203}));
}

TEST(PolygonToolTest, RefusedPressAbandonsThePolygonInProgress)
{
    FakeToolHost host;
    PolygonTool polygon(host);
    Click(polygon, host, {50, 50});
    Click(polygon, host, {150, 50});
    host.mayDraw = false;
    Click(polygon, host, {150, 150});
    EXPECT_EQ(host.refusals, 1);
    EXPECT_FALSE(polygon.IsBusy());

    host.mayDraw = true;
    // The privilege is back, so an empty list shows that the vertices were really dropped and not
    // just held back.
    polygon.Finish();
    EXPECT_TRUE(host.operations.empty());
    EXPECT_EQ(BoardPixels(host.board).InkBounds(), Rect{});
}

TEST(PolygonToolTest, DoubleClickWithNothingInProgressSendsNothing)
{
    FakeToolHost host;
    PolygonTool polygon(host);
    Click(polygon, host, {50, 50}, modifier_DoubleClick);
    EXPECT_TRUE(host.operations.empty());
}

} // namespace
