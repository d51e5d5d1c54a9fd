#include "tests/whiteboard/WhiteboardDesktop.h"

#include "framework/window/UKeyboard.h"
#include "tests/whiteboard/BoardPixels.h"
#include "whiteboard/SelectionTool.h"

namespace {

const Colour red{0xFFFF, 0, 0};

class SelectionOnCanvasTest : public WhiteboardDesktop
{
protected:
    SelectionOnCanvasTest()
    {
        Canvas().Board().DrawRectangle({10, 10, 21, 21}, shapeMode_Fill, 1, red);
        Canvas().Refresh(Canvas().Bounds());
    }
    CMyWBWindow& Board() { return App().windows->Whiteboard(); }
    const SelectionData& Selection() { return Canvas().Selection().Selection(); }
};

TEST_F(SelectionOnCanvasTest, ControlAFromThePencilSelectsTheWholeBoard)
{
    Key("a", modifier_Control);

    EXPECT_EQ(Canvas().GetTool(), tool_Select);
    EXPECT_EQ(App().windows->Tools().Selection(strip_Tools), tool_Select);
    EXPECT_EQ(Selection().state, SelectionTool::state_Selected);
    EXPECT_EQ(Selection().source, WhiteboardImage::bounds);
}

TEST_F(SelectionOnCanvasTest, ControlAFinishesASelectedSelectionFirst)
{
    Key("m");
    DragThrough(Board(), {{10, 10}, {20, 20}});
    DragThrough(Board(), {{15, 15}, {45, 15}});
    Key("a", modifier_Control);

    ASSERT_EQ(App().operations.size(), 1u);
    EXPECT_EQ(App().operations[0].code, tool_Select);
    EXPECT_EQ(BoardPixels(Canvas().Board()).At(45, 15), red);
    EXPECT_EQ(Selection().source, WhiteboardImage::bounds);
}

// While selected, the source shows white, the pixels show at the destination and an inverted
// frame marks it; the board itself is untouched until the finish.
TEST_F(SelectionOnCanvasTest, SelectedAndMovedSelectionIsShownOverTheBoard)
{
    Key("m");
    DragThrough(Board(), {{10, 10}, {20, 20}});
    DragThrough(Board(), {{15, 15}, {105, 115}});

    EXPECT_EQ(Selection().destination, (Rect{100, 110, 111, 121}));
    EXPECT_EQ(ShownPixel(15, 15), 0xFFFFFFu) << "the source shows white";
    EXPECT_EQ(ShownPixel(105, 115), 0xFF0000u) << "the pixels show at the destination";
    EXPECT_EQ(ShownPixel(100, 110), 0x00FFFFu) << "the frame inverts the red";
    EXPECT_EQ(BoardPixels(Canvas().Board()).At(15, 15), red);
    EXPECT_EQ(BoardPixels(Canvas().Board()).At(105, 115), Colours::White);
}

TEST_F(SelectionOnCanvasTest, BackspaceDeletesTheSelection)
{
    Key("m");
    DragThrough(Board(), {{5, 5}, {15, 15}});
    Key("Backspace");

    ASSERT_EQ(App().operations.size(), 2u);
    EXPECT_EQ(App().operations[0].code, tool_Rectangle);
    EXPECT_EQ(App().operations[1].code, tool_Select);
    BoardPixels board(Canvas().Board());
    EXPECT_EQ(board.At(12, 12), Colours::White);
    EXPECT_EQ(board.At(17, 17), red);
    EXPECT_EQ(ShownPixel(12, 12), 0xFFFFFFu);
}

TEST_F(SelectionOnCanvasTest, CopyAndCutAreNotProvidedAndChangeNothing)
{
    Key("m");
    DragThrough(Board(), {{5, 5}, {15, 15}});
    Key("c", modifier_Control);
    Key("x", modifier_Control);

    ASSERT_EQ(App().errors.size(), 2u);
    EXPECT_EQ(App().errors[1].errorClass, 1);
    EXPECT_EQ(App().errors[1].id, 4);
    EXPECT_TRUE(App().operations.empty());
    EXPECT_EQ(Selection().state, SelectionTool::state_Selected);
    EXPECT_EQ(BoardPixels(Canvas().Board()).At(12, 12), red);
}

TEST_F(SelectionOnCanvasTest, ChoosingAnotherToolFinishesTheSelection)
{
    Key("m");
    DragThrough(Board(), {{5, 5}, {15, 15}});
    Key("p");

    ASSERT_EQ(App().operations.size(), 1u);
    EXPECT_EQ(App().operations[0].code, tool_Select);
    EXPECT_EQ(Canvas().GetTool(), tool_Pencil);
}

TEST_F(SelectionOnCanvasTest, EyedropperOverANearBlackPixelMakesTheColourBlack)
{
    Canvas().SetColour(red);
    Canvas().Board().DrawRectangle({200, 200, 210, 210}, shapeMode_Fill, 1,
                                   {0x0101, 0x0202, 0x0303});
    Key("i");
    ClickAt(Board(), 205, 205);

    EXPECT_EQ(Canvas().GetColour(), Colours::Black);
    ASSERT_EQ(App().operations.size(), 1u);
    EXPECT_EQ(App().operations[0].code, tool_Eyedropper);
}

} // namespace
