/*
 * Exercises the selection tool directly, without a window, against a fake host that records
 * operations, redraws, refusals and the cursor. A drag on empty board pulls out a marquee, and
 * releasing it leaves a selection. A drag from inside moves that selection, and a press outside,
 * or Finish, commits it to the host's board and hands over an operation. Several cases replay the
 * operations on a second board that began with the same picture, to compare what a receiver ends
 * up with.
 */
#include "whiteboard/SelectionTool.h"

#include "framework/window/UKeyboard.h"
#include "framework/window/UMouse.h"
#include "tests/whiteboard/FakeToolHost.h"
#include "tests/whiteboard/ToolTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace ToolTestSupport;

const Colour red{0xFFFF, 0, 0};

// A board with a red square and a black bar, and the same picture on a receiving copy.
class SelectionToolTest : public ::testing::Test
{
protected:
    SelectionToolTest()
    {
        // Both boards must start out alike, or comparing them after a replay would prove nothing.
        for (WhiteboardImage* board : {&host.board, &receiver}) {
            board->DrawRectangle({10, 10, 21, 21}, shapeMode_Fill, 1, red);
            board->DrawRectangle({0, 40, 400, 44}, shapeMode_Fill, 1, Colours::Black);
        }
    }

    // Press at from, drag to to, release there.
    void DragFromTo(Point from, Point to, uint16_t modifiers = 0)
    {
        Drag(selection, host, {from, to}, modifiers);
    }

    FakeToolHost host;
    WhiteboardImage receiver;
    // Declared after host because it is built from it: members are constructed in this order and
    // destroyed in reverse, so host outlives the tool.
    SelectionTool selection{host};
};

TEST_F(SelectionToolTest, MarqueeDraggedOutSelectsWithoutChangingTheBoard)
{
    BoardPixels before(host.board);
    // The steps are called one by one here to look at the state between them, so the test has to
    // set the button itself.
    host.buttonHeld = true;
    selection.Press({10, 10}, 0);
    EXPECT_EQ(selection.Selection().state, SelectionTool::state_Marquee);
    selection.Drag({20, 20}, 0);
    // The pixel under the pointer is included, so a drag to (20, 20) gives a right and bottom of
    // 21.
    EXPECT_EQ(selection.Selection().source, (Rect{10, 10, 21, 21}));
    host.buttonHeld = false;
    selection.Release({20, 20});

    EXPECT_EQ(selection.Selection().state, SelectionTool::state_Selected);
    EXPECT_EQ(selection.Selection().destination, (Rect{10, 10, 21, 21}));
    EXPECT_EQ(BoardPixels(host.board), before);
    EXPECT_TRUE(host.operations.empty());
}

TEST_F(SelectionToolTest, ShiftMakesTheMarqueeSquare)
{
    DragFromTo({10, 10}, {5, 30}, modifier_Shift);
    // The drag goes 5 left and 20 down. The shorter distance sets the side, so the far corner
    // becomes (5, 15), and including both corner pixels gives {5, 10, 11, 16}.
    EXPECT_EQ(selection.Selection().source, (Rect{5, 10, 11, 16}));
}

TEST_F(SelectionToolTest, DroppedThirtyToTheRightSendsSourceAndDestination)
{
    DragFromTo({10, 10}, {20, 20});
    // Pressing at (15, 15), inside the selection, moves it rather than starting a new marquee.
    DragFromTo({15, 15}, {45, 15});
    EXPECT_EQ(selection.Selection().destination, (Rect{40, 10, 51, 21}));
    EXPECT_TRUE(host.operations.empty()) << "nothing is sent before the finish";

    // A press and release outside the selection finishes it.
    DragFromTo({300, 300}, {300, 300});

    ASSERT_EQ(host.operations.size(), 1u);
    const DrawOp& move = host.operations[0];
    EXPECT_EQ(move.code, tool_Select);
    EXPECT_EQ(move.data.selection.source, (Rect{10, 10, 21, 21}));
    EXPECT_EQ(move.data.selection.destination.left, 40);
    EXPECT_EQ(move.data.selection.destination.top, 10);
    BoardPixels board(host.board);
    EXPECT_EQ(board.At(10, 10), Colours::White);
    EXPECT_EQ(board.At(20, 20), Colours::White);
    EXPECT_EQ(board.At(40, 10), red);
    EXPECT_EQ(board.At(50, 20), red);
    // Column 51 is the destination's right edge, which is not part of it, so the last red column
    // is 50.
    EXPECT_EQ(board.At(51, 20), Colours::White);
    // The replayed operation must rebuild the same picture from the receiver's own board.
    ReceiveInto(receiver, host.operations);
    EXPECT_EQ(BoardPixels(receiver), board);
}

TEST_F(SelectionToolTest, MovedOverlappingItsSourceKeepsTheOverlap)
{
    DragFromTo({10, 10}, {20, 20});
    // Moves by 5 to the right, so {10, 10, 21, 21} lands on {15, 10, 26, 21} and columns 15 to 20
    // belong to both. Whitening the source after drawing the destination would wipe out those
    // columns.
    DragFromTo({12, 12}, {17, 12});
    selection.Finish();

    BoardPixels board(host.board);
    EXPECT_EQ(board.At(10, 10), Colours::White);
    EXPECT_EQ(board.At(15, 10), red);
    EXPECT_EQ(board.At(25, 20), red);
    ReceiveInto(receiver, host.operations);
    EXPECT_EQ(BoardPixels(receiver), board);
}

TEST_F(SelectionToolTest, UnmovedSelectionFinishedByAClickOutsideSendsDestinationEqualToSource)
{
    BoardPixels before(host.board);
    // Takes in the whole red square with a white margin around it.
    DragFromTo({5, 5}, {30, 30});
    DragFromTo({200, 200}, {200, 200});

    // An operation is sent even though the selection did not move, with equal rectangles, and the
    // picture stays as it was.
    ASSERT_EQ(host.operations.size(), 1u);
    const SelectionData& sent = host.operations[0].data.selection;
    EXPECT_EQ(sent.source, (Rect{5, 5, 31, 31}));
    EXPECT_EQ(sent.destination, sent.source);
    EXPECT_EQ(BoardPixels(host.board), before);
}

TEST_F(SelectionToolTest, DeleteSendsTheWhiteRectangleWhichReceiversDrawOnePixelLarger)
{
    DragFromTo({10, 10}, {20, 20});
    selection.Delete();

    // The white rectangle comes first, followed by the finish of the selection.
    ASSERT_EQ(host.operations.size(), 2u);
    const DrawOp& white = host.operations[0];
    EXPECT_EQ(white.code, tool_Rectangle);
    EXPECT_EQ(white.fillMode, 1);
    EXPECT_EQ(white.penIndex, 1);
    EXPECT_EQ(white.colour, Colours::White);
    EXPECT_EQ(white.data.shape.rect, (Rect{10, 10, 21, 21}));
    EXPECT_EQ(host.operations[1].code, tool_Select);
    // Only the black bar is left, so the red square has gone completely.
    EXPECT_EQ(BoardPixels(host.board).InkBounds(), (Rect{0, 40, 400, 44}));
    EXPECT_EQ(selection.Selection().state, SelectionTool::state_None);

    // Draw the receiver's surroundings red to see how far its white reaches.
    receiver.DrawRectangle({0, 0, 60, 30}, shapeMode_Fill, 1, red);
    ReceiveInto(receiver, host.operations);
    BoardPixels received(receiver);
    // The test is limited to the area just painted red, because the board beyond it is white
    // anyway. The rectangle sent ends at 21, while the receiver's white reaches 22.
    EXPECT_EQ(received.BoundsWhere([&](int32_t x, int32_t y) {
        return x < 60 && y < 30 && received.At(x, y) == Colours::White;
    }),
              (Rect{10, 10, 22, 22}));
}

TEST_F(SelectionToolTest, MovingOrDeletingWithoutTheDrawPrivilegeIsRefused)
{
    DragFromTo({10, 10}, {20, 20});
    // Withdrawn only after the selection exists, so the refusals come from what is done with it.
    host.mayDraw = false;
    selection.Delete();
    EXPECT_EQ(host.refusals, 1);
    // A refused deletion keeps the selection, unlike the refused move below.
    EXPECT_EQ(selection.Selection().state, SelectionTool::state_Selected);

    DragFromTo({15, 15}, {45, 15});
    EXPECT_EQ(host.refusals, 2);
    EXPECT_EQ(selection.Selection().state, SelectionTool::state_None) << "the selection is dropped";
    EXPECT_TRUE(host.operations.empty());

    DragFromTo({100, 100}, {150, 150});
    EXPECT_EQ(selection.Selection().state, SelectionTool::state_Selected)
        << "selecting needs no privilege";
}

// The host drops a move from a user who may no longer draw, so a selection moved before the
// privilege went is dropped at its finish rather than committed here alone. An unmoved one
// changes nothing and is finished as ever, without a refusal.
TEST_F(SelectionToolTest, MovedSelectionFinishedAfterTheDrawPrivilegeWentIsDropped)
{
    BoardPixels before(host.board);
    DragFromTo({10, 10}, {20, 20});
    DragFromTo({15, 15}, {45, 15});
    host.mayDraw = false;
    selection.Finish();

    EXPECT_EQ(host.refusals, 1);
    EXPECT_TRUE(host.operations.empty());
    // Moving alone never wrote to the board, so dropping the selection leaves nothing to undo.
    EXPECT_EQ(BoardPixels(host.board), before);
    EXPECT_EQ(selection.Selection().state, SelectionTool::state_None);

    DragFromTo({10, 10}, {20, 20});
    selection.Finish();
    // The privilege is still missing here; the count staying at 1 shows that no second refusal was
    // made.
    EXPECT_EQ(host.refusals, 1);
    ASSERT_EQ(host.operations.size(), 1u);
    EXPECT_EQ(host.operations[0].data.selection.destination, (Rect{10, 10, 21, 21}));
}

TEST_F(SelectionToolTest, SelectAllSelectsTheWholeBoard)
{
    selection.SelectAll();
    EXPECT_EQ(selection.Selection().state, SelectionTool::state_Selected);
    EXPECT_EQ(selection.Selection().source, WhiteboardImage::bounds);
    EXPECT_EQ(selection.Selection().destination, WhiteboardImage::bounds);
    // The latest redraw has to cover the whole board, since the selection now does.
    EXPECT_EQ(host.redraws.back(), WhiteboardImage::bounds);
}

TEST_F(SelectionToolTest, CursorIsTheArrowOverTheSelectionAndTheCrossHairElsewhere)
{
    DragFromTo({10, 10}, {20, 20});
    // Drag without a Press before it only follows the pointer: (15, 15) lies inside {10, 10, 21,
    // 21}, while (25, 15) is to the right of it.
    selection.Drag({15, 15}, 0);
    EXPECT_EQ(host.cursor, Cursor::Arrow);
    selection.Drag({25, 15}, 0);
    EXPECT_EQ(host.cursor, Cursor::CrossHair);
}

} // namespace
