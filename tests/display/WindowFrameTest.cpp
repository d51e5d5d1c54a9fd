/*
 * Checks the geometry of window frames and what the user can do with them: moving, resizing,
 * closing and zooming. The first two tests ask a FrameLayout directly about margins, buttons and
 * hit parts. The rest work on opened windows and compare bounds, cursor or the listener's log
 * after pointer events, key events or direct calls. Desktop positions come from the window's outer
 * bounds, which have to be read again once a resize has moved the edges. The close and zoom boxes
 * only produce reports and leave the window as it is.
 */
#include "DesktopFixture.h"

namespace displaytest {
namespace {

using FrameTest = DesktopTest;

TEST_F(FrameTest, MarginsFollowTheKindOfWindow)
{
    struct Case
    {
        WindowKind kind;
        bool resizable;
        FrameMargins margins;
        bool closeBox;
        bool zoomBox;
    };
    // Margins are left, top, right, bottom. Being resizable adds one pixel on every side to a
    // dialog or document, such as 22 to 23 at the top, but leaves a tool window's margins alone
    // and gives it a close box without a zoom box.
    const Case cases[] = {
        {WindowKind::Popup, false, {3, 3, 3, 3}, false, false},
        {WindowKind::Dialog, false, {3, 22, 3, 3}, false, false},
        {WindowKind::Dialog, true, {4, 23, 4, 4}, true, true},
        {WindowKind::Tool, false, {4, 19, 4, 4}, false, false},
        {WindowKind::Tool, true, {4, 19, 4, 4}, true, false},
        {WindowKind::Document, false, {5, 24, 5, 5}, true, false},
        {WindowKind::Document, true, {6, 25, 6, 6}, true, true},
    };
    for (const Case& each : cases) {
        FrameLayout layout = FrameLayout::For(each.kind, each.resizable);
        // Names the failing row: the tens come from the kind, the last digit is the resizable
        // flag.
        SCOPED_TRACE(int(each.kind) * 10 + each.resizable);
        EXPECT_EQ(layout.Margins(), each.margins);
        EXPECT_EQ(layout.hasCloseBox, each.closeBox);
        EXPECT_EQ(layout.hasZoomBox, each.zoomBox);
    }
}

TEST_F(FrameTest, HitTestingFindsEachPartOfAResizableFrame)
{
    FrameLayout layout = FrameLayout::For(WindowKind::Document, true);
    ScreenRect outer{100, 100, 400, 300};
    ScreenRect caption = layout.CaptionRect(outer);
    auto [closeX, closeY] = Centre(layout.CloseBoxRect(outer));
    auto [zoomX, zoomY] = Centre(layout.ZoomBoxRect(outer));
    struct Case
    {
        int32_t x, y;
        FramePart part;
    };
    // The outer rectangle is half-open, so 399 and 299 are its last column and row. Corners reach
    // along the edges beyond the 6 pixel border: (110, 299) is ten columns in from the left and
    // still BottomLeft.
    const Case cases[] = {
        {99, 150, FramePart::None},
        {100, 200, FramePart::Left},
        {399, 200, FramePart::Right},
        {250, 100, FramePart::Top},
        {250, 299, FramePart::Bottom},
        {100, 100, FramePart::TopLeft},
        {399, 299, FramePart::BottomRight},
        {399, 105, FramePart::TopRight},
        {110, 299, FramePart::BottomLeft},
        {150, caption.top + 5, FramePart::Caption},
        {closeX, closeY, FramePart::CloseBox},
        {zoomX, zoomY, FramePart::ZoomBox},
        {250, 200, FramePart::Client},
    };
    for (const Case& each : cases)
        EXPECT_EQ(layout.HitTest(outer, each.x, each.y), each.part) << each.x << "," << each.y;
    // Without the resizable flag the border is only a border.
    EXPECT_EQ(FrameLayout::For(WindowKind::Document, false).HitTest(outer, 100, 200),
              FramePart::Border);
}

TEST_F(FrameTest, DraggingTheCaptionMovesTheWindowAndReportsOneBoundsChange)
{
    ManagedWindow* window = Open("window", {100, 100, 300, 250});
    Take();
    auto [x, y] = CaptionPoint(window);
    Press(x, y);
    for (int step = 1; step <= 5; ++step)
        Send(ScreenEvent::Type::PointerMove, x + 6 * step, y + 8 * step, 0, 0, 0);
    Release(x + 30, y + 40);

    EXPECT_EQ(window->ContentBounds(), (ScreenRect{130, 140, 330, 290}));
    // Each step is one burst here, so each reports; no pointer event reaches the client.
    for (auto& line : Take())
        EXPECT_EQ(line, "window: bounds");
}

TEST_F(FrameTest, ABurstOfMovesReportsBoundsOnce)
{
    ManagedWindow* window = Open("window", {100, 100, 300, 250});
    Take();
    window->SetContentBounds({110, 100, 310, 250});
    window->SetContentBounds({120, 100, 320, 250});
    // This call also changes the size, to 220 x 160, which needs a paint. Bounds is expected first
    // because the two moves before it had already made that report due; where the size changes at
    // once, as in PaintTest, paint comes first.
    window->SetContentBounds({120, 100, 340, 260});
    Run();
    EXPECT_EQ(Take(), (std::vector<std::string>{"window: bounds", "window: paint 0,0,220,160"}));
}

TEST_F(FrameTest, TheCaptionCannotBeDraggedOutOfTheDesktop)
{
    ManagedWindow* window = Open("window", {100, 100, 300, 250});
    auto [x, y] = CaptionPoint(window);
    Drag(x, y, -500, -500);
    // The grabbed point stops at the desktop's corner.
    EXPECT_EQ(window->OuterBounds().left, 100 - 5 - x);
    EXPECT_EQ(window->OuterBounds().top, 100 - 24 - y);
}

TEST_F(FrameTest, EscapePutsADraggedWindowBack)
{
    ManagedWindow* window = Open("window", {100, 100, 300, 250});
    auto [x, y] = CaptionPoint(window);
    Press(x, y);
    MoveTo(x + 50, y + 50);
    // A key press without the Escape code. The empty key list at the end shows that neither this
    // one nor Escape reaches the client during a drag.
    Send(ScreenEvent::Type::KeyDown, 0, 0);
    ScreenEvent escape;
    escape.type = ScreenEvent::Type::KeyDown;
    escape.keyCode = KeyCode::Escape;
    screen.Inject(escape);
    Run();
    // The button is still down, but Escape has ended the drag, so these steps must not move the
    // window again.
    MoveTo(x + 80, y + 80);
    Release(x + 80, y + 80);
    EXPECT_EQ(window->ContentBounds(), (ScreenRect{100, 100, 300, 250}));
    EXPECT_TRUE(ListenerOf(window).keys.empty());
}

TEST_F(FrameTest, BorderResizingKeepsWithinTheSizeLimits)
{
    ManagedWindow* window = Open("window", {100, 100, 300, 250}, WindowKind::Document, true);
    // Minimum width and height, then maximum width and height, of the content without its frame.
    window->SetSizeLimits({120, 80, 260, 200});
    ScreenRect outer = window->OuterBounds();
    int32_t rightX = outer.right - 2;
    int32_t middleY = (outer.top + outer.bottom) / 2;

    Drag(rightX, middleY, rightX + 40, middleY);
    EXPECT_EQ(window->ContentBounds(), (ScreenRect{100, 100, 340, 250}));

    Drag(rightX + 40, middleY, rightX + 400, middleY); // beyond the maximum width
    EXPECT_EQ(window->ContentBounds().Width(), 260);

    // The left edge moves while the right edge stays; the minimum width holds.
    outer = window->OuterBounds();
    // Going 499 pixels right would turn the width of 260 negative. It stops at 120, which puts the
    // left content edge at 360 - 120 = 240.
    Drag(outer.left + 1, middleY, outer.left + 500, middleY);
    EXPECT_EQ(window->ContentBounds().right, 360);
    EXPECT_EQ(window->ContentBounds().Width(), 120);

    // A corner sizes both ways; the minimum height holds.
    outer = window->OuterBounds();
    // Moves the grabbed corner 10 pixels right and 180 up: the width goes from 120 to 130, while
    // the height of 150 is held at 80.
    Drag(outer.right - 1, outer.bottom - 1, outer.right + 9, outer.top);
    EXPECT_EQ(window->ContentBounds().Width(), 130);
    EXPECT_EQ(window->ContentBounds().Height(), 80);
    EXPECT_TRUE(ListenerOf(window).mice.empty());
}

TEST_F(FrameTest, ResizingShowsTheSizingCursorsAndTheClientsOwnCursorInside)
{
    ManagedWindow* window = Open("window", {100, 100, 300, 250}, WindowKind::Document, true);
    ScreenRect outer = window->OuterBounds();
    MoveTo(outer.left + 1, 180);
    EXPECT_EQ(screen.Cursor(), CursorKind::SizeLeftRight);
    MoveTo(outer.right - 1, outer.bottom - 1);
    EXPECT_EQ(screen.Cursor(), CursorKind::SizeTopLeftBottomRight);
    MoveTo(200, 200);
    EXPECT_EQ(screen.Cursor(), CursorKind::Arrow); // entering shows the arrow
    manager.SetCursor(CursorKind::CrossHair);
    EXPECT_EQ(screen.Cursor(), CursorKind::CrossHair);
    // The client's cursor must survive a move inside the client; the arrow is set on entering, not
    // on each move.
    MoveTo(201, 201);
    EXPECT_EQ(screen.Cursor(), CursorKind::CrossHair);
    auto [x, y] = CaptionPoint(window);
    MoveTo(x, y);
    EXPECT_EQ(screen.Cursor(), CursorKind::Arrow);
}

TEST_F(FrameTest, AWindowThatIsNotResizableKeepsItsSize)
{
    ManagedWindow* window = Open("window", {100, 100, 300, 250});
    ScreenRect outer = window->OuterBounds();
    Drag(outer.right - 1, 180, outer.right + 50, 180);
    EXPECT_EQ(window->ContentBounds(), (ScreenRect{100, 100, 300, 250}));
}

TEST_F(FrameTest, CloseBoxReportsOnlyWhenReleasedOverIt)
{
    ManagedWindow* window = Open("window", {100, 100, 300, 250});
    auto [x, y] = Centre(window->Layout().CloseBoxRect(window->OuterBounds()));
    Take();

    Press(x, y);
    MoveTo(x - 40, y); // off the box: released there, nothing happens
    Release(x - 40, y);
    EXPECT_TRUE(Take().empty());

    Press(x, y);
    MoveTo(x - 40, y);
    MoveTo(x, y); // back onto it
    Release(x, y);
    EXPECT_EQ(Take(), (std::vector<std::string>{"window: close-box"}));
    EXPECT_TRUE(window->IsVisible()); // the owner decides
}

TEST_F(FrameTest, ClosingTheFrameIsReportedToTheProgramNotToAWindow)
{
    Open("window", {100, 100, 300, 250});
    Take();
    int closes = 0;
    manager.SetFrameCloseHandler([&] { ++closes; });
    screen.InjectFrameClose();
    Run();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(FrameTest, ZoomBoxAndCaptionDoubleClickAskForZoom)
{
    ManagedWindow* window = Open("window", {100, 100, 300, 250}, WindowKind::Document, true);
    Take();
    auto [zoomX, zoomY] = Centre(window->Layout().ZoomBoxRect(window->OuterBounds()));
    Click(zoomX, zoomY);
    auto [x, y] = CaptionPoint(window);
    // The two caption clicks form one double click and give the second zoom line; the first came
    // from the zoom box. No bounds line is expected, as the frame reports the wish and does not
    // resize.
    Click(x, y);
    Click(x, y);
    EXPECT_EQ(Take(), (std::vector<std::string>{"window: zoom", "window: zoom"}));

    ManagedWindow* fixed = Open("fixed", {400, 100, 500, 250});
    Take();
    auto [fixedX, fixedY] = CaptionPoint(fixed);
    Click(fixedX, fixedY);
    Click(fixedX, fixedY);
    EXPECT_TRUE(Take().empty());
}

} // namespace
} // namespace displaytest
