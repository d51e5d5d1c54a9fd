/*
 * Drives the palette window on a headless desktop with injected pointer events and checks the
 * selection, the reported hits and the drawn pixels. Every injected event is followed by running
 * the event loop until idle, so the checks see a settled state. Swatches repeat every 15 pixels
 * starting at 3, with centres at 9 + 15 * n, and an index is 9 * row + column.
 */
#include "tests/window/HeadlessDesktop.h"

#include "framework/application/CApplication.h"
#include "framework/window/UWindowRecord.h"
#include "whiteboard/CPaletteView.h"
#include "whiteboard/PaletteColours.h"
#include "whiteboard/WhiteboardWindows.h"

#include <vector>

namespace {

class HitRecorder : public CApplication
{
public:
    void Hit(CWindow*, const HitRecord& hit) override { hits.push_back(hit.identifier); }

    // Identifiers only: a hit arrives with just the data it carries, not a whole record.
    std::vector<uint32_t> hits;
};

class PaletteViewTest : public HeadlessDesktop
{
protected:
    PaletteViewTest()
    {
        // The window is made visible before any test sends it pointer events.
        UWindow::SetVisibility(window->NativeWindow(), windowVisibility_ShowOnTop);
        RunUntilIdle();
    }

    CPaletteView& Palette() { return window->Palette(); }

    // Takes content coordinates and converts them to frame coordinates first. A button of 0 moves
    // the pointer, a positive one presses and a negative one releases.
    void Pointer(int32_t x, int32_t y, int button = 0)
    {
        ContentToFrame(window->NativeWindow(), x, y);
        if (button == 0)
            Screen().InjectPointerMove(x, y);
        else
            Screen().InjectButton(x, y, button_Left, button > 0);
        RunUntilIdle();
    }
    // The centre of the swatch at column, row.
    void ClickSwatch(int32_t column, int32_t row)
    {
        // The pointer moves there before the press. Column 4, row 2 is clicked at (69, 39).
        Pointer(9 + 15 * column, 9 + 15 * row);
        Pointer(9 + 15 * column, 9 + 15 * row, 1);
        Pointer(9 + 15 * column, 9 + 15 * row, -1);
    }
    uint32_t Shown(int32_t x, int32_t y)
    {
        // Lets pending redraws finish, since the pixel is read straight from the window's surface.
        RunUntilIdle();
        const platform::Surface& client = window->NativeWindow()->native->ClientSurface();
        return client.Row(y)[x];
    }

    static void IgnoreOperation(void*, const DrawOp&, const uint8_t*, uint32_t) {}

    // The order of these members matters: windows takes the address of privileges, and window
    // points into windows, so each must be built after the one it uses.
    HitRecorder application;
    uint32_t privileges = 63;
    WhiteboardWindows windows{nullptr, IgnoreOperation, &privileges};
    CMyPaletteWindow* window = &windows.Palette();
};

TEST_F(PaletteViewTest, StartsOnBlackAndAClickChoosesTheSwatchOnRelease)
{
    EXPECT_EQ(Palette().SelectedIndex(), PaletteColours::blackEntry);
    // Both differences are 138: nine swatch steps of 15 plus the margin of 3.
    EXPECT_EQ(UWindow::GetBounds(window->NativeWindow()), (Rect{480, 50, 618, 188}));

    ClickSwatch(4, 2);

    EXPECT_EQ(Palette().SelectedIndex(), 2u * 9 + 4);
    EXPECT_EQ(Palette().SelectedColour(), (Colour{0x3333, 0x6666, 0x6666}));
    ASSERT_EQ(application.hits.size(), 1u);
    EXPECT_EQ(application.hits[0], CMyPaletteWindow::paletteIdentifier);
}

TEST_F(PaletteViewTest, AClickOnTheMarginChangesNothingButStillReportsAHit)
{
    // One point before the first swatch, one right of the last column and one below the last row.
    for (Point margin : {Point{1, 1}, Point{136, 60}, Point{60, 134}}) {
        Pointer(margin.h, margin.v);
        Pointer(margin.h, margin.v, 1);
        Pointer(margin.h, margin.v, -1);
    }
    EXPECT_EQ(Palette().SelectedIndex(), PaletteColours::blackEntry);
    EXPECT_EQ(application.hits.size(), 3u);
}

TEST_F(PaletteViewTest, DraggingPreviewsTheSelectionAndOnlyTheReleaseReports)
{
    Pointer(9, 9);
    Pointer(9, 9, 1);
    // Still pressed, now over column 7, row 3: the selection is already 34, but no hit has
    // arrived.
    Pointer(9 + 15 * 7, 9 + 15 * 3);
    EXPECT_EQ(Palette().SelectedIndex(), 3u * 9 + 7);
    EXPECT_TRUE(application.hits.empty());
    Pointer(9 + 15 * 8, 9 + 15 * 8);
    Pointer(9 + 15 * 8, 9 + 15 * 8, -1);

    EXPECT_EQ(Palette().SelectedIndex(), 80u);
    EXPECT_EQ(application.hits.size(), 1u);
}

TEST_F(PaletteViewTest, SelectNearestMovesTheSelectionAndReports)
{
    // Reduced to bytes this is 0x80 grey, for which entry 5 is nearest. The hit comes without any
    // pointer event.
    Palette().SelectNearest({0x8080, 0x8080, 0x8080});
    RunUntilIdle();
    EXPECT_EQ(Palette().SelectedIndex(), 5u);
    EXPECT_EQ(application.hits.size(), 1u);
}

TEST_F(PaletteViewTest, SwatchesAreFramedInBlackAndTheSelectedOneStandsOut)
{
    ClickSwatch(2, 5); // FFFF33
    // An unselected swatch: its colour inside a black one-pixel border.
    EXPECT_EQ(Shown(3 + 15 * 4 + 5, 3 + 15 * 1 + 5), 0x003333u);
    // At x 63, the swatch's left edge, while the check before it looks five pixels further in.
    EXPECT_EQ(Shown(3 + 15 * 4, 3 + 15 * 1 + 5), 0x000000u);
    // The selected swatch: a white border inside a two-pixel black frame.
    int32_t left = 3 + 15 * 2;
    // With left at 33 and top at 78, the white border is at x 33 and the black frame at 32 and 31.
    int32_t top = 3 + 15 * 5;
    EXPECT_EQ(Shown(left + 5, top + 5), 0xFFFF33u);
    EXPECT_EQ(Shown(left, top + 5), 0xFFFFFFu);
    EXPECT_EQ(Shown(left - 1, top + 5), 0x000000u);
    EXPECT_EQ(Shown(left - 2, top + 5), 0x000000u);
    // The previous selection went back to an ordinary swatch.
    EXPECT_EQ(Shown(3 + 15 * 1, 3 + 5), 0x000000u);
    // The earlier selection was the black swatch in column 1, row 0. Selected, it would have white
    // at x 18 and black at 16; now it is the other way round to the extent that 18 is black and 16
    // is not.
    EXPECT_NE(Shown(3 + 15 * 1 - 2, 3 + 5), 0x000000u);
}

} // namespace
