/*
 * Drives a real window on a headless desktop with injected pointer and keyboard input, and checks
 * the hits it reports and the pixels it draws. A click becomes a native event, then a message for
 * the button, then one for the window, and at last a hit that RecordingApplication stores. Tests
 * either run everything until idle or dispatch step by step to look between the stages. Drawing is
 * checked by composing the frame and reading single pixels.
 */
#include "tests/window/HeadlessDesktop.h"

#include "framework/data/SError.h"
#include "framework/graphics/UGraphics.h"
#include "framework/views/CButtonView.h"
#include "framework/views/CContainerView.h"
#include "framework/views/CWindow.h"
#include "framework/window/ApplicationHitProc.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Stands where the application receives the hits that windows post.
class RecordingApplication
{
public:
    // The receiver keeps a pointer to this object, so it must stay where it is until the
    // destructor unregisters it.
    RecordingApplication() { SetApplicationHitReceiver(Receive, this); }
    ~RecordingApplication() { SetApplicationHitReceiver(nullptr, nullptr); }

    // Filled in step with hits: the same index in both describes one hit.
    std::vector<CWindow*> windows;
    std::vector<HitRecord> hits;

private:
    static void Receive(void* context, void* window, uint32_t, const void* data, uint32_t size)
    {
        auto* self = static_cast<RecordingApplication*>(context);
        HitRecord hit{};
        // The copy is limited to the smaller of the two sizes, and the record starts zeroed, so
        // short data leaves the remaining fields at zero.
        std::memcpy(&hit, data, std::min<size_t>(size, sizeof hit));
        self->windows.push_back(static_cast<CWindow*>(window));
        self->hits.push_back(hit);
    }
};

// A view that paints its bounds in one colour.
class PaintView : public CView
{
public:
    PaintView(CViewHandler* handler, const Rect& bounds, const Colour& colour)
        : CView(handler, bounds), m_colour(colour)
    {
    }
    void Draw(GraphicsContext* context, const Rect&, int16_t) override
    {
        UGraphics::SetColour(context, m_colour);
        UGraphics::FillRectangle(context, Bounds());
    }

private:
    Colour m_colour;
};

// A view whose drawing fails after painting well beyond its bounds.
class FailingView : public CView
{
public:
    using CView::CView;
    void Draw(GraphicsContext* context, const Rect&, int16_t) override
    {
        UGraphics::SetColour(context, Colours::Blue);
        // The fill covers far more than the view, so blue outside its bounds would show that
        // clipping had failed. The error comes after it, so the painted part can still be checked.
        UGraphics::FillRectangle(context, {-1000, -1000, 1000, 1000});
        ThrowError(ErrorClass::Program, ErrorId::NotImplemented);
    }
};

// A document window at (100, 100) with a 200 x 150 root holding one button.
class CWindowTest : public HeadlessDesktop
{
protected:
    CWindowTest()
    {
        window = std::make_unique<CWindow>(Rect{100, 100, 300, 250}, windowKind_Document);
        root = new CContainerView(window.get(), {0, 0, 200, 150});
        root->SetVisible(true);
        button = new CButtonView(root, {10, 10, 100, 30});
        button->reference = 2;
        button->identifier = 300;
        button->SetFocusable(true);
        button->SetVisible(true);
        // The views are in place and visible before the window is shown. Running until idle then
        // uses up the events this causes, so a test starts with a quiet queue.
        UWindow::SetVisibility(window->NativeWindow(), windowVisibility_ShowOnTop);
        RunUntilIdle();
    }
    ~CWindowTest() override
    {
        // Deleting the window here, not with the other members, lets the loop run once more while
        // application still exists to receive anything left over.
        window.reset();
        RunUntilIdle();
    }

    void InjectClick(int32_t x, int32_t y)
    {
        // Converts x and y in place from window content to frame coordinates, which the injection
        // calls take.
        ContentToFrame(window->NativeWindow(), x, y);
        Screen().InjectPointerMove(x, y);
        Screen().InjectButton(x, y, 0xA0, true);
        // Press and release are only injected; the caller must run the loop before anything
        // reacts.
        Screen().InjectButton(x, y, 0xA0, false);
    }

    uint32_t FramePixel(int32_t x, int32_t y)
    {
        ContentToFrame(window->NativeWindow(), x, y);
        // Composes at the moment of the call, so the pixel shows the current drawing. Tests
        // compare it as 0xRRGGBB, with red as 0xFF0000.
        const platform::Surface& frame = UWindow::TheWindowManager().ComposeNow();
        return frame.Row(y)[x];
    }

    RecordingApplication application;
    std::unique_ptr<CWindow> window;
    CContainerView* root;
    CButtonView* button;
};

TEST_F(CWindowTest, AHitReachesTheApplicationOnlyAfterTwoTripsThroughTheQueue)
{
    InjectClick(50, 20);
    // This handles the native events alone and leaves the resulting framework messages queued, so
    // the two trips can be stepped through one at a time.
    while (platform::EventWait::The().DispatchPending()) {
    }
    EXPECT_TRUE(application.hits.empty()) << "the button's own handling comes first";
    ASSERT_TRUE(UApplication::DispatchNextMessage());
    EXPECT_TRUE(application.hits.empty()) << "the window's own trip";
    ASSERT_TRUE(UApplication::DispatchNextMessage());
    ASSERT_EQ(application.hits.size(), 1u);
    EXPECT_EQ(application.windows[0], window.get());
    const HitRecord& hit = application.hits[0];
    EXPECT_EQ(hit.view, button);
    EXPECT_EQ(hit.reference, 2u);
    EXPECT_EQ(hit.identifier, 300u);
    EXPECT_EQ(hit.type, hit_Activated);
}

TEST_F(CWindowTest, TheCloseBoxReachesTheApplicationAsTheWindowsOwnHit)
{
    platform::ScreenRect outer{};
    for (auto* managed : UWindow::TheWindowManager().WindowsFrontToBack())
        outer = managed->OuterBounds();
    platform::ScreenRect box =
        UWindow::TheWindowManager().WindowsFrontToBack()[0]->Layout().CloseBoxRect(outer);
    // The middle of the box is already a screen position, so it needs no ContentToFrame step.
    Click((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    ASSERT_EQ(application.hits.size(), 1u);
    const HitRecord& hit = application.hits[0];
    // No view is involved, so the hit carries the window's id as both reference and identifier in
    // place of a button's numbers.
    EXPECT_EQ(hit.view, nullptr);
    EXPECT_EQ(hit.reference, hitId_Window);
    EXPECT_EQ(hit.identifier, hitId_Window);
    EXPECT_EQ(hit.type, hit_CloseBox);
    EXPECT_EQ(hit.part, 1u);
}

TEST_F(CWindowTest, AWaitingWindowQueuesItsHitsInsteadOfSendingThem)
{
    // With no hit waiting, the result is 0.
    EXPECT_EQ(window->TakeHitReference(), 0u);
    // The click has to be pending before WaitForHit is called, as nothing could inject it during
    // the call.
    InjectClick(50, 20);
    window->WaitForHit();
    EXPECT_TRUE(window->IsModal());
    RunUntilIdle();
    EXPECT_TRUE(application.hits.empty());
    EXPECT_EQ(window->TakeHitReference(), 2u);
    // Taking the reference removes the whole hit, so the identifier is 0 here and not the button's
    // 300.
    EXPECT_EQ(window->TakeHitIdentifier(), 0u);
}

TEST_F(CWindowTest, AWindowDeletedWithHitsInFlightNeverReportsThem)
{
    InjectClick(50, 20);
    // Turns the click into queued messages first, so the window is deleted while its hit is on the
    // way.
    while (platform::EventWait::The().DispatchPending()) {
    }
    window.reset();
    RunUntilIdle();
    UApplication::DispatchNextMessage();
    EXPECT_TRUE(application.hits.empty());
}

TEST_F(CWindowTest, HidingTheWindowPutsItsViewsInState1)
{
    // The state of the window reaches the whole tree: hiding it changes the root and the button
    // inside it, and showing it on top gives the root its focused state back.
    EXPECT_EQ(root->State(), viewState_Focused);
    UWindow::SetVisibility(window->NativeWindow(), windowVisibility_Hidden);
    EXPECT_EQ(root->State(), viewState_Hidden);
    EXPECT_EQ(button->State(), viewState_Hidden);
    UWindow::SetVisibility(window->NativeWindow(), windowVisibility_ShowOnTop);
    EXPECT_EQ(root->State(), viewState_Focused);
}

TEST_F(CWindowTest, UpdatesDrawTheTreeWithEachContainersOrigin)
{
    // Origins add up: inner starts at (50, 60) and paint at (10, 10) within it, so red covers x 60
    // to 69 and y 70 to 79. The three probes are one point inside, one just before the top left
    // corner, and one on the right and bottom edges, which are not painted.
    auto* inner = new CContainerView(root, {50, 60, 150, 140});
    inner->SetVisible(true);
    auto* paint = new PaintView(inner, {10, 10, 20, 20}, Colours::Red);
    paint->SetVisible(true);
    RunUntilIdle();
    EXPECT_EQ(FramePixel(65, 75), 0xFF0000u);
    EXPECT_NE(FramePixel(59, 69), 0xFF0000u);
    EXPECT_NE(FramePixel(70, 80), 0xFF0000u);
}

TEST_F(CWindowTest, EachChildDrawsInsideItsBoundsAndOneFailingKeepsNoOtherFromDrawing)
{
    // The blue view ends at x 140 and the red one starts at 150, so the probe at 145 falls in the
    // gap between them.
    auto* failing = new FailingView(root, {120, 10, 140, 30});
    failing->SetVisible(true);
    auto* paint = new PaintView(root, {150, 10, 170, 30}, Colours::Red);
    paint->SetVisible(true);
    RunUntilIdle();
    EXPECT_EQ(FramePixel(130, 20), 0x0000FFu);
    EXPECT_NE(FramePixel(145, 20), 0x0000FFu) << "the clip holds the child to its bounds";
    EXPECT_EQ(FramePixel(160, 20), 0xFF0000u);
}

TEST_F(CWindowTest, ResizingTheWindowResizesTheRoot)
{
    // The root stays at its own origin and takes the window's size: 400 - 100 by 300 - 100 is 300
    // x 200.
    window->SetBounds({100, 100, 400, 300});
    EXPECT_EQ(root->Bounds(), (Rect{0, 0, 300, 200}));
    // A move adds the offset to both corners, so the size, and with it the root, stays as it was.
    window->MoveBy({10, 5});
    EXPECT_EQ(UWindow::GetBounds(window->NativeWindow()), (Rect{110, 105, 410, 305}));
    EXPECT_EQ(root->Bounds(), (Rect{0, 0, 300, 200}));
}

TEST_F(CWindowTest, TabAndShiftTabFromTheKeyboardMoveTheFocus)
{
    auto* second = new CButtonView(root, {10, 40, 100, 60});
    second->SetFocusable(true);
    second->SetVisible(true);
    // The first Tab focuses the button the fixture made, and the next one goes on to the button
    // created after it.
    Screen().InjectKey(0xFF09, true);
    Screen().InjectKey(0xFF09, false);
    RunUntilIdle();
    EXPECT_EQ(root->FocusView(), button);
    // No release follows this press, yet the focus has to move: it is the press that counts.
    Screen().InjectKey(0xFF09, true);
    RunUntilIdle();
    EXPECT_EQ(root->FocusView(), second);
    Screen().InjectKey(0xFF09, true, modifier_Shift);
    RunUntilIdle();
    EXPECT_EQ(root->FocusView(), button);
}

TEST_F(CWindowTest, ReturnFromTheKeyboardFlashesTheDefaultButtonAndThenHits)
{
    // Return goes to the button named here, which does not need the focus.
    root->defaultButton = button;
    Screen().InjectKey(0xFF0D, true);
    Screen().InjectKey(0xFF0D, false);
    RunUntilIdle();
    // Once the loop is idle the flash is still on and no hit has been sent, so the hit waits for
    // the flash to end.
    EXPECT_TRUE(button->IsFlashing());
    EXPECT_TRUE(application.hits.empty());
    // Time has to pass for the flash to end, which running until idle does not provide.
    RunFor(250);
    ASSERT_EQ(application.hits.size(), 1u);
    EXPECT_EQ(application.hits[0].view, button);
}

} // namespace
