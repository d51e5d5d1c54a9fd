/*
 * Drives the selection tool through the whole whiteboard window, with keys and mouse drags, and
 * checks the board, the screen and the operations handed over for sending. The fixture draws a red
 * square straight into the board, so it is not among those operations. A typical case presses "m"
 * for the tool, drags once to select and once more from inside the selection to move it, then
 * finishes with another key. Until that finish the move exists only on screen, which is why board
 * pixels and shown pixels are checked separately.
 */
#include "tests/whiteboard/WhiteboardDesktop.h"

#include "framework/window/UClipboard.h"
#include "framework/window/UKeyboard.h"
#include "platform/raster/PngWriter.h"
#include "shared/SharedNumbers.h"
#include "tests/whiteboard/BoardPixels.h"
#include "whiteboard/SelectionTool.h"

namespace {

const Colour red{0xFFFF, 0, 0};

class SelectionOnCanvasTest : public WhiteboardDesktop
{
protected:
    SelectionOnCanvasTest()
    {
        // Right and bottom lie just outside, so the square covers pixels 10 to 20 both ways, 11 by
        // 11.
        Canvas().Board().DrawRectangle({10, 10, 21, 21}, shapeMode_Fill, 1, red);
        // The drawing above bypassed the tools, so the canvas is asked to show it.
        Canvas().Refresh(Canvas().Bounds());
    }
    CMyWBWindow& Board() { return App().windows->Whiteboard(); }
    // A reference to the tool's own data: each call shows the state at that moment.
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
    // Starts inside the selection and so moves it, by 30 to the right: {10, 10, 21, 21} becomes
    // {40, 10, 51, 21}.
    DragThrough(Board(), {{15, 15}, {45, 15}});
    Key("a", modifier_Control);

    ASSERT_EQ(App().operations.size(), 1u);
    EXPECT_EQ(App().operations[0].code, tool_Select);
    // Pixel (45, 15) came from (15, 15). It is red on the board only because the move was
    // committed before everything was selected.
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

    // The drag moves by (90, 100), which takes the top-left corner from (10, 10) to (100, 110).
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
    // Selects {5, 5, 16, 16}, which overlaps only part of the square: (12, 12) lies in both, (17,
    // 17) in the square alone.
    DragThrough(Board(), {{5, 5}, {15, 15}});
    Key("Backspace");

    // A deletion takes two operations in this order, the white rectangle and then the finished
    // selection.
    ASSERT_EQ(App().operations.size(), 2u);
    EXPECT_EQ(App().operations[0].code, tool_Rectangle);
    EXPECT_EQ(App().operations[1].code, tool_Select);
    BoardPixels board(Canvas().Board());
    EXPECT_EQ(board.At(12, 12), Colours::White);
    EXPECT_EQ(board.At(17, 17), red);
    EXPECT_EQ(ShownPixel(12, 12), 0xFFFFFFu);
}

TEST_F(SelectionOnCanvasTest, CopyPutsTheSelectedPixelsOnTheClipboardAndCutAlsoWhitensThem)
{
    Key("m");
    DragThrough(Board(), {{5, 5}, {15, 15}});
    Key("c", modifier_Control);
    EXPECT_TRUE(App().operations.empty());
    auto copied = UClipboard::GetClipboardPicture();
    ASSERT_TRUE(copied.has_value());
    // Dragging from 5 to 15 includes both end pixels, hence 11.
    EXPECT_EQ(copied->width, 11);
    EXPECT_EQ(copied->height, 11);
    // Blue, green, red and a zero byte per pixel: (10, 10) of the board is red.
    size_t red = (5 * 11 + 5) * 4;
    // Board pixel (10, 10) is 5 rows down and 5 across in the copy, so it starts at byte (5 × 11 +
    // 5) × 4 = 240.
    EXPECT_EQ(std::vector<uint8_t>(copied->pixels.begin() + red, copied->pixels.begin() + red + 4),
              (std::vector<uint8_t>{0, 0, 0xFF, 0}));
    EXPECT_EQ(std::vector<uint8_t>(copied->pixels.begin(), copied->pixels.begin() + 4),
              (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0}));

    // No new drag is needed, as copying leaves the selection in place. Cutting then sends the same
    // two operations as a deletion.
    Key("x", modifier_Control);
    ASSERT_EQ(App().operations.size(), 2u);
    EXPECT_EQ(App().operations[0].code, tool_Rectangle);
    EXPECT_EQ(App().operations[1].code, tool_Select);
    EXPECT_EQ(BoardPixels(Canvas().Board()).At(12, 12), Colours::White);
    EXPECT_TRUE(App().errors.empty());
}

TEST_F(SelectionOnCanvasTest, PastedPictureMovesAsASelectionAndIsDrawnWhenFinished)
{
    // One row of three green pixels above one row of three blue, so a swapped row or channel would
    // show.
    uint32_t green[] = {0x00FF00, 0x00FF00, 0x00FF00, 0x0000FF, 0x0000FF, 0x0000FF};
    std::vector<uint8_t> png = EncodePng(platform::Surface{green, 3, 2, 3});
    ASSERT_TRUE(UClipboard::SetClipboardPng(png.data(), png.size()));
    Key("v", modifier_Control);
    EXPECT_EQ(Canvas().GetTool(), tool_Select);
    EXPECT_EQ(Selection().state, SelectionTool::state_Selected);
    EXPECT_EQ(Selection().destination, (Rect{0, 0, 3, 2}));
    // The picture floats over the board in the top-left corner and is not yet drawn into it.
    EXPECT_EQ(BoardPixels(Canvas().Board()).At(0, 0), Colours::White);

    // Pressing at (1, 1) hits the 3 by 2 picture, and the drag carries it by (50, 40).
    DragThrough(Board(), {{1, 1}, {51, 41}});
    EXPECT_EQ(Selection().destination, (Rect{50, 40, 53, 42}));
    // Taking the pencil finishes the selection and draws the picture.
    Key("p");
    BoardPixels board(Canvas().Board());
    EXPECT_EQ(board.At(50, 40), (Colour{0, 0xFFFF, 0}));
    EXPECT_EQ(board.At(52, 41), (Colour{0, 0, 0xFFFF}));
    EXPECT_EQ(board.At(0, 0), Colours::White);
    ASSERT_EQ(App().operations.size(), 1u);
    // A placed paste has its own code, not tool_Select.
    EXPECT_EQ(App().operations[0].code, MessageType::PastedImage);
    EXPECT_EQ(App().operations[0].data.selection.destination, (Rect{50, 40, 53, 42}));
}

TEST_F(SelectionOnCanvasTest, PastedPictureDeletedBeforeItIsPlacedLeavesNoTrace)
{
    uint32_t black[] = {0, 0, 0, 0};
    std::vector<uint8_t> png = EncodePng(platform::Surface{black, 2, 2, 2});
    ASSERT_TRUE(UClipboard::SetClipboardPng(png.data(), png.size()));
    Key("v", modifier_Control);
    Key("Delete");
    EXPECT_EQ(Selection().state, SelectionTool::state_None);
    // Changing tool would finish and send a selection that was still pending, so the empty list
    // below shows that nothing was left.
    Key("p");
    EXPECT_TRUE(App().operations.empty());
    EXPECT_EQ(BoardPixels(Canvas().Board()).At(0, 0), Colours::White);
}

// The host drops a picture from a guest without the paste privilege, so the guest keeps it off
// its own board too.
TEST_F(SelectionOnCanvasTest, PasteWithoutThePastePrivilegeIsRefused)
{
    // Removes just the paste bit and has to come before the key press, which is when the refusal
    // is counted.
    App().privileges = Privilege::DefaultForGuests & ~Privilege::Paste;
    uint32_t black[] = {0, 0, 0, 0};
    std::vector<uint8_t> png = EncodePng(platform::Surface{black, 2, 2, 2});
    ASSERT_TRUE(UClipboard::SetClipboardPng(png.data(), png.size()));
    Key("v", modifier_Control);
    EXPECT_EQ(RefusalsShown(), 1);
    EXPECT_EQ(Selection().state, SelectionTool::state_None);
    Key("p");
    EXPECT_TRUE(App().operations.empty());
    EXPECT_EQ(BoardPixels(Canvas().Board()).At(0, 0), Colours::White);
}

TEST_F(SelectionOnCanvasTest, ChoosingAnotherToolFinishesTheSelection)
{
    Key("m");
    DragThrough(Board(), {{5, 5}, {15, 15}});
    Key("p");

    // The selection was never moved, yet finishing it still sends an operation.
    ASSERT_EQ(App().operations.size(), 1u);
    EXPECT_EQ(App().operations[0].code, tool_Select);
    EXPECT_EQ(Canvas().GetTool(), tool_Pencil);
}

TEST_F(SelectionOnCanvasTest, EyedropperOverANearBlackPixelMakesTheColourBlack)
{
    // Starting from red makes sure that the black found below was set by the click.
    Canvas().SetColour(red);
    // Each channel is slightly above zero, so taking the pixel's exact colour would not equal
    // Colours::Black.
    Canvas().Board().DrawRectangle({200, 200, 210, 210}, shapeMode_Fill, 1,
                                   {0x0101, 0x0202, 0x0303});
    Key("i");
    ClickAt(Board(), 205, 205);

    EXPECT_EQ(Canvas().GetColour(), Colours::Black);
    // The click is handed over as an operation although it draws nothing.
    ASSERT_EQ(App().operations.size(), 1u);
    EXPECT_EQ(App().operations[0].code, tool_Eyedropper);
}

} // namespace
