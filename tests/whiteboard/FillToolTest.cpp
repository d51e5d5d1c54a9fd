/*
 * Fills the inside of an oval and checks the result twice: on the tool's own board, and on a
 * second board that replays the recorded operation. A refused press must leave both the board and
 * the operation list empty.
 */
#include "whiteboard/FillTool.h"

#include "tests/whiteboard/FakeToolHost.h"
#include "tests/whiteboard/ToolTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace ToolTestSupport;

const Colour blue{0x2020, 0x4040, 0xF0F0};

TEST(FillToolTest, FillsOnlyTheInsideOfAClosedOutlineAndSendsThePoint)
{
    FakeToolHost host;
    host.board.DrawOval({100, 100, 200, 180}, shapeMode_ClosedFrame, 2, Colours::Black);
    // Taken after the outline is drawn and before the fill, so the comparisons below see the fill
    // alone.
    BoardPixels outline(host.board);
    host.settings.colour = blue;
    FillTool fill(host);

    Drag(fill, host, {{150, 140}});

    BoardPixels board(host.board);
    EXPECT_EQ(board.At(150, 140), blue);
    EXPECT_EQ(board.At(101, 101), Colours::White) << "outside the oval, inside its box";
    EXPECT_EQ(board.At(50, 50), Colours::White);
    EXPECT_TRUE(board.ChangedBounds(outline).left > 100);
    for (size_t i = 0; i < board.pixels.size(); ++i) {
        if (outline.pixels[i] == Colours::Black) {
            ASSERT_EQ(board.pixels[i], Colours::Black) << "the outline stays";
        }
    }
    ASSERT_EQ(host.operations.size(), 1u);
    EXPECT_EQ(host.operations[0].code, tool_Fill);
    EXPECT_EQ(host.operations[0].data.point.point, (Point{150, 140}));
    EXPECT_EQ(host.redraws.back(), WhiteboardImage::bounds);

    // The receiver needs the same outline first: the operation carries the start point, and on a
    // blank board the fill would have no edge to stop it.
    WhiteboardImage receiver;
    receiver.DrawOval({100, 100, 200, 180}, shapeMode_ClosedFrame, 2, Colours::Black);
    ReceiveInto(receiver, host.operations);
    EXPECT_EQ(BoardPixels(receiver), board);
}

TEST(FillToolTest, RefusedPressFillsAndSendsNothing)
{
    FakeToolHost host;
    host.mayDraw = false;
    FillTool fill(host);

    Drag(fill, host, {{10, 10}});

    // Shows that the tool did ask; an unhandled press would also leave the board blank.
    EXPECT_EQ(host.refusals, 1);
    EXPECT_TRUE(host.operations.empty());
    EXPECT_EQ(BoardPixels(host.board).InkBounds(), Rect{});
}

} // namespace
