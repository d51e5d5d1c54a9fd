/*
 * Clicks, drags and double-clicks the cells of the tools window and checks the effect on the
 * canvas, the strips and the operations sent. Cell centres are computed from the layout: twelve
 * tools in two columns, then the two fill modes, then six pens. A single click chooses, while a
 * double-click runs the cell's extra action, which depends on the tool, the Alt key, the draw
 * privilege and the preference for asking first. One test drives a bare strip without a window to
 * pin down its selection rules.
 */
#include "tests/whiteboard/WhiteboardDesktop.h"

#include "platform/display/SystemColours.h"
#include "tests/whiteboard/BoardPixels.h"
#include "whiteboard/CToolsView.h"
#include "whiteboard/SelectionTool.h"

namespace {

// The centre of a strip cell in the tools window's content.
Point ToolCell(int32_t tool)
{
    // Cells are 24 wide and 16 high, with even tools on the left and odd ones on the right. Tool 5
    // is in the right column of the third row, so its centre is (36,40).
    return {12 + 24 * (tool % 2), 8 + 16 * (tool / 2)};
}
// The six tool rows end at 96. The fill mode cells share the next row, which is 32 high and
// centred on 112.
constexpr Point frameCell{12, 112};
constexpr Point fillCell{36, 112};
Point PenCell(int32_t index)
{
    // The pens start at 128 and use the full width of 48. Six rows of 16 end at 224, the window
    // height checked below.
    return {24, 136 + 16 * index};
}

TEST(ToolStripTest, SelectMovesTheSelectionAndRemembersThePreviousOne)
{
    // Six rows of two cells give items 0 to 11, so 12 is the first item out of range.
    CToolsView strip(nullptr, {0, 0, 48, 96}, {6, 2, 24, 16, 2000});
    EXPECT_EQ(strip.Selected(), 0);
    EXPECT_EQ(strip.Previous(), 1);

    const struct
    {
        int32_t item;
        int32_t selected;
        int32_t previous;
    } steps[] = {
        {5, 5, 0},   // a cell: the old selection becomes the previous one
        {-1, 0, 5},  // back to the previous one, and the two swap
        {-1, 5, 0},  //
        {-2, 6, 5},  // the next cell
        {11, 11, 6}, //
        {-2, 0, 11}, // the next after the last is the first
        {12, 0, 11}, // no such cell: nothing changes
        {-3, 0, 11}, //
    };
    // The steps build on one another: each expected pair assumes the selection left by the step
    // before, so reordering the table changes the results.
    for (const auto& step : steps) {
        strip.Select(step.item);
        EXPECT_EQ(strip.Selected(), step.selected) << "item " << step.item;
        EXPECT_EQ(strip.Previous(), step.previous) << "item " << step.item;
    }
}

class ToolsWindowTest : public WhiteboardDesktop
{
protected:
    CMyToolsWindow& Tools() { return App().windows->Tools(); }
    void ClickCell(Point cell, uint16_t modifiers = 0)
    {
        ClickAt(Tools(), cell.h, cell.v, modifiers);
    }
    void DoubleClickCell(Point cell, uint16_t modifiers = 0)
    {
        DoubleClickAt(Tools(), cell.h, cell.v, modifiers);
    }
};

TEST_F(ToolsWindowTest, ClickingACellChoosesTheToolFillModeOrPen)
{
    Rect bounds = UWindow::GetBounds(Tools().NativeWindow());
    EXPECT_EQ(bounds.left, 10);
    EXPECT_EQ(bounds.right - bounds.left, 48);
    EXPECT_EQ(bounds.bottom - bounds.top, 224);
    ClickCell(ToolCell(tool_Line));
    EXPECT_EQ(Canvas().GetTool(), tool_Line);
    ClickCell(fillCell);
    EXPECT_EQ(Canvas().GetFillMode(), 1);
    ClickCell(PenCell(4));
    EXPECT_EQ(Canvas().GetPenIndex(), 4);
    ClickCell(frameCell);
    EXPECT_EQ(Canvas().GetFillMode(), 0);

    // Every press and every release reports the strip's identifier.
    ASSERT_EQ(App().hits.size(), 8u);
    EXPECT_EQ(App().hits[0], CMyToolsWindow::toolStripIdentifier);
    EXPECT_EQ(App().hits[3], CMyToolsWindow::fillModeStripIdentifier);
    EXPECT_EQ(App().hits[5], CMyToolsWindow::penStripIdentifier);
}

TEST_F(ToolsWindowTest, DraggingAlongTheStripPreviewsAndTheReleaseChooses)
{
    // The press lands on the rectangle cell, yet the rectangle must not become the previous tool:
    // the cells passed on the way are a preview, and the release counts as one change from the
    // pencil to the spray.
    Point from = ToolCell(tool_Rectangle);
    Point to = ToolCell(tool_Spray);
    Press(Tools(), from.h, from.v);
    MoveTo(Tools(), to.h, to.v);
    EXPECT_EQ(Tools().Selection(strip_Tools), tool_Spray);
    // Past the strip's last row the selection stays where it was.
    MoveTo(Tools(), to.h, 150);
    EXPECT_EQ(Tools().Selection(strip_Tools), tool_Spray);
    Release(Tools(), to.h, 150);

    EXPECT_EQ(Canvas().GetTool(), tool_Spray);
    // The tool chosen before the press is the previous one.
    EXPECT_EQ(Tools().ToolStrip().Previous(), tool_Pencil);
}

TEST_F(ToolsWindowTest, SelectedCellIsShownSunkenInTheShadowColour)
{
    ClickCell(ToolCell(tool_Oval));
    Point oval = ToolCell(tool_Oval);
    Point pencil = ToolCell(tool_Pencil);
    // The sample is 10 left of and 6 above the centre, which is two pixels in from the cell's
    // top-left corner and so close to its edge.
    EXPECT_EQ(ShownPixel(Tools(), oval.h - 10, oval.v - 6), platform::SystemColour::ButtonShadow);
    EXPECT_NE(ShownPixel(Tools(), pencil.h - 10, pencil.v - 6),
              platform::SystemColour::ButtonShadow);
}

TEST_F(ToolsWindowTest, DoubleClickOnTheEraserErasesAndGoesBackToThePreviousTool)
{
    // The line tool is chosen first so that there is a previous tool other than the pencil. The
    // double-click's first click selects the eraser, and the erase then has to switch back to the
    // line.
    ClickCell(ToolCell(tool_Line));
    DragThrough(App().windows->Whiteboard(), {{10, 10}, {390, 390}});
    App().operations.clear();

    DoubleClickCell(ToolCell(tool_Eraser));

    EXPECT_EQ(BoardPixels(Canvas().Board()).InkBounds(), Rect{});
    ASSERT_EQ(App().operations.size(), 1u);
    EXPECT_EQ(App().operations[0].code, MessageType::EraseBoard);
    EXPECT_EQ(Canvas().GetTool(), tool_Line);
    EXPECT_EQ(Tools().Selection(strip_Tools), tool_Line);
}

TEST_F(ToolsWindowTest, DoubleClickOnTheEraserAsksFirstWhenThePreferenceSaysSo)
{
    App().askBeforeErasing = true;
    DragThrough(App().windows->Whiteboard(), {{10, 10}, {390, 390}});
    // Removes the operation of the stroke just drawn, so that the list shows only what the
    // double-click sends.
    App().operations.clear();

    DoubleClickCell(ToolCell(tool_Eraser));

    ASSERT_EQ(App().requests.size(), 1u);
    // The board stays inked and nothing is sent, because the request only asks for a confirmation.
    // The tool still goes back to the pencil without waiting for the answer.
    EXPECT_EQ(App().requests[0], ToolButtonRequest::ConfirmErase);
    EXPECT_TRUE(App().operations.empty());
    EXPECT_FALSE(BoardPixels(Canvas().Board()).InkBounds() == Rect{});
    EXPECT_EQ(Canvas().GetTool(), tool_Pencil);
}

TEST_F(ToolsWindowTest, DoubleClickOnTheEraserWithoutTheDrawPrivilegeIsRefused)
{
    DragThrough(App().windows->Whiteboard(), {{10, 10}, {390, 390}});
    App().operations.clear();
    // Taken away after the stroke, which needed the privilege to leave ink on the board.
    App().privileges = 0;

    DoubleClickCell(ToolCell(tool_Eraser));

    EXPECT_EQ(RefusalsShown(), 1);
    EXPECT_TRUE(App().operations.empty());
    EXPECT_TRUE(App().requests.empty());
    EXPECT_FALSE(BoardPixels(Canvas().Board()).InkBounds() == Rect{});
}

TEST_F(ToolsWindowTest, AltDoubleClickOnTheEraserPutsUpTheBoardPicture)
{
    DoubleClickCell(ToolCell(tool_Eraser), modifier_Alt);

    ASSERT_EQ(App().operations.size(), 1u);
    EXPECT_EQ(App().operations[0].code, MessageType::BoardPicture);
    EXPECT_FALSE(BoardPixels(Canvas().Board()).InkBounds() == Rect{});
    // Unlike the plain double-click, this one leaves the eraser chosen.
    EXPECT_EQ(Canvas().GetTool(), tool_Eraser);
}

TEST_F(ToolsWindowTest, AltDoubleClickOnTheLineDrawsAndSendsFourGuideLines)
{
    // A pen other than the first shows that the guide lines use the current pen.
    ClickCell(PenCell(2));
    DoubleClickCell(ToolCell(tool_Line), modifier_Alt);

    ASSERT_EQ(App().operations.size(), 4u);
    const Point expected[][2] = {{{30, 120}, {370, 120}},
                                 {{120, 30}, {120, 370}},
                                 {{280, 30}, {280, 370}},
                                 {{30, 280}, {370, 280}}};
    // The order matters as well: horizontal at 120, vertical at 120, vertical at 280, horizontal
    // at 280.
    for (size_t i = 0; i < 4; ++i) {
        const DrawOp& op = App().operations[i];
        EXPECT_EQ(op.code, tool_Line);
        EXPECT_EQ(op.penIndex, 2);
        EXPECT_EQ(op.data.shape.anchor, expected[i][0]);
        EXPECT_EQ(op.data.shape.current, expected[i][1]);
    }
    // Two points are read from the board and one from the display, so a line drawn into the board
    // without being shown would fail the last check.
    BoardPixels board(Canvas().Board());
    EXPECT_EQ(board.At(200, 120), Colours::Black);
    EXPECT_EQ(board.At(280, 200), Colours::Black);
    EXPECT_EQ(ShownPixel(200, 280), 0x000000u);
}

TEST_F(ToolsWindowTest, DoubleClicksOnSprayBrushAndTextShowTheirOptionDialogs)
{
    WhiteboardWindows& windows = *App().windows;
    // The casts give the three dialogs one common type for the list. The check has to come before
    // the double-clicks, which make them visible.
    for (CWindow* dialog : {static_cast<CWindow*>(&windows.SprayOptions()),
                            static_cast<CWindow*>(&windows.BrushShapes()),
                            static_cast<CWindow*>(&windows.TextOptions())})
        EXPECT_FALSE(UWindow::IsVisible(dialog->NativeWindow())) << "built hidden";

    DoubleClickCell(ToolCell(tool_Spray));
    EXPECT_TRUE(UWindow::IsVisible(windows.SprayOptions().NativeWindow()));
    DoubleClickCell(ToolCell(tool_Brush));
    EXPECT_TRUE(UWindow::IsVisible(windows.BrushShapes().NativeWindow()));
    DoubleClickCell(ToolCell(tool_Text));
    EXPECT_TRUE(UWindow::IsVisible(windows.TextOptions().NativeWindow()));

    EXPECT_TRUE(App().requests.empty()) << "the whiteboard's windows show them themselves";
    // The double-clicks choose their tools too, and the text tool was the last.
    EXPECT_EQ(Canvas().GetTool(), tool_Text);
    EXPECT_TRUE(App().operations.empty());
}

TEST_F(ToolsWindowTest, DoubleClickOnTheSelectionToolSelectsTheWholeBoard)
{
    DoubleClickCell(ToolCell(tool_Select));

    EXPECT_EQ(Canvas().GetTool(), tool_Select);
    EXPECT_TRUE(Canvas().Selection().IsSelected());
    // The selection's source must be the full board rectangle, although the pointer never touched
    // the board.
    EXPECT_EQ(Canvas().Selection().Selection().source, WhiteboardImage::bounds);
}

} // namespace
