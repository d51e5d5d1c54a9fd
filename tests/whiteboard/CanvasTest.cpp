/*
 * Drives the whiteboard canvas through the program's windows with keys, clicks and drags. Results
 * are read in three places: the board image, the pixels shown on screen and the operations handed
 * to the application. A finished local gesture shows up in all three, the feedback of an
 * unfinished one only on screen, and a received operation on the board and screen without being
 * handed over again. The operations pile up, so tests that draw something beforehand clear them
 * first.
 */
#include "tests/whiteboard/WhiteboardDesktop.h"

#include "tests/whiteboard/BoardPixels.h"
#include "whiteboard/DrawOpCodec.h"

namespace {

// Copies the points of an operation. It reads the stroke member, so it fits pencil strokes, while
// brushes and polygons keep their points in members of their own.
std::vector<Point> Points(const DrawOp& op)
{
    return {op.data.stroke.points, op.data.stroke.points + op.data.stroke.count};
}

class CanvasTest : public WhiteboardDesktop
{
protected:
    CMyWBWindow& Board() { return App().windows->Whiteboard(); }
};

TEST_F(CanvasTest, FreshCanvasIsWhiteWithTheBlackOnePixelPencil)
{
    EXPECT_EQ(BoardPixels(Canvas().Board()).InkBounds(), Rect{});
    EXPECT_EQ(Canvas().GetTool(), tool_Pencil);
    EXPECT_EQ(Canvas().GetPenIndex(), 0);
    EXPECT_EQ(Canvas().GetFillMode(), 0);
    EXPECT_EQ(Canvas().GetColour(), Colours::Black);
    EXPECT_EQ(Canvas().identifier, CMyWBView::viewIdentifier);
    EXPECT_EQ(UWindow::GetBounds(Board().NativeWindow()), (Rect{70, 50, 470, 450}));
    EXPECT_EQ(ShownPixel(200, 200), 0xFFFFFFu);
}

TEST_F(CanvasTest, PencilDragDrawsIntoTheBoardShowsItAndHandsTheStrokeOver)
{
    DragThrough(Board(), {{100, 100}, {150, 100}, {150, 160}});

    ASSERT_EQ(App().operations.size(), 1u);
    // The press point appears twice, as the start and as the first point of the stroke.
    EXPECT_EQ(Points(App().operations[0]),
              (std::vector<Point>{{100, 100}, {100, 100}, {150, 100}, {150, 160}}));
    BoardPixels board(Canvas().Board());
    // The two points lie halfway along the horizontal and the vertical segment, where no pointer
    // event took place, so the line between the events must have been drawn.
    EXPECT_EQ(board.At(125, 100), Colours::Black);
    EXPECT_EQ(board.At(150, 130), Colours::Black);
    EXPECT_EQ(ShownPixel(125, 100), 0x000000u);
    EXPECT_EQ(ShownPixel(125, 130), 0xFFFFFFu);
}

TEST_F(CanvasTest, PencilHeldStillIsSentEveryHalfSecond)
{
    Press(Board(), 100, 100);
    MoveTo(Board(), 120, 110);
    EXPECT_TRUE(App().operations.empty());

    // This covers two half-second intervals with 250 ms to spare, hence at least two operations
    // below.
    RunFor(1250);

    ASSERT_GE(App().operations.size(), 2u);
    EXPECT_EQ(Points(App().operations[0]),
              (std::vector<Point>{{100, 100}, {100, 100}, {120, 110}}));
    // Each later operation starts from the last point sent and repeats it, so a pencil that rests
    // still sends a stroke of two equal points.
    for (size_t i = 1; i < App().operations.size(); ++i)
        EXPECT_EQ(Points(App().operations[i]), (std::vector<Point>{{120, 110}, {120, 110}}));
    size_t flushed = App().operations.size();
    Release(Board(), 120, 110);
    // The release sends a last operation even though the pointer has not moved since the flush.
    EXPECT_EQ(App().operations.size(), flushed + 1);
    // Released, the pencil sends nothing more.
    RunFor(600);
    EXPECT_EQ(App().operations.size(), flushed + 1);
}

// A second button pressed and let go during a stroke is part of the same gesture: nothing of
// the stroke is lost, and it is sent once, at the last release.
TEST_F(CanvasTest, SecondButtonDuringAStrokeNeitherRestartsNorEndsIt)
{
    // Pencil and brush keep their points in different members and are checked for the same
    // gesture.
    for (int32_t tool : {tool_Pencil, tool_Brush}) {
        App().operations.clear();
        Canvas().SetTool(tool);
        Press(Board(), 100, 100);
        MoveTo(Board(), 120, 100);
        int32_t x = 120, y = 100;
        // x and y become frame coordinates of the content point 120, 100. The injected button
        // needs those, and the second one is let go 20 pixels further on, at content point 140,
        // 100.
        ContentToFrame(Board().NativeWindow(), x, y);
        Screen().InjectButton(x, y, button_Right, true, 0);
        RunUntilIdle();
        MoveTo(Board(), 140, 100);
        Screen().InjectButton(x + 20, y, button_Right, false, 0);
        RunUntilIdle();
        MoveTo(Board(), 160, 100);
        // The left button is still down, so letting go of the right one must not have sent
        // anything.
        EXPECT_TRUE(App().operations.empty());
        Release(Board(), 160, 100);

        ASSERT_EQ(App().operations.size(), 1u) << "tool " << tool;
        const DrawOp& op = App().operations[0];
        const Point* points = tool == tool_Brush ? op.data.brush.points : op.data.stroke.points;
        int32_t count = tool == tool_Brush ? op.data.brush.count : op.data.stroke.count;
        EXPECT_EQ(std::vector<Point>(points, points + count),
                  (std::vector<Point>{{100, 100}, {100, 100}, {120, 100}, {140, 100}, {160, 100}}))
            << "tool " << tool;
    }
}

TEST_F(CanvasTest, EraseBoardWhitensTheBoardAndHandsOverOneErase)
{
    DragThrough(Board(), {{10, 10}, {300, 300}});
    // The stroke only gives the erase something to remove. Dropping its operation leaves the erase
    // as the sole entry.
    App().operations.clear();

    Canvas().EraseBoard();

    EXPECT_EQ(BoardPixels(Canvas().Board()).InkBounds(), Rect{});
    ASSERT_EQ(App().operations.size(), 1u);
    EXPECT_EQ(App().operations[0].code, MessageType::EraseBoard);
    EXPECT_EQ(ShownPixel(150, 150), 0xFFFFFFu);
}

TEST_F(CanvasTest, RectangleIsOnlyFeedbackWhileDraggedAndGoesIntoTheBoardAtTheRelease)
{
    Key("R");
    Press(Board(), 100, 100);
    MoveTo(Board(), 200, 150);

    // The board image stays blank until the release, so moving the corner can replace the feedback
    // without leaving traces.
    EXPECT_EQ(BoardPixels(Canvas().Board()).InkBounds(), Rect{});
    EXPECT_EQ(ShownPixel(150, 100), 0x000000u) << "the rubber band is on screen";

    MoveTo(Board(), 180, 140);
    // x = 190 was on the top edge while the rectangle reached to 200, and lies outside once it
    // ends at 180.
    EXPECT_EQ(ShownPixel(190, 100), 0xFFFFFFu) << "the old rubber band is gone";
    Release(Board(), 180, 140);

    ASSERT_EQ(App().operations.size(), 1u);
    EXPECT_EQ(App().operations[0].code, tool_Rectangle);
    // The corner pixels 180 and 140 belong to the rectangle, and the exclusive right and bottom
    // edges are therefore 181 and 141.
    EXPECT_EQ(BoardPixels(Canvas().Board()).InkBounds(), (Rect{100, 100, 181, 141}));
    EXPECT_EQ(ShownPixel(150, 100), 0x000000u);
}

TEST_F(CanvasTest, ChangingTheToolWhileAPolygonIsInProgressSendsIt)
{
    Key("Y");
    ClickAt(Board(), 50, 50);
    ClickAt(Board(), 250, 80);
    ClickAt(Board(), 120, 300);
    // The move only drags the open side along. Its position must not become a corner, so the
    // polygon sent has just the three clicked points.
    MoveTo(Board(), 30, 200);
    EXPECT_TRUE(App().operations.empty());

    Key("P");

    ASSERT_EQ(App().operations.size(), 1u);
    const PolygonData& polygon = App().operations[0].data.polygon;
    EXPECT_EQ(App().operations[0].code, tool_Polygon);
    EXPECT_EQ(std::vector<Point>(polygon.points, polygon.points + polygon.count),
              (std::vector<Point>{{50, 50}, {250, 80}, {120, 300}}));
    EXPECT_EQ(Canvas().GetTool(), tool_Pencil);
}

TEST_F(CanvasTest, PolygonDoubleClickFinishesWithTheFirstClickOfTheDoubleClick)
{
    Key("Y");
    ClickAt(Board(), 50, 50);
    ClickAt(Board(), 250, 80);
    ClickAt(Board(), 120, 300);
    DoubleClickAt(Board(), 40, 250);

    ASSERT_EQ(App().operations.size(), 1u);
    // Three clicks and the first click of the double click make four corners. The second click
    // closes the polygon without adding a fifth.
    EXPECT_EQ(App().operations[0].data.polygon.count, 4);
    EXPECT_EQ(App().operations[0].data.polygon.points[3], (Point{40, 250}));
}

// Pairs a shortcut key with the tool it has to select.
struct RefusedTool
{
    const char* key;
    int32_t tool;
};

// Joins the canvas fixture with the parameter, so each tool gets a test with a board of its own.
class RefusalTest : public CanvasTest, public ::testing::WithParamInterface<RefusedTool>
{
};

TEST_P(RefusalTest, WithoutTheDrawPrivilegeThePressShowsAlert170AndNothingHappens)
{
    Key(GetParam().key);
    // Makes sure the key has chosen the tool, since otherwise the refusal would be checked for the
    // wrong one.
    ASSERT_EQ(Canvas().GetTool(), GetParam().tool);
    // 63 sets the six lowest bits and the mask takes out only Draw, so the refusal can't come from
    // another privilege in that range.
    App().privileges = 63 & ~Privilege::Draw;

    DragThrough(Board(), {{100, 100}, {160, 140}, {200, 220}});

    // One alert for the whole drag, although the pointer goes on through two more points.
    EXPECT_EQ(RefusalsShown(), 1);
    EXPECT_TRUE(App().operations.empty());
    EXPECT_EQ(BoardPixels(Canvas().Board()).InkBounds(), Rect{});
    EXPECT_EQ(ShownPixel(160, 140), 0xFFFFFFu);
}

// The key also serves as the name suffix of each test. Such names have to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Tools, RefusalTest,
    ::testing::Values(RefusedTool{"P", tool_Pencil}, RefusedTool{"E", tool_Eraser},
                      RefusedTool{"R", tool_Rectangle}, RefusedTool{"O", tool_Oval},
                      RefusedTool{"Y", tool_Polygon}, RefusedTool{"L", tool_Line},
                      RefusedTool{"B", tool_Brush}),
    [](const auto& info) { return std::string(info.param.key); });

TEST_F(CanvasTest, CursorFollowsTheToolWhileThePointerIsOverTheCanvas)
{
    Key("R");
    MoveTo(Board(), 200, 200);
    EXPECT_EQ(UMouse::GetCursor(), Cursor::CrossHair);
    // The pointer rests over the canvas here, so the cursor has to change with the tool and not
    // wait for a move.
    Key("P");
    EXPECT_EQ(UMouse::GetCursor(), 200);
    MoveTo(App().windows->Palette(), 5, 5);
    EXPECT_EQ(UMouse::GetCursor(), Cursor::Arrow);
}

TEST_F(CanvasTest, ReceivedOperationsAreDrawnAndShown)
{
    // On a blank board a fill from 10, 10 spreads everywhere, so 300, 300 turns red. The redraw
    // area has to cover the whole board for that pixel to reach the screen.
    ReceivedOp op;
    op.code = tool_Fill;
    op.colour = Colours::Red;
    op.point = {10, 10};
    op.redraw = WhiteboardImage::bounds;

    Canvas().ApplyReceived(op);

    EXPECT_EQ(BoardPixels(Canvas().Board()).At(300, 300), Colours::Red);
    EXPECT_EQ(ShownPixel(300, 300), 0xFF0000u);
    // A received operation must not be handed over again, or it would be sent back out.
    EXPECT_TRUE(App().operations.empty());
}

} // namespace

namespace {

TEST_F(CanvasTest, PaletteClickGivesThePencilItsColour)
{
    // The cells repeat every 15 pixels, so this is column 0, row 5, clicked at 9, 84.
    ClickAt(App().windows->Palette(), 9 + 15 * 0, 9 + 15 * 5); // FF0000
    EXPECT_EQ(Canvas().GetColour(), Colours::Red);

    DragThrough(Board(), {{100, 100}, {200, 100}});

    EXPECT_EQ(BoardPixels(Canvas().Board()).At(150, 100), Colours::Red);
    ASSERT_EQ(App().operations.size(), 1u);
    // The colour goes along with the operation, so the stroke is handed over in the same red as on
    // the local board.
    EXPECT_EQ(App().operations[0].colour, Colours::Red);
}

} // namespace
