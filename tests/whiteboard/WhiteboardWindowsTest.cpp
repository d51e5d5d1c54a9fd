/*
 * Checks that the whiteboard's three windows exist but stay invisible until they are shown, and
 * then checks their stacking, the board's title and the placing of board and palette.
 */
#include "tests/window/HeadlessDesktop.h"

#include "framework/window/UWindowRecord.h"
#include "platform/display/ManagedWindow.h"
#include "whiteboard/WhiteboardWindows.h"

#include <vector>

namespace {

class WhiteboardWindowsTest : public HeadlessDesktop
{
protected:
    static void IgnoreOperation(void*, const DrawOp&, const uint8_t*, uint32_t) {}

    // Must stay declared before windows, whose initialiser takes its address: members are built in
    // declaration order.
    uint32_t privileges = 63;
    WhiteboardWindows windows{nullptr, IgnoreOperation, &privileges};
};

TEST_F(WhiteboardWindowsTest, StayHiddenUntilShownThenStackInShowingOrderWithThePaletteInFront)
{
    RunUntilIdle();
    for (platform::ManagedWindow* window : UWindow::TheWindowManager().WindowsFrontToBack())
        EXPECT_FALSE(window->IsVisible());

    windows.Show();
    RunUntilIdle();

    std::vector<platform::ManagedWindow*> shown;
    for (platform::ManagedWindow* window : UWindow::TheWindowManager().WindowsFrontToBack()) {
        if (window->IsVisible())
            shown.push_back(window);
    }
    // Front to back is the reverse of showing: the tools come up first, then the board, then the
    // palette. The vector comparison also fails if any further window is visible.
    const std::vector<platform::ManagedWindow*> expected = {
        windows.Palette().NativeWindow()->native, windows.Whiteboard().NativeWindow()->native,
        windows.Tools().NativeWindow()->native};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(windows.Whiteboard().NativeWindow()->native->Title(), "Quillboard");
    EXPECT_EQ(UWindow::GetBounds(windows.Whiteboard().NativeWindow()), (Rect{70, 50, 470, 450}));
    EXPECT_EQ(UWindow::GetBounds(windows.Palette().NativeWindow()), (Rect{480, 50, 618, 188}));
}

} // namespace
