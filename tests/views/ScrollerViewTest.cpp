/*
 * Checks how a CScrollerView lays out its bars and view area, how far it scrolls, and how it
 * passes events, refreshes and drawing to its content. The scrolled distance moves the content's
 * rectangle the opposite way, and nearly all the expected numbers follow from that and from the
 * size of the view area. Keys and the pointer go through a focused root, and held buttons need the
 * timer to run between press and release. The content is a probe that writes what it receives into
 * a log shared with the test.
 */
#include "tests/views/FocusedRoot.h"

#include "framework/graphics/UControlLookScrollBarLayout.h"
#include "framework/views/CScrollerView.h"
#include "framework/views/ViewRects.h"
#include "tests/text/Canvas.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ScrollerLayout, ViewAreaAndBarsFollowTheOptionsFrameFocusAndMargin)
{
    // Bit 0x0001 brings the horizontal bar and 0x0002 the vertical one, each 16 thick. Insets add
    // up: in the second case 2 for the frame, 1 for being focusable and 2 of margin put the view
    // area's corner at (15, 25).
    struct Case
    {
        uint16_t options;
        bool focusable;
        uint16_t margin;
        Rect viewArea, verticalBar, horizontalBar;
    };
    // Bounds (10, 20, 210, 120) throughout.
    const Case cases[] = {
        {0x000A, false, 0, {12, 22, 193, 118}, {193, 21, 209, 119}, {}},
        {0x000B, true, 2, {15, 25, 190, 100}, {192, 22, 208, 103}, {12, 102, 193, 118}},
        {0x0011, false, 0, {11, 21, 209, 104}, {}, {10, 104, 210, 120}},
        {0x0028, true, 0, {12, 22, 208, 118}, {}, {}},
        {0x0000, true, 3, {14, 24, 206, 116}, {}, {}},
    };
    for (const Case& test : cases) {
        // Without a parent: the layout comes from the bounds, the options, the margin and the
        // focusable flag alone. SetFocusable has to lay the scroller out again, as it is called
        // after construction.
        CScrollerView scroller(nullptr, {10, 20, 210, 120}, test.options, test.margin);
        scroller.SetFocusable(test.focusable);
        SCOPED_TRACE(test.options);
        EXPECT_EQ(scroller.ViewArea(), test.viewArea);
        EXPECT_EQ(scroller.VerticalBar(), test.verticalBar);
        EXPECT_EQ(scroller.HorizontalBar(), test.horizontalBar);
    }
}

// A scroller with both bars at (10, 20, 210, 120) in a focused root, with a content view of a
// chosen size that logs what reaches it. Its view area is (12, 22, 193, 103): 181 x 81.
class ScrollerTest : public FocusedRoot
{
protected:
    static constexpr Rect bounds{10, 20, 210, 120};
    static constexpr Rect viewArea{12, 22, 193, 103};

    CScrollerView* Make(int32_t width, int32_t height, uint16_t options = 0x000B)
    {
        scroller = new CScrollerView(root.get(), bounds, options);
        content = new ProbeView(scroller, {0, 0, width, height}, "content", log);
        content->SetVisible(true);
        scroller->SetVisible(true);
        return scroller;
    }

    Point Values() { return {scroller->HorizontalValue(), scroller->VerticalValue()}; }

    CScrollerView* scroller = nullptr;
    ProbeView* content = nullptr;
    std::string log;
};

TEST_F(ScrollerTest, ScrollingClampsToTheMaximaAndMinusOneMeansTheEnd)
{
    Make(400, 300);
    EXPECT_EQ(viewArea, scroller->ViewArea());
    // Both maxima come to 219, the part of the content that does not fit in 181 by 81.
    EXPECT_EQ(scroller->HorizontalMaximum(), 400 - 181);
    EXPECT_EQ(scroller->VerticalMaximum(), 300 - 81);
    struct Case
    {
        int32_t h, v;
        Point expected;
    };
    const Case cases[] = {
        {30, 40, {30, 40}}, {-1, -1, {219, 219}}, {5000, 5000, {219, 219}},
        {0, 0, {0, 0}},     {219, 0, {219, 0}},   {-7, 12, {219, 12}},
    };
    for (const Case& test : cases) {
        // The cases run on from one another without a reset. 5000 is cut to the maximum of 219.
        scroller->ScrollTo(test.h, test.v);
        EXPECT_EQ(Values(), test.expected) << test.h << ", " << test.v;
        EXPECT_EQ(scroller->ContentRect().left, viewArea.left - test.expected.h);
        EXPECT_EQ(scroller->ContentRect().top, viewArea.top - test.expected.v);
    }
    // The last case left it at (219, 12) and -1 resolves to 219, so nothing moves and the result
    // is false.
    EXPECT_FALSE(scroller->ScrollTo(-1, 12)) << "already there";
}

TEST_F(ScrollerTest, ContentShorterThanTheViewAreaSitsAtTheTopAndEndDoesNothing)
{
    // Smaller than the view area both ways, so the maxima have to be 0 and not negative.
    Make(100, 50);
    root->KeyDown(Key(KeyCode::End));
    EXPECT_EQ(Values(), (Point{0, 0}));
    EXPECT_FALSE(scroller->ScrollTo(-1, -1));
    EXPECT_EQ(scroller->ContentRect(), (Rect{12, 22, 112, 72}));
}

TEST_F(ScrollerTest, ShrinkingContentScrolledToTheBottomScrollsBackToItsLastLine)
{
    Make(181, 300);
    scroller->ScrollTo(0, -1);
    EXPECT_EQ(scroller->VerticalValue(), 219);
    // Staying at 219 would show 100 empty lines under the content, so the value drops to 119. At a
    // height of 60 everything fits and it drops to 0.
    content->SetBounds({0, 0, 181, 200});
    EXPECT_EQ(scroller->VerticalValue(), 200 - 81);
    EXPECT_EQ(scroller->ContentRect().bottom, viewArea.bottom);
    content->SetBounds({0, 0, 181, 60});
    EXPECT_EQ(scroller->VerticalValue(), 0);
}

// A wider margin narrows the view area, so the content has further to scroll before its end.
TEST_F(ScrollerTest, AMarginChangeGivesNewMaximaAndTheEndFollowsThem)
{
    Make(400, 300);
    scroller->ScrollTo(0, 0);
    // The margin is taken from both sides, which leaves 161 by 61.
    scroller->SetMargin(10);
    const Rect area = scroller->ViewArea();
    scroller->ScrollTo(-1, -1);
    EXPECT_EQ(RectHeight(area), 81 - 20);
    EXPECT_EQ(scroller->VerticalMaximum(), 300 - 61);
    EXPECT_EQ(scroller->HorizontalMaximum(), 400 - 161);
    EXPECT_EQ(scroller->ContentRect().bottom, area.bottom);
    EXPECT_EQ(scroller->ContentRect().right, area.right);
}

TEST_F(ScrollerTest, HomeEndAndPageKeysScrollVerticallyAndOtherKeysReachTheContent)
{
    Make(400, 1000);
    scroller->SetFocusable(true);
    ASSERT_TRUE(root->SetFocusView(scroller));
    // Read after SetFocusable, which takes a pixel from each side and makes the page 79 and the
    // end 921.
    const int32_t page = scroller->ViewAreaHeight();
    const int32_t end = 1000 - page;
    struct Case
    {
        uint16_t key;
        int32_t expected;
    };
    // Each key starts from where the one before left off, and the repeated PageUp and the PageDown
    // after End show that the value stays within its range.
    const Case cases[] = {
        {KeyCode::PageDown, page}, {KeyCode::PageDown, 2 * page},
        {KeyCode::PageUp, page},   {KeyCode::PageUp, 0},
        {KeyCode::PageUp, 0},      {KeyCode::End, end},
        {KeyCode::PageDown, end},  {KeyCode::Home, 0},
    };
    for (const Case& test : cases) {
        root->KeyDown(Key(test.key));
        root->KeyUp(Key(test.key));
        EXPECT_EQ(scroller->VerticalValue(), test.expected) << test.key;
    }
    // The scroller keeps the scrolling keys to itself; the letter below is passed on, both its
    // press and its release.
    EXPECT_EQ(log.find("content:key"), std::string::npos);
    root->KeyDown(Key(KeyCode::LetterA, 'a'));
    root->KeyUp(Key(KeyCode::LetterA, 'a'));
    EXPECT_NE(log.find("content:key content:keyup"), std::string::npos) << log;
}

TEST_F(ScrollerTest, DisablingRedrawsTheScrollableBarsAndTheFocusFrameRedrawsEverything)
{
    Make(400, 1000);
    top.refreshed.clear();
    scroller->SetEnabled(false);
    EXPECT_EQ(top.refreshed,
              (std::vector<Rect>{scroller->VerticalBar(), scroller->HorizontalBar()}));
    scroller->SetEnabled(true);

    scroller->SetFocusable(true);
    // The room for the focus frame is taken as soon as the scroller can have the focus, so the
    // content does not jump when the focus comes and goes.
    EXPECT_EQ(scroller->ViewArea(), (Rect{13, 23, 192, 102})) << "a pixel for the focus frame";
    top.refreshed.clear();
    ASSERT_TRUE(root->SetFocusView(scroller));
    EXPECT_EQ(top.refreshed, (std::vector<Rect>{bounds})) << "the focus frame appears";
    top.refreshed.clear();
    root->SetFocusView(nullptr);
    EXPECT_EQ(top.refreshed, (std::vector<Rect>{bounds})) << "and goes";
}

TEST_F(ScrollerTest, RevealingScrollsTheLeastAndATallRectangleShowsItsTop)
{
    Make(400, 1000);
    struct Case
    {
        Rect rect;
        uint32_t flags;
        Point expected;
    };
    // Each case starts scrolled to (10, 100); the visible rectangle is (10, 100, 191, 181).
    const Case cases[] = {
        {{20, 120, 30, 130}, reveal_OnlyWhenHidden, {10, 100}},
        {{20, 300, 30, 310}, reveal_OnlyWhenHidden, {10, 310 - 81}},
        {{20, 50, 30, 60}, 0, {10, 50}},
        {{300, 120, 310, 130}, 0, {310 - 181, 100}},
        {{20, 400, 30, 600}, 0, {10, 400}},
        {{0, 0, 5, 5}, 0, {0, 0}},
    };
    for (const Case& test : cases) {
        scroller->ScrollTo(10, 100);
        // Moves no further than needed: a bottom at 310 needs 310 - 81 = 229, a right edge at 310
        // needs 310 - 181 = 129. The rectangle from 400 to 600 is taller than the view area, so
        // its top is shown.
        scroller->RevealViewRect(test.rect, test.flags);
        EXPECT_EQ(Values(), test.expected) << test.rect.top;
    }
}

TEST_F(ScrollerTest, ContentGetsTranslatedEventsOriginAndClippedRefreshes)
{
    Make(400, 300);
    scroller->ScrollTo(30, 40);
    top.refreshed.clear();
    // The content sees the point less the view area's corner plus the scrolling: 20 - 12 + 30 = 38
    // and 30 - 22 + 40 = 48.
    Click(20, 30);
    EXPECT_NE(log.find("content:down@38,48"), std::string::npos) << log;
    EXPECT_NE(log.find("content:up@38,48"), std::string::npos) << log;

    int32_t h = 0, v = 0;
    content->GetOriginInWindow(h, v);
    EXPECT_EQ(h, 100 + 12 - 30);
    EXPECT_EQ(v, 200 + 22 - 40);

    // Moved by -18 both ways this is (-18, -18, 382, 32), of which only the part inside the view
    // area is passed up.
    content->Refresh({0, 0, 400, 50});
    ASSERT_EQ(top.refreshed.size(), 1u);
    EXPECT_EQ(top.refreshed[0], (Rect{12, 22, 193, 32})) << "moved and cut to the view area";

    Rect visible;
    scroller->GetViewBounds(content, visible);
    // In the content's own coordinates: the scrolled values, plus 181 across and 81 down.
    EXPECT_EQ(visible, (Rect{30, 40, 211, 121}));
}

TEST_F(ScrollerTest, AnArrowScrolls16AtOnceThen32EveryTickWhileHeld)
{
    Make(400, 5000);
    const Rect bar = scroller->VerticalBar();
    const Point downArrow{bar.left + 8, bar.bottom - 4};
    Press(downArrow.h, downArrow.v);
    EXPECT_EQ(scroller->VerticalValue(), CScrollerView::arrowStep);
    RunFor(180);
    int32_t held = scroller->VerticalValue();
    // Seven ticks would give 16 + 7 * 32 = 240; only two are asked for, so a slow run still
    // passes.
    EXPECT_GE(held, 16 + 2 * 32) << "about 7 ticks of 25 ms";
    // The first step of 16 is taken off, since only the ticks move by 32.
    EXPECT_EQ((held - 16) % 32, 0);
    Release(downArrow.h, downArrow.v);
    RunFor(60);
    EXPECT_EQ(scroller->VerticalValue(), held) << "the timer stops on release";

    const Point upArrow{bar.left + 8, bar.top + 4};
    Click(upArrow.h, upArrow.v);
    EXPECT_EQ(scroller->VerticalValue(), held - 16);
}

TEST_F(ScrollerTest, ATrackClickScrollsOnePageOnReleaseOrAPageEvery100MillisecondsWhileHeld)
{
    Make(400, 5000);
    const Rect bar = scroller->VerticalBar();
    // Far enough up to miss the arrow, and below the thumb, which is at the top while the value is
    // 0.
    const Point track{bar.left + 8, bar.bottom - 24};
    Press(track.h, track.v);
    EXPECT_EQ(scroller->VerticalValue(), 0) << "no page at once";
    Release(track.h, track.v);
    EXPECT_EQ(scroller->VerticalValue(), 81);

    // Puts the thumb back at the top so that the same point is below it again.
    scroller->ScrollTo(0, 0);
    Press(track.h, track.v);
    RunFor(250);
    int32_t held = scroller->VerticalValue();
    // Two pages fit in 250 ms. Once a page has gone by timer, the release must not add the one it
    // gives after a short click.
    EXPECT_GE(held, 2 * 81);
    EXPECT_EQ(held % 81, 0);
    Release(track.h, track.v);
    EXPECT_EQ(scroller->VerticalValue(), held) << "no extra page on release";
}

TEST_F(ScrollerTest, HeldButtonsRepeatOnlyWhileThePointerIsInside)
{
    Make(400, 5000);
    const Rect bar = scroller->VerticalBar();
    Press(bar.left + 8, bar.bottom - 4);
    // Well outside the scroller. The button is still held, but the ticks do nothing and only the
    // 16 from the press remain.
    root->MouseMove(MouseAt(400, 300, 0));
    RunFor(100);
    EXPECT_EQ(scroller->VerticalValue(), 16);
    root->MouseUp(MouseAt(400, 300));
}

TEST_F(ScrollerTest, DraggingTheThumbScrollsToWhereItIsDropped)
{
    Make(181, 5000);
    const Rect bar = scroller->VerticalBar();
    // Has to match the scroller's own state, or the thumb rectangle worked out from it would not
    // be where the press must land.
    ScrollState state{0, uint32_t(scroller->VerticalMaximum()), 81, 5000};
    Rect thumb = UGraphics::ScrollBarPartRect(bar, state, scrollPart_Thumb);
    Press(thumb.left + 4, thumb.top + 4);
    root->MouseMove(MouseAt(thumb.left + 4, bar.bottom - 10, 0));
    // The content follows during the drag, so the value is checked before the release. Pulling
    // past either end of the track gives the maximum or 0.
    EXPECT_EQ(scroller->VerticalValue(), scroller->VerticalMaximum());
    root->MouseMove(MouseAt(thumb.left + 4, bar.top, 0));
    EXPECT_EQ(scroller->VerticalValue(), 0);
    Release(thumb.left + 4, bar.top);
}

// Content blue left of x = 200 and green from there on.
class HalvesView : public CView
{
public:
    using CView::CView;
    // Ignores the update rectangle and paints all of its bounds, so only the scroller's clipping
    // can keep it off the frame and the bars.
    void Draw(GraphicsContext* context, const Rect&, int16_t) override
    {
        const Rect& b = Bounds();
        UGraphics::SetColour(context, Colours::Blue);
        UGraphics::FillRectangle(context, {b.left, b.top, 200, b.bottom});
        UGraphics::SetColour(context, Colours::Green);
        UGraphics::FillRectangle(context, {200, b.top, b.right, b.bottom});
    }
};

TEST_F(ScrollerTest, ScrolledContentIsDrawnMovedAndOnlyInsideTheViewArea)
{
    scroller = new CScrollerView(root.get(), bounds, 0x000B);
    auto* halves = new HalvesView(scroller, {0, 0, 400, 300});
    halves->SetVisible(true);
    scroller->SetVisible(true);
    // Puts the colour change at 12 + 200 - 150 = 62, which is 50 in from the left of the view
    // area.
    scroller->ScrollTo(150, 40);
    Canvas canvas(220, 130);
    UGraphics::ClipToRect(canvas.context, bounds);
    scroller->Draw(canvas.context, bounds, 8);
    const uint32_t blue = DeviceColour(Colours::Blue), green = DeviceColour(Colours::Green);
    EXPECT_EQ(canvas.At(viewArea.left, viewArea.top), blue);
    EXPECT_EQ(canvas.At(viewArea.left + 49, viewArea.bottom - 1), blue);
    EXPECT_EQ(canvas.At(viewArea.left + 50, viewArea.top), green);
    EXPECT_EQ(canvas.At(viewArea.right - 1, viewArea.bottom - 1), green);
    for (int32_t x = bounds.left; x < bounds.right; ++x) {
        // The outermost lines of the scroller and the ones that touch the view area above and
        // below, where content that spilled over would show first.
        for (int32_t y : {bounds.top, viewArea.top - 1, viewArea.bottom, bounds.bottom - 1}) {
            uint32_t pixel = canvas.At(x, y);
            EXPECT_TRUE(pixel != blue && pixel != green) << x << ", " << y;
        }
    }
}

} // namespace
