/*
 * Checks what ends up on the composed frame, which areas are handed to the screen, and then which
 * paint requests windows receive. The composition tests write colours into a window's client
 * surface, report the changed area and read pixels back from the frame, where client (x, y) lies
 * at the content corner plus (x, y). Reading a pixel composes first, whereas the tests on
 * presented areas call Run and then take the list the screen recorded. Taking that list or the
 * listener's log empties it, so tests take once before the step under study.
 */
#include "DesktopFixture.h"

#include <algorithm>

namespace displaytest {
namespace {

class CompositionTest : public DesktopTest
{
protected:
    // Composes before reading, so the pixel includes changes made just before the call. The
    // coordinates are desktop ones and must lie on the frame, since the row is indexed here
    // without a check.
    uint32_t FramePixel(int32_t x, int32_t y)
    {
        const Surface& frame = manager.ComposeNow();
        return frame.Row(y)[x];
    }

    // Fills a client area with one colour through the window's surface.
    static void Paint(ManagedWindow* window, const ScreenRect& area, uint32_t colour)
    {
        Surface& client = window->ClientSurface();
        for (int32_t y = area.top; y < area.bottom; ++y)
            std::fill_n(client.Row(y) + area.left, area.Width(), colour);
        // The area is in client coordinates, as in the loop above. Reporting it after the write
        // lets the next composition find the finished pixels.
        window->ClientChanged(area);
    }

    // A 200 x 150 window at (100, 100) filled with one colour, on the frame.
    ManagedWindow* OpenShown(uint32_t colour)
    {
        ManagedWindow* window = Open("window", {100, 100, 300, 250});
        Paint(window, {0, 0, 200, 150}, colour);
        manager.ComposeNow();
        return window;
    }

    // A caption pixel that no title or button covers.
    uint32_t CaptionColour(const ManagedWindow* window)
    {
        ScreenRect caption = window->Layout().CaptionRect(window->OuterBounds());
        return FramePixel(caption.left + 1, caption.top + 1);
    }

    // Goes pixel by pixel, so several areas may cover the wanted rectangle jointly even if no
    // single one contains it. An empty wanted rectangle counts as covered.
    static bool Covers(const std::vector<ScreenRect>& areas, const ScreenRect& wanted)
    {
        for (int32_t y = wanted.top; y < wanted.bottom; ++y) {
            for (int32_t x = wanted.left; x < wanted.right; ++x) {
                bool covered = std::any_of(areas.begin(), areas.end(),
                                           [&](auto& area) { return area.Contains(x, y); });
                if (!covered)
                    return false;
            }
        }
        return true;
    }
};

// Right and bottom edges are exclusive, so (299, 249) is the last client pixel and (99, 99) is one
// step outside, on the frame. (10, 10) is clear of the outer bounds, which start at (95, 76) with
// the 5 and 24 pixel margins of this kind of window.
TEST_F(CompositionTest, TheFrameShowsTheDesktopFramesAndClientPixels)
{
    ManagedWindow* window = Open("window", {100, 100, 300, 250});
    Paint(window, {0, 0, 200, 150}, 0x123456);
    EXPECT_EQ(FramePixel(10, 10), WindowManager::DesktopColour);
    EXPECT_EQ(FramePixel(100, 100), 0x123456u);
    EXPECT_EQ(FramePixel(299, 249), 0x123456u);
    EXPECT_EQ(CaptionColour(window), SystemColour::ActiveCaption);
    EXPECT_EQ(FramePixel(99, 99), SystemColour::WindowFrame); // the document's black outline
    EXPECT_EQ(FramePixel(window->OuterBounds().right - 1, 150), SystemColour::DarkShadow);
}

TEST_F(CompositionTest, AnInactiveWindowHasAGreyCaptionAndAHiddenOneIsNotDrawn)
{
    ManagedWindow* first = Open("first", {100, 100, 300, 250});
    ManagedWindow* second = Open("second", {400, 100, 600, 250});
    EXPECT_EQ(CaptionColour(first), SystemColour::InactiveCaption);
    second->Hide();
    EXPECT_EQ(CaptionColour(first), SystemColour::ActiveCaption);
    EXPECT_EQ(FramePixel(500, 200), WindowManager::DesktopColour);
}

TEST_F(CompositionTest, AChangeBeneathAnotherWindowLeavesThatWindowOnTop)
{
    ManagedWindow* board = Open("board", {100, 100, 500, 400});
    ManagedWindow* palette = Open("palette", {200, 150, 260, 210});
    Paint(palette, {0, 0, 60, 60}, 0x00FF00);
    // Settles the frame, so that the board's repaint is the only change left. The palette must
    // then stay on top without having changed itself.
    manager.ComposeNow();
    Paint(board, {0, 0, 400, 300}, 0xFF0000);
    EXPECT_EQ(FramePixel(230, 180), 0x00FF00u);
    EXPECT_EQ(FramePixel(120, 120), 0xFF0000u);
}

TEST_F(CompositionTest, TitlesAreWhiteWhenActiveAndCutShortBeforeTheCaptionButtons)
{
    ManagedWindow* window =
        Open("A title far too long for so narrow a window", {100, 100, 220, 200});
    const Surface& frame = manager.ComposeNow();
    ScreenRect caption = window->Layout().CaptionRect(window->OuterBounds());
    ScreenRect close = window->Layout().CloseBoxRect(window->OuterBounds());
    // Counts exact colour matches in the caption's rows, with column to excluded. It reads through
    // the frame reference, so after the later ComposeNow the same lambda sees the new picture.
    auto titlePixels = [&](uint32_t colour, int32_t from, int32_t to) {
        int count = 0;
        for (int32_t y = caption.top; y < caption.bottom; ++y) {
            for (int32_t x = from; x < to; ++x)
                count += frame.Row(y)[x] == colour;
        }
        return count;
    };
    EXPECT_GT(titlePixels(SystemColour::ActiveCaptionText, caption.left, caption.left + 20), 0);
    // The ellipsis sits just before the gap in front of the close box, and nothing is beyond.
    EXPECT_GT(titlePixels(SystemColour::ActiveCaptionText, close.left - 14, close.left - 2), 0);
    EXPECT_EQ(titlePixels(SystemColour::ActiveCaptionText, close.left - 2, close.left), 0);

    Open("other", {300, 100, 400, 200});
    manager.ComposeNow();
    EXPECT_EQ(titlePixels(SystemColour::ActiveCaptionText, caption.left, caption.left + 20), 0);
    EXPECT_GT(titlePixels(SystemColour::InactiveCaptionText, caption.left, caption.left + 20), 0);
}

TEST_F(CompositionTest, OnlyChangedAreasArePresented)
{
    ManagedWindow* window = Open("window", {100, 100, 300, 250});
    manager.ComposeNow();
    screen.TakePresentedAreas();

    Paint(window, {10, 20, 30, 40}, 0xFF0000);
    Run();
    EXPECT_EQ(screen.TakePresentedAreas(), (std::vector<ScreenRect>{{110, 120, 130, 140}}));

    // Changes outside the client surface are cut to it.
    Paint(window, {190, 140, 200, 150}, 0xFF0000);
    // Cut to the 200 x 150 client this is {195, 145, 200, 150}, which lies inside the area just
    // painted, so one rectangle is expected for both, shifted by the content corner (100, 100).
    window->ClientChanged({195, 145, 900, 900});
    Run();
    EXPECT_EQ(screen.TakePresentedAreas(), (std::vector<ScreenRect>{{290, 240, 300, 250}}));

    // Moving shows the window in its new place and the desktop in its old one, nothing else.
    ScreenRect before = window->OuterBounds();
    window->SetContentBounds({150, 100, 350, 250});
    Run();
    auto areas = screen.TakePresentedAreas();
    // The union runs from 95 to 355 across. This check asks that nothing in it was missed, and the
    // loop that each area equals its own intersection with it, so none reaches outside.
    EXPECT_TRUE(Covers(areas, before.Union(window->OuterBounds())));
    for (auto& area : areas)
        EXPECT_EQ(area.Intersect(before.Union(window->OuterBounds())), area);
}

TEST_F(CompositionTest, DamageOfAHiddenWindowPresentsNothing)
{
    ManagedWindow* window = Open("window", {100, 100, 300, 250});
    window->Hide();
    // Hiding uncovers desktop that has to be presented. Running and taking first leaves the later
    // paint as the only possible source of areas.
    Run();
    screen.TakePresentedAreas();
    Paint(window, {0, 0, 50, 50}, 0xFF0000);
    Run();
    EXPECT_TRUE(screen.TakePresentedAreas().empty());
}

TEST_F(CompositionTest, ACaptionButtonLooksPressedWhileHeld)
{
    ManagedWindow* window = Open("window", {100, 100, 300, 250});
    ScreenRect close = window->Layout().CloseBoxRect(window->OuterBounds());
    EXPECT_EQ(FramePixel(close.left, close.top), SystemColour::ButtonHighlight);
    auto [x, y] = Centre(close);
    Press(x, y);
    EXPECT_EQ(FramePixel(close.left, close.top), SystemColour::DarkShadow);
    MoveTo(x - 50, y);
    EXPECT_EQ(FramePixel(close.left, close.top), SystemColour::ButtonHighlight);
    Release(x - 50, y);
}

TEST_F(CompositionTest, AResizedFrameIsComposedWhole)
{
    Open("window", {100, 100, 300, 250});
    manager.ComposeNow();
    screen.TakePresentedAreas();
    screen.InjectFrameResize(640, 480);
    Run();
    EXPECT_EQ(manager.DesktopBounds(), (ScreenRect{0, 0, 640, 480}));
    EXPECT_EQ(screen.TakePresentedAreas(), (std::vector<ScreenRect>{{0, 0, 640, 480}}));
    EXPECT_EQ(FramePixel(639, 479), WindowManager::DesktopColour);
}

// An uncovered window's pixels lie in the frame itself; these follow them out of it and back.

TEST_F(CompositionTest, WhatAWindowDrewBeforeBeingCoveredShowsWhenUncovered)
{
    ManagedWindow* board = Open("board", {100, 100, 500, 400});
    Paint(board, {0, 0, 400, 300}, 0xFF0000);
    manager.ComposeNow();
    ManagedWindow* palette = Open("palette", {200, 150, 260, 210});
    Paint(palette, {0, 0, 60, 60}, 0x00FF00);
    // Drawn beneath the palette before anything was composed again.
    Paint(board, {100, 50, 160, 110}, 0x0000FF);
    // The blue area, client {100, 50, 160, 110}, lies at {200, 150, 260, 210} on the desktop,
    // exactly under the palette's content. It must stay hidden now and appear once the palette
    // goes, without being painted again by the test.
    EXPECT_EQ(FramePixel(230, 180), 0x00FF00u);
    palette->Hide();
    EXPECT_EQ(FramePixel(230, 180), 0x0000FFu);
    EXPECT_EQ(FramePixel(120, 120), 0xFF0000u);
    EXPECT_EQ(board->ClientSurface().Row(80)[130], 0x0000FFu);
}

TEST_F(CompositionTest, AMovedWindowShowsItsPixelsOnlyAtItsNewPlace)
{
    ManagedWindow* window = OpenShown(0x123456);
    window->SetContentBounds({250, 200, 450, 350}); // overlapping where it was
    Paint(window, {0, 0, 10, 10}, 0x654321);
    EXPECT_EQ(FramePixel(120, 120), WindowManager::DesktopColour);
    // Client (5, 5) at the new corner (250, 200). It lies in the 50 x 50 pixels shared by both
    // places, where old and new content could get mixed up.
    EXPECT_EQ(FramePixel(255, 205), 0x654321u);
    EXPECT_EQ(FramePixel(449, 349), 0x123456u);
    EXPECT_EQ(window->ClientSurface().Row(149)[199], 0x123456u);
}

TEST_F(CompositionTest, AWindowHiddenAndShownAgainKeepsItsPixels)
{
    ManagedWindow* window = OpenShown(0x123456);
    window->Hide();
    EXPECT_EQ(FramePixel(150, 150), WindowManager::DesktopColour);
    window->Show();
    EXPECT_EQ(FramePixel(150, 150), 0x123456u);
}

TEST_F(CompositionTest, WindowPixelsOutliveTheFramesBackBuffer)
{
    ManagedWindow* window = OpenShown(0x123456);
    screen.InjectFrameResize(640, 480);
    Run();
    EXPECT_EQ(FramePixel(150, 150), 0x123456u);
    Paint(window, {0, 0, 10, 10}, 0x654321);
    EXPECT_EQ(FramePixel(105, 105), 0x654321u);
}

TEST_F(CompositionTest, AWindowReachingPastTheFrameShowsThePartInside)
{
    ManagedWindow* window = Open("window", {900, 700, 1200, 900});
    Paint(window, {0, 0, 300, 200}, 0x123456);
    EXPECT_EQ(FramePixel(1023, 767), 0x123456u);
    // A 300 pixel row starting at column 900 runs 176 pixels past a frame 1024 wide. Unclipped, it
    // would continue at the left of the next row, which is why row 701 is read at column 0.
    EXPECT_EQ(FramePixel(0, 701), WindowManager::DesktopColour); // nothing wrapped around
    EXPECT_EQ(window->ClientSurface().Row(199)[299], 0x123456u);
}

using PaintTest = DesktopTest;

TEST_F(PaintTest, ShowingAWindowAsksForAllOfIt)
{
    ManagedWindow* window = Open("window", {100, 100, 300, 250});
    EXPECT_EQ(ListenerOf(window).paints, (std::vector<ScreenRect>{{0, 0, 200, 150}}));
}

TEST_F(PaintTest, InvalidationsMergeIntoOnePaint)
{
    ManagedWindow* window = Open("window", {100, 100, 300, 250});
    Take();
    window->Invalidate({10, 10, 20, 20});
    // With its bottom cut to 150 this is {50, 40, 60, 150}. The one paint expected is the smallest
    // rectangle around both, including the space between them.
    window->Invalidate({50, 40, 60, 300}); // cut to the client area
    Run();
    EXPECT_EQ(Take(), (std::vector<std::string>{"window: paint 10,10,60,150"}));
}

TEST_F(PaintTest, AHiddenWindowIsPaintedWhenShown)
{
    ManagedWindow* window = Open("window", {100, 100, 300, 250});
    window->Hide();
    Run();
    Take();
    // Invalidating while hidden brings no paint, and showing later asks for the full client
    // instead of this small piece.
    window->Invalidate({10, 10, 20, 20});
    Run();
    EXPECT_TRUE(Take().empty());
    window->Show();
    Run();
    EXPECT_EQ(Take(), (std::vector<std::string>{"window: activated", "window: paint 0,0,200,150"}));
}

TEST_F(PaintTest, ResizingKeepsThePixelsAndAsksForAllOfTheNewArea)
{
    ManagedWindow* window = Open("window", {100, 100, 300, 250});
    window->ClientSurface().Row(5)[5] = 0xABCDEF;
    Take();
    window->SetContentBounds({100, 100, 400, 300});
    Run();
    EXPECT_EQ(window->ClientSurface().Row(5)[5], 0xABCDEFu);
    EXPECT_EQ(window->ClientSurface().Row(199)[299], 0xFFFFFFu); // the window's background
    EXPECT_EQ(Take(), (std::vector<std::string>{"window: paint 0,0,300,200", "window: bounds"}));
}

} // namespace
} // namespace displaytest
