/*
 * Drives the framework's windows on a headless frame and checks the messages they send, the pixels
 * they show and the bounds they take. Input goes in through the screen at the bottom, messages
 * arrive in a MessageLog set as the window's handler, and pixels are read from a window's client
 * surface or the frame's back buffer. Messages are queued, so a test runs the queue until idle
 * before it counts them. Placements are tested on a smaller frame of known size.
 */
#include "tests/window/HeadlessDesktop.h"
#include "tests/window/MessageLog.h"

#include "framework/data/SError.h"
#include "framework/window/UWindowRecord.h"
#include "platform/display/KeyTranslation.h"

namespace {

class WindowTest : public HeadlessDesktop
{
protected:
    // This body runs before the log is destroyed and before the base destructor shuts the window
    // system down, so the windows are disposed while their handler's context and the system both
    // still exist.
    ~WindowTest() override
    {
        for (WindowRef window : windows)
            UWindow::DisposeWindow(window);
    }

    // Returns a window that is shown and at rest, with the shared log emptied, so a test counts
    // only what it causes itself. Opening a second window therefore also drops what the first has
    // logged; a log passed in messages is not cleared.
    WindowRef Open(const Rect& content, uint16_t kind = windowKind_Document, uint16_t flags = 0,
                   MessageLog* messages = nullptr)
    {
        WindowRef window = UWindow::NewWindow(content, kind, flags, 0);
        windows.push_back(window);
        UWindow::SetHandler(window, MessageLog::Proc, messages ? messages : &log);
        UWindow::SetVisibility(window, windowVisibility_ShowOnTop);
        RunUntilIdle();
        Rect ignored;
        // An area left untaken from the showing would absorb the test's first paint, and no
        // msg_Update would be sent for it.
        UWindow::TakeUpdateRect(window, ignored);
        log.entries.clear();
        return window;
    }

    MessageLog log;
    std::vector<WindowRef> windows;
};

TEST_F(WindowTest, PaintsBeforeTheOwnerTakesTheAreaMakeOneUpdateWithTheirUnion)
{
    WindowRef window = Open({100, 100, 300, 300});
    UWindow::InvalidateWindowRect(window, {10, 10, 20, 20});
    RunUntilIdle();
    UWindow::InvalidateWindowRect(window, {50, 60, 70, 80});
    RunUntilIdle();
    // The second paint joins the area still waiting instead of sending again. The union takes the
    // smallest left and top and the largest right and bottom: 10, 10 from the first, 70, 80 from
    // the second.
    EXPECT_EQ(log.Count(msg_Update), 1u);
    Rect area;
    ASSERT_TRUE(UWindow::TakeUpdateRect(window, area));
    EXPECT_EQ(area, (Rect{10, 10, 70, 80}));
    EXPECT_FALSE(UWindow::TakeUpdateRect(window, area));
    UWindow::InvalidateWindowRect(window, {0, 0, 5, 5});
    RunUntilIdle();
    EXPECT_EQ(log.Count(msg_Update), 2u) << "after the area is taken, a paint sends again";
}

TEST_F(WindowTest, EndDrawPutsTheDrawnAreaOnTheWindow)
{
    WindowRef window = Open({100, 100, 300, 300}, windowKind_Document, windowFlag_WhiteBackground);
    GraphicsContext* context = UWindow::BeginDraw(window, {10, 10, 30, 30});
    EXPECT_TRUE(UWindow::IsDrawing(window));
    UGraphics::SetColour(context, Colours::Red);
    UGraphics::FillRectangle(context, {15, 15, 20, 20});
    UWindow::EndDraw(window);
    EXPECT_FALSE(UWindow::IsDrawing(window));
    // Row takes y and the index takes x. Pixel 16, 16 is inside the red square; 12, 12 is inside
    // the drawn area but outside the square.
    const platform::Surface& client = window->native->ClientSurface();
    EXPECT_EQ(client.Row(16)[16], 0xFF0000u);
    EXPECT_EQ(client.Row(12)[12], 0xFFFFFFu) << "the rest of the area is the white background";
}

TEST_F(WindowTest, WholeAndPartialDrawsEachStartFromTheBackgroundAndReachTheFrame)
{
    WindowRef window = Open({100, 100, 300, 300}, windowKind_Document, windowFlag_WhiteBackground);
    auto draw = [window](const Rect& area, const Rect& red) {
        GraphicsContext* context = UWindow::BeginDraw(window, area);
        UGraphics::SetColour(context, Colours::Red);
        UGraphics::FillRectangle(context, red);
        UWindow::EndDraw(window);
    };
    auto client = [window](int32_t x, int32_t y) {
        return window->native->ClientSurface().Row(y)[x];
    };
    // Reads the frame's back buffer at a content point; 100 is added because the content's top
    // left is at 100, 100 in the frame. Events are run first so that the drawn area has reached
    // the frame.
    auto frame = [this](int32_t x, int32_t y) {
        RunUntilIdle();
        return Screen().BackBuffer().Row(100 + y)[100 + x];
    };

    draw({-10, -10, 500, 500}, {0, 0, 200, 100}); // the whole client area, and beyond
    EXPECT_EQ(client(50, 50), 0xFF0000u);
    EXPECT_EQ(client(50, 150), 0xFFFFFFu);
    EXPECT_EQ(frame(50, 50), 0xFF0000u);
    // Only the drawn half goes back to white: 50, 50 loses its red, while 150, 50 lies outside the
    // area and keeps the red of the first draw.
    draw({0, 0, 100, 200}, {}); // the left half, painting nothing
    EXPECT_EQ(client(50, 50), 0xFFFFFFu);
    EXPECT_EQ(client(150, 50), 0xFF0000u);
    draw({0, 0, 200, 200}, {150, 150, 160, 160}); // the whole area again
    EXPECT_EQ(client(150, 50), 0xFFFFFFu) << "an earlier draw shows through";
    EXPECT_EQ(client(155, 155), 0xFF0000u);
    EXPECT_EQ(frame(150, 50), 0xFFFFFFu);
    EXPECT_EQ(frame(155, 155), 0xFF0000u);
}

TEST_F(WindowTest, AnOpaqueWindowShowsWhatEachDrawPaintsOverItsWholeArea)
{
    WindowRef window = Open({100, 100, 300, 300}, windowKind_Document, windowFlag_WhiteBackground);
    UWindow::SetContentOpaque(window, true);
    // Each colour differs from the one before, so pixels left over from the previous draw would be
    // noticed.
    for (const Colour& colour : {Colours::Red, Colours::Blue, Colours::Red}) {
        GraphicsContext* context = UWindow::BeginDraw(window, {0, 0, 200, 200});
        UGraphics::SetColour(context, colour);
        UGraphics::FillRectangle(context, {0, 0, 200, 200});
        UWindow::EndDraw(window);
        const platform::Surface& client = window->native->ClientSurface();
        // The corners, the edges and the middle of the 200 by 200 content; 199 is the last valid
        // row and column.
        for (int32_t y : {0, 99, 199})
            for (int32_t x : {0, 99, 199})
                ASSERT_EQ(client.Row(y)[x], DeviceColour(colour));
    }
}

TEST_F(WindowTest, AbortedDrawsLeaveTheWindowAlone)
{
    WindowRef window = Open({100, 100, 300, 300});
    // This window has no white background flag, so the pixel is read beforehand instead of
    // assumed.
    uint32_t before = window->native->ClientSurface().Row(16)[16];
    GraphicsContext* context = UWindow::BeginDraw(window, {10, 10, 30, 30});
    UGraphics::SetColour(context, Colours::Red);
    UGraphics::FillRectangle(context, {15, 15, 20, 20});
    UWindow::AbortDraw(window);
    EXPECT_EQ(window->native->ClientSurface().Row(16)[16], before);
}

TEST_F(WindowTest, BeginDrawTwiceIsOutOfSequenceAndKeepsTheFirstDraw)
{
    WindowRef window = Open({100, 100, 300, 300});
    UWindow::BeginDraw(window, {0, 0, 10, 10});
    try {
        UWindow::BeginDraw(window, {0, 0, 10, 10});
        FAIL() << "a second BeginDraw was accepted";
    } catch (const SError& error) {
        EXPECT_EQ(error.errorClass, 1);
        EXPECT_EQ(error.id, 3);
    }
    // The refused call must not end the first draw, which is still open and needs its own EndDraw.
    EXPECT_TRUE(UWindow::IsDrawing(window));
    UWindow::EndDraw(window);
}

TEST_F(WindowTest, AHiddenWindowDrawsIntoTheScreenContextWithoutADraw)
{
    WindowRef window = Open({100, 100, 300, 300});
    UWindow::SetVisibility(window, windowVisibility_Hidden);
    // No draw is started here: the caller gets the screen context to draw into, and the EndDraw
    // that follows has nothing to end.
    EXPECT_EQ(UWindow::BeginDraw(window, {0, 0, 10, 10}), UGraphics::GetScreenGraphics());
    EXPECT_FALSE(UWindow::IsDrawing(window));
    UWindow::EndDraw(window);
    UWindow::SetVisibility(window, windowVisibility_ShowOnTop);
    // The right edge, 5, is left of the left edge, 10, so the width is -5 and no draw starts
    // although the window is visible.
    EXPECT_EQ(UWindow::BeginDraw(window, {10, 10, 5, 20}), UGraphics::GetScreenGraphics())
        << "an inverted area";
}

TEST_F(WindowTest, SizeLimitsRaiseSmallMinimaAndLowerLargeMaximaOnly)
{
    struct Case
    {
        int32_t given[4]; // minimum width, minimum height, maximum width, maximum height
        int16_t stored[4];
    };
    // Minima are raised to at least 16 and maxima lowered to at most 30000, then each is held
    // within int16_t: a minimum of 70000 becomes 32767 and a maximum of -70000 becomes -32768. A
    // minimum of 31000 stays, and the pair is not reconciled: minimum 16 with maximum 10 is stored
    // as given.
    const Case cases[] = {
        {{5, 5, 40000, 40000}, {16, 16, 30000, 30000}},
        {{16, 20, 10, 12}, {16, 20, 10, 12}},
        {{31000, 200, 500, 29999}, {31000, 200, 500, 29999}},
        {{-70000, 0, -70000, 30001}, {16, 16, INT16_MIN, 30000}},
        {{70000, 100, 100, 100}, {INT16_MAX, 100, 100, 100}},
    };
    WindowRef window = Open({100, 100, 300, 300}, windowKind_Document, windowFlag_Resizable);
    for (const Case& test : cases) {
        UWindow::SetSizeLimits(window, test.given[0], test.given[1], test.given[2], test.given[3]);
        int16_t stored[4];
        UWindow::GetSizeLimits(window, stored[0], stored[1], stored[2], stored[3]);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(stored[i], test.stored[i]) << "limit " << i << " given " << test.given[i];
    }
}

TEST_F(WindowTest, AResizableWindowCannotBeDraggedSmallerThanItsMinimum)
{
    WindowRef window = Open({100, 100, 400, 300}, windowKind_Document, windowFlag_Resizable);
    UWindow::SetSizeLimits(window, 150, 120, 1000, 1000);
    platform::ScreenRect outer = window->native->OuterBounds();
    // Right and bottom are exclusive, so one less is the last pixel of the border's corner, where
    // the resize is grabbed.
    Screen().InjectPointerMove(outer.right - 1, outer.bottom - 1);
    Screen().InjectButton(outer.right - 1, outer.bottom - 1, 0xA0, true);
    Screen().InjectPointerMove(0, 0);
    Screen().InjectButton(0, 0, 0xA0, false);
    RunUntilIdle();
    Rect bounds = UWindow::GetBounds(window);
    EXPECT_EQ(bounds.left, 100);
    EXPECT_EQ(bounds.top, 100);
    EXPECT_EQ(bounds.right - bounds.left, 150);
    EXPECT_EQ(bounds.bottom - bounds.top, 120);
    EXPECT_EQ(log.Count(msg_BoundsChanged), 1u) << "the whole drag is one bounds notice";
}

TEST_F(WindowTest, PointerMovesSendLeaveToTheWindowLeftBeforeEnterToTheWindowEntered)
{
    WindowRef first = Open({50, 50, 250, 250});
    WindowRef second = Open({300, 50, 500, 250});
    Screen().InjectPointerMove(100, 100);
    Screen().InjectPointerMove(110, 100);
    Screen().InjectPointerMove(350, 120);
    Screen().InjectPointerMove(700, 600);
    RunUntilIdle();
    std::vector<std::pair<uint32_t, void*>> seen;
    for (const auto& entry : log.entries)
        seen.push_back({entry.type, entry.object});
    // The move that enters a window gives only an enter, not a move as well. Crossing from 110,
    // 100 to 350, 120 gives the leave and then the enter, and 700, 600 lies over neither window.
    std::vector<std::pair<uint32_t, void*>> expected{{msg_MouseEnter, first},
                                                     {msg_MouseMove, first},
                                                     {msg_MouseLeave, first},
                                                     {msg_MouseEnter, second},
                                                     {msg_MouseLeave, second}};
    EXPECT_EQ(seen, expected);
    auto move = log.entries[1].As<MouseEvent>();
    // Frame point 110, 100 less the content's corner at 50, 50 gives 60, 50.
    EXPECT_EQ(move.h, 60) << "positions are the window's client coordinates";
    EXPECT_EQ(move.v, 50);
}

TEST_F(WindowTest, TheCloseBoxOnlyTellsTheOwnerAndTheFrameCloseAsksToQuit)
{
    WindowRef window = Open({100, 100, 300, 300});
    MessageLog application;
    UApplication::SetDefaultHandler(MessageLog::Proc, &application);
    platform::ScreenRect outer = window->native->OuterBounds();
    platform::ScreenRect box = window->native->Layout().CloseBoxRect(outer);
    // The box's rectangle comes from the outer bounds, so its middle is already in frame
    // coordinates.
    Click((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    EXPECT_EQ(log.Count(msg_CloseBox), 1u);
    EXPECT_TRUE(UWindow::IsVisible(window)) << "the owner decides";
    EXPECT_TRUE(application.entries.empty());
    // Closing the frame goes to the default handler and adds no close box message to the window's
    // log.
    Screen().InjectFrameClose();
    RunUntilIdle();
    EXPECT_EQ(application.Types(), std::vector<uint32_t>{msg_QuitRequest});
    EXPECT_EQ(log.Count(msg_CloseBox), 1u);
}

TEST_F(WindowTest, AShortcutReachesItsHandlerAsACommandAndNeverTheWindow)
{
    Open({100, 100, 300, 300});
    MessageLog commands;
    const ShortcutEntry table[] = {{77, 'q', modifier_Control}};
    UKeyboard::SetShortcuts(table, 1, MessageLog::Proc, &commands);
    Screen().InjectKey('q', true, modifier_Control);
    Screen().InjectKey('q', false, modifier_Control);
    Screen().InjectKey('w', true);
    RunUntilIdle();
    // The handler's context is a local, so the shortcuts are removed before the assertion below,
    // which can leave the test early.
    UKeyboard::SetShortcuts(nullptr, 0, nullptr, nullptr);
    ASSERT_EQ(commands.Types(), std::vector<uint32_t>{msg_Command});
    auto command = commands.entries[0].As<CommandRecord>();
    EXPECT_EQ(command.command, 77u);
    EXPECT_EQ(command.key.character, 'q');
    // The key up is the release of q, which still reaches the window although its press became a
    // command; the key down is w.
    EXPECT_EQ(log.Types(), (std::vector<uint32_t>{msg_KeyUp, msg_KeyDown}));
    EXPECT_EQ(log.entries[1].As<KeyEvent>().character, 'w');
}

TEST_F(WindowTest, ZoomFillsTheFrameAndGoesBack)
{
    WindowRef window = Open({100, 100, 300, 300}, windowKind_Document, windowFlag_Resizable);
    Rect frame = UWindow::GetFrameClientArea();
    UWindow::Zoom(window);
    Rect zoomed = UWindow::GetBounds(window);
    EXPECT_TRUE(UWindow::IsZoomed(window));
    // Zooming fits the window with its borders into the frame's client area, so the outer bounds
    // are compared, not the content's.
    EXPECT_EQ(window->native->OuterBounds(), UWindow::ToScreenRect(frame));
    UWindow::Zoom(window);
    EXPECT_EQ(UWindow::GetBounds(window), (Rect{100, 100, 300, 300}));
    EXPECT_FALSE(UWindow::IsZoomed(window));
    EXPECT_NE(zoomed, (Rect{100, 100, 300, 300}));
    WindowRef fixed = Open({10, 10, 50, 50});
    UWindow::Zoom(fixed);
    EXPECT_EQ(UWindow::GetBounds(fixed), (Rect{10, 10, 50, 50})) << "only resizable windows zoom";
}

TEST_F(WindowTest, MissingWindowsRaiseOrAreIgnoredAsEachOperationSays)
{
    // Calls that must return a rectangle or a context throw for a null window; taking an update
    // area reports none, and disposing, ending and aborting do nothing.
    EXPECT_THROW(UWindow::GetBounds(nullptr), SError);
    EXPECT_THROW(UWindow::BeginDraw(nullptr, {0, 0, 1, 1}), SError);
    Rect area;
    EXPECT_FALSE(UWindow::TakeUpdateRect(nullptr, area));
    UWindow::DisposeWindow(nullptr);
    UWindow::EndDraw(nullptr);
    UWindow::AbortDraw(nullptr);
}

class PlacementTest : public HeadlessDesktop
{
protected:
    PlacementTest() : HeadlessDesktop(800, 600) {}
};

TEST_F(PlacementTest, PlacementsPutTheContentWhereTheyName)
{
    struct Case
    {
        int placement;
        Rect expected;
    };
    WindowRef window = UWindow::NewWindow({0, 0, 200, 300}, windowKind_Dialog, 0, 0);
    int32_t top = window->native->Margins().top;
    // Worked out for 200 by 300 content in an 800 by 600 frame: centred gives left (800 - 200) / 2
    // = 300 and top (600 - 300) / 2 = 150, and one third down gives top 300 / 3 = 100. Corners
    // keep a gap of 10, so right is 800 - 10 - 200 = 590. The top corners also add the top margin
    // to leave room for the caption. Placement 1 keeps the position.
    const Case cases[] = {
        {Placement::Centred, {300, 150, 500, 450}},
        {Placement::CentredHorizontally, {300, 0, 500, 300}},
        {Placement::CentredVertically, {0, 150, 200, 450}},
        {Placement::CentredOneThirdDown, {300, 100, 500, 400}},
        {Placement::TopLeft, {10, 10 + top, 210, 310 + top}},
        {Placement::TopRight, {590, 10 + top, 790, 310 + top}},
        {Placement::BottomLeft, {10, 290, 210, 590}},
        {Placement::BottomRight, {590, 290, 790, 590}},
        {1, {0, 0, 200, 300}},
    };
    for (const Case& test : cases) {
        Rect placed;
        // Computes the place without moving the window, so each case starts from 0, 0: centring
        // horizontally keeps top 0 although the case before it gave 150.
        bool changed = UWindow::PositionWindow(window, test.placement, placed);
        EXPECT_EQ(placed, test.expected) << "placement " << test.placement;
        EXPECT_EQ(changed, !(test.expected == Rect{0, 0, 200, 300}));
    }
    // This fixture keeps no list of windows, so the test disposes its own.
    UWindow::DisposeWindow(window);
}

} // namespace
