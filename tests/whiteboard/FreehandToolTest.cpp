/*
 * Feeds pointer gestures to the pencil and the eraser and checks the messages handed to the host,
 * the pixels on the board and the areas to be redrawn. A gesture runs through Press, Drag and
 * Release, with Tick called by hand in place of the timer. Recorded points go out when the limit
 * is reached, when the pointer rests, or on release. A message starts with its first point twice,
 * and a later piece takes that point from the end of the one before, so the pieces join up.
 */
#include "whiteboard/FreehandTool.h"

#include "tests/whiteboard/FakeToolHost.h"
#include "tests/whiteboard/ToolTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace ToolTestSupport;

// A path of count pointer positions after the press point, one pixel apart on a diagonal.
std::vector<Point> Path(int32_t count)
{
    std::vector<Point> path;
    // The loop includes count itself, so the press point (50, 60) comes on top of count moves.
    // Path(40) has 41 points and ends at (170, 140); no two are equal, so a lost or shifted
    // position shows up in the comparison.
    for (int32_t i = 0; i <= count; ++i)
        path.push_back({50 + 3 * i, 60 + 2 * i});
    return path;
}

struct SplitCase
{
    int32_t pointsPerOperation;
};

class FreehandSplitTest : public ::testing::TestWithParam<SplitCase>
{
};

// The first message holds the press point twice and the next limit - 2 positions; each later
// one starts with the last point of the one before, twice; the position that arrives when the
// limit is reached is not recorded.
TEST_P(FreehandSplitTest, LongStrokeIsSentInPiecesThatRepeatTheirFirstPoint)
{
    const int32_t limit = GetParam().pointsPerOperation;
    FakeToolHost host;
    host.settings.pointsPerOperation = limit;
    FreehandTool pencil(host, FreehandTool::Kind::Pencil);
    std::vector<Point> path = Path(40);

    Drag(pencil, host, path);

    // Rebuild what the stroke should have produced from the pointer positions.
    std::vector<std::vector<Point>> expected{{path[0], path[0]}};
    // With limit 7 the first message is p0, p0, p1 to p5. p6 finds it full, is dropped and opens
    // the next message with p5, p5; p7 follows as its third point. Six moves are used up per full
    // message, so the 40 moves give seven messages; with limit 20 they give three.
    for (size_t i = 1; i < path.size(); ++i) {
        if (int32_t(expected.back().size()) == limit) {
            Point last = expected.back().back();
            expected.push_back({last, last});
        } else {
            expected.back().push_back(path[i]);
        }
    }
    // Must stop the test on a mismatch, because the loop below indexes both lists by the same i.
    ASSERT_EQ(host.operations.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(host.operations[i].code, tool_Pencil);
        EXPECT_EQ(StrokePoints(host.operations[i]), expected[i]) << "message " << i;
    }
    // The position that arrived at the split is lost: path[limit - 1] is in no message.
    EXPECT_EQ(expected[1][2], path[limit]);
}

INSTANTIATE_TEST_SUITE_P(Limits, FreehandSplitTest, ::testing::Values(SplitCase{20}, SplitCase{7}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // the names must differ: Limit20 and Limit7.
                             return "Limit" + std::to_string(info.param.pointsPerOperation);
                         });

TEST(FreehandToolTest, ReceiverOfTheSplitStrokeDrawsTheSamePixels)
{
    FakeToolHost host;
    host.settings.pointsPerOperation = 7;
    host.settings.penIndex = 3;
    host.settings.colour = {0x8080, 0x1010, 0x4040};
    FreehandTool pencil(host, FreehandTool::Kind::Pencil);
    std::vector<Point> path;
    // The heights jump about between 200 and 288, so neighbouring segments meet at sharp corners,
    // also where one message ends and the next begins.
    for (int32_t i = 0; i < 30; ++i)
        path.push_back({40 + 9 * i, 200 + ((i * 37) % 23) * 4});

    Drag(pencil, host, path);

    // Makes sure the stroke really was split: 29 moves at six per full message give five messages.
    EXPECT_GT(host.operations.size(), 4u);
    EXPECT_EQ(BoardPixels(host.board), Received(host.operations));
}

TEST(FreehandToolTest, ClickWithoutMovementSendsThePointTwiceAndDrawsADot)
{
    FakeToolHost host;
    // Pen index 4 has to draw 5 wide, which is the width given to the reference stroke below.
    host.settings.penIndex = 4;
    FreehandTool pencil(host, FreehandTool::Kind::Pencil);

    Drag(pencil, host, {{100, 100}});

    ASSERT_EQ(host.operations.size(), 1u);
    EXPECT_EQ(StrokePoints(host.operations[0]), (std::vector<Point>{{100, 100}, {100, 100}}));
    WhiteboardImage expected;
    Point dot[] = {{100, 100}, {100, 100}};
    expected.DrawStroke(dot, 2, 5, Colours::Black);
    EXPECT_EQ(BoardPixels(host.board), BoardPixels(expected));
    // Without this, two blank boards would also pass the comparison above.
    EXPECT_FALSE(BoardPixels(host.board).InkBounds() == Rect{});
}

TEST(FreehandToolTest, RestingFlushSendsTheStrokeAndThenTheRestingPointTwice)
{
    FakeToolHost host;
    FreehandTool pencil(host, FreehandTool::Kind::Pencil);
    // Set by hand because Press and Drag are called directly here, and Tick sends nothing while
    // the button counts as up.
    host.buttonHeld = true;
    pencil.Press({10, 10}, 0);
    pencil.Drag({20, 15}, 0);
    pencil.Drag({30, 18}, 0);
    EXPECT_TRUE(host.timerRunning);
    EXPECT_EQ(host.timerPeriod, 500u);

    // The first tick sends the four recorded points and leaves (30, 18) twice as the start of a
    // new piece. The second tick sends just that pair, and the pair is kept again as the start of
    // whatever follows.
    pencil.Tick();
    pencil.Tick();

    ASSERT_EQ(host.operations.size(), 2u);
    EXPECT_EQ(StrokePoints(host.operations[0]),
              (std::vector<Point>{{10, 10}, {10, 10}, {20, 15}, {30, 18}}));
    EXPECT_EQ(StrokePoints(host.operations[1]), (std::vector<Point>{{30, 18}, {30, 18}}));

    // The stroke goes on from the resting point.
    pencil.Drag({40, 20}, 0);
    host.buttonHeld = false;
    pencil.Release({40, 20});
    ASSERT_EQ(host.operations.size(), 3u);
    EXPECT_EQ(StrokePoints(host.operations[2]), (std::vector<Point>{{30, 18}, {30, 18}, {40, 20}}));
    EXPECT_FALSE(host.timerRunning);
}

TEST(FreehandToolTest, TickSendsNothingWhileThePointerIsOutsideOrTheButtonIsUp)
{
    FakeToolHost host;
    FreehandTool eraser(host, FreehandTool::Kind::Eraser);
    host.buttonHeld = true;
    eraser.Press({10, 10}, 0);
    // One condition is broken at a time, so each of the two ticks shows that its own condition is
    // enough to hold the stroke back.
    host.pointerInside = false;
    eraser.Tick();
    host.pointerInside = true;
    host.buttonHeld = false;
    eraser.Tick();
    EXPECT_TRUE(host.operations.empty());

    eraser.Release({10, 10});
    // The release has sent the stroke, so a late tick must not add a second message.
    eraser.Tick();
    EXPECT_EQ(host.operations.size(), 1u);
}

TEST(FreehandToolTest, EveryNewPointRestartsTheTimer)
{
    FakeToolHost host;
    FreehandTool pencil(host, FreehandTool::Kind::Pencil);
    Drag(pencil, host, {{1, 1}, {2, 2}, {3, 3}, {4, 4}});
    // The press's own point and three moves.
    EXPECT_EQ(host.timerStarts, 4);
}

TEST(FreehandToolTest, EraserIsWhiteAndSixteenWideWhateverThePen)
{
    FakeToolHost host;
    // The eraser paints white, which would not show on a blank board.
    host.board.DrawRectangle(WhiteboardImage::bounds, shapeMode_Fill, 1, Colours::Black);
    host.settings.penIndex = 0;
    host.settings.colour = Colours::Red;
    FreehandTool eraser(host, FreehandTool::Kind::Eraser);

    Drag(eraser, host, {{100, 200}, {300, 200}});

    ASSERT_EQ(host.operations.size(), 1u);
    EXPECT_EQ(host.operations[0].code, tool_Eraser);
    BoardPixels pixels(host.board);
    EXPECT_EQ(pixels.At(200, 200), Colours::White);
    // Counts white pixels down the column x = 200, halfway along the stroke, where its ends have
    // no influence. The 40 rows scanned leave room for a stroke that is too wide to be noticed.
    int32_t whiteRows = 0;
    for (int32_t y = 180; y < 220; ++y)
        whiteRows += pixels.At(200, y) == Colours::White;
    EXPECT_EQ(whiteRows, 16);
}

struct RedrawCase
{
    FreehandTool::Kind kind;
    int32_t penIndex;
};

class FreehandRedrawTest : public ::testing::TestWithParam<RedrawCase>
{
};

// Whatever a segment changes in the board is inside the area the tool asks to redraw, so
// the screen never lags behind the board.
TEST_P(FreehandRedrawTest, RedrawAreasHoldEveryChangedPixel)
{
    FakeToolHost host;
    host.settings.penIndex = GetParam().penIndex;
    // On a white board the eraser would change no pixel, and the test would pass whatever areas
    // were redrawn. The snapshot below has to come after this painting, or the black would count
    // as a change.
    if (GetParam().kind == FreehandTool::Kind::Eraser)
        host.board.DrawRectangle(WhiteboardImage::bounds, shapeMode_Fill, 1, Colours::Black);
    BoardPixels before(host.board);
    FreehandTool tool(host, GetParam().kind);

    // Covers a vertical, a horizontal and slanted segments, moves back up and to the left, and a
    // step of a single pixel.
    Drag(tool, host, {{100, 100}, {100, 140}, {160, 140}, {130, 90}, {131, 91}, {60, 180}});

    EXPECT_TRUE(ChangesInside(before, BoardPixels(host.board), host.redraws));
}

INSTANTIATE_TEST_SUITE_P(Pens, FreehandRedrawTest,
                         ::testing::Values(RedrawCase{FreehandTool::Kind::Pencil, 0},
                                           RedrawCase{FreehandTool::Kind::Pencil, 1},
                                           RedrawCase{FreehandTool::Kind::Pencil, 4},
                                           RedrawCase{FreehandTool::Kind::Pencil, 5},
                                           RedrawCase{FreehandTool::Kind::Eraser, 0}),
                         [](const auto& info) {
                             // The kind is part of the name because pen 0 occurs for both the
                             // pencil and the eraser.
                             bool eraser = info.param.kind == FreehandTool::Kind::Eraser;
                             return std::string(eraser ? "Eraser" : "Pencil") + "Pen" +
                                    std::to_string(info.param.penIndex);
                         });

TEST(FreehandToolTest, RefusedPressDrawsAndSendsNothingUntilTheNextPress)
{
    FakeToolHost host;
    FreehandTool pencil(host, FreehandTool::Kind::Pencil);
    // A complete allowed stroke comes first, so that the refused one could wrongly go on from its
    // leftover points.
    Drag(pencil, host, {{5, 5}, {50, 50}});
    host.operations.clear();
    BoardPixels before(host.board);

    host.mayDraw = false;
    Drag(pencil, host, {{100, 100}, {150, 120}, {200, 100}});
    // With the button held and the pointer inside, Tick is free to send; nothing may go out
    // because the refused press started no stroke.
    host.buttonHeld = true;
    pencil.Tick();

    // One refusal for three positions: the press asks, and the moves after it do not ask again.
    EXPECT_EQ(host.refusals, 1);
    EXPECT_TRUE(host.operations.empty());
    EXPECT_EQ(BoardPixels(host.board), before);
}

TEST(FreehandToolTest, ChoosingTheToolAgainDropsTheStrokeWithoutTouchingTheBoard)
{
    FakeToolHost host;
    FreehandTool pencil(host, FreehandTool::Kind::Pencil);
    host.buttonHeld = true;
    pencil.Press({5, 5}, 0);
    pencil.Reset();
    // Taken after Reset, so it includes whatever the press drew; what is checked is that the later
    // Drag, Tick and Release add nothing without a new Press.
    BoardPixels before(host.board);
    pencil.Drag({50, 50}, 0);
    pencil.Tick();
    pencil.Release({50, 50});
    EXPECT_TRUE(host.operations.empty());
    EXPECT_EQ(BoardPixels(host.board), before);
}

} // namespace
