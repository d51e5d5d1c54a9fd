/*
 * Checks the state of the program's windows straight after start-up: which are visible, their
 * front-to-back order, and where each one lies. The fixture has already built and shown them and
 * run until idle, so the tests only read positions and give no input. Expected places are either
 * fixed numbers or worked out from the frame's client area.
 */
#include "tests/app/ApplicationDesktop.h"

#include "framework/window/UWindowRecord.h"
#include "platform/display/ManagedWindow.h"

#include <vector>

namespace {

using ApplicationWindowsTest = ApplicationDesktop;

Rect BoundsOf(const CWindow& window)
{
    return UWindow::GetBounds(window.NativeWindow());
}

// Shown at start-up, front to back: the tool bar over the palette, the whiteboard and the tools.
TEST_F(ApplicationWindowsTest, StartUpShowsTheToolsWhiteboardPaletteAndToolBarInThisOrder)
{
    // Hidden windows are left out, so the comparison fails on a wrong order, a missing window or
    // an extra visible one.
    std::vector<platform::ManagedWindow*> shown;
    for (platform::ManagedWindow* window : UWindow::TheWindowManager().WindowsFrontToBack()) {
        if (window->IsVisible())
            shown.push_back(window);
    }
    const WhiteboardWindows& board = windows->BoardWindows();
    const std::vector<platform::ManagedWindow*> expected = {
        toolBar->NativeWindow()->native, board.Palette().NativeWindow()->native,
        board.Whiteboard().NativeWindow()->native, board.Tools().NativeWindow()->native};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(toolBar->NativeWindow()->native->Title(), "Quillboard Status");
}

TEST_F(ApplicationWindowsTest, EveryWindowStartsWhereAndAsLargeAsTheProgramPlacesIt)
{
    const WhiteboardWindows& board = windows->BoardWindows();
    Rect frame = UWindow::GetFrameClientArea();
    // The bounds checked are those of the content, so the title margin is added to put the
    // window's outer top edge 10 below the frame's.
    int32_t toolsTop = frame.top + board.Tools().NativeWindow()->native->Margins().top + 10;
    EXPECT_EQ(BoundsOf(board.Tools()),
              (Rect{frame.left + 10, toolsTop, frame.left + 58, toolsTop + 224}));
    EXPECT_EQ(BoundsOf(board.Whiteboard()), (Rect{70, 50, 470, 450}));
    EXPECT_EQ(BoundsOf(board.Palette()), (Rect{480, 50, 618, 188}));
    EXPECT_EQ(BoundsOf(*toolBar), (Rect{480, 215, 630, 438}));
    EXPECT_EQ(BoundsOf(windows->Chat()), (Rect{200, 150, 500, 300}));

    struct Dialog
    {
        const CWindow& window;
        int32_t width, height;
    } dialogs[] = {
        {board.TextOptions(), 220, 200},  {windows->Connect(), 330, 150},
        {board.BrushShapes(), 255, 212},  {windows->Options(), 320, 400},
        {board.SprayOptions(), 200, 120}, {windows->EraseConfirmation(), 290, 140},
    };
    for (const Dialog& dialog : dialogs) {
        // Dialogs are centred in the frame's client area: in one running from 0 to 800, a width of
        // 220 gives (0 + 800 - 220) / 2 = 290 for the left edge.
        int32_t left = (frame.left + frame.right - dialog.width) / 2;
        int32_t top = (frame.top + frame.bottom - dialog.height) / 2;
        EXPECT_EQ(BoundsOf(dialog.window),
                  (Rect{left, top, left + dialog.width, top + dialog.height}));
        // Dialogs are already created and placed at start-up but stay hidden.
        EXPECT_FALSE(UWindow::IsVisible(dialog.window.NativeWindow()));
    }
}

} // namespace
