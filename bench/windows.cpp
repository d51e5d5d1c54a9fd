// Window speed on a headless frame.
// Repaint400: a whole 400 x 400 window drawn again, from the paint request through msg_Update,
// the view's drawing into the window and the window manager's composition to the frame being
// presented, beside a memcpy of the same 640 000 bytes.
// PointerEvents: moves and clicks injected at the screen, through the window manager, the
// window procedure and the window to the view's handlers, beside the same number of empty
// native events through the event wait. Both report "times_baseline".

#include "bench/support/MeasureAgainst.h"
#include "framework/graphics/UGraphics.h"
#include "framework/graphics/UGraphicsImage.h"
#include "framework/views/CView.h"
#include "framework/views/CWindow.h"
#include "framework/window/UApplication.h"
#include "framework/window/UWindow.h"
#include "platform/display/ScreenHeadless.h"
#include "platform/events/EventWait.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int32_t side = 400;
constexpr Rect windowBounds = {40, 40, 40 + side, 40 + side};

// Runs native events and framework messages until neither has anything left.
void RunUntilIdle()
{
    for (;;) {
        bool busy = platform::EventWait::The().DispatchPending();
        while (UApplication::DispatchNextMessage())
            busy = true;
        if (!busy)
            return;
    }
}

// A view that shows a 400 x 400 picture, as the whiteboard shows its board.
class PictureView : public CView
{
public:
    static constexpr bool paintsEveryPixel = true;

    PictureView(CViewHandler* handler, const Rect& bounds)
        : CView(handler, bounds), m_picture(UGraphics::NewImage(side, side))
    {
        for (int32_t band = 0; band < side; band += 20) {
            UGraphics::SetColour(m_picture, ColourFromDevice(uint32_t(band * 0x10203) & 0xFFFFFF));
            UGraphics::FillRectangle(m_picture, {0, band, side, band + 20});
        }
    }
    ~PictureView() override { UGraphics::DisposeImage(m_picture); }

    void Draw(GraphicsContext* context, const Rect& update, int16_t) override
    {
        UGraphics::CopyBits(context, {update.left, update.top}, m_picture,
                            {update.left - Bounds().left, update.top - Bounds().top},
                            update.right - update.left, update.bottom - update.top);
    }

private:
    GraphicsContext* m_picture;
};

// A view that counts the pointer events it is given.
class CountingView : public CView
{
public:
    static constexpr bool paintsEveryPixel = false;

    using CView::CView;
    void MouseMove(const MouseEvent&) override { ++moves; }
    void MouseDown(const MouseEvent&) override { ++presses; }

    uint64_t moves = 0;
    uint64_t presses = 0;
};

// The queue, the drawing module and a headless frame showing one document window whose root
// is a View.
template <typename View> struct Desktop
{
    Desktop()
    {
        UApplication::CreateQueue();
        UGraphics::InitGraphics();
        auto owned = std::make_unique<platform::ScreenHeadless>();
        screen = owned.get();
        UWindow::InitWindowsOn(std::move(owned));
        window = std::make_unique<CWindow>(windowBounds, windowKind_Document);
        view = new View(window.get(), {0, 0, side, side});
        view->SetVisible(true);
        UWindow::SetContentOpaque(window->NativeWindow(), View::paintsEveryPixel);
        UWindow::SetVisibility(window->NativeWindow(), windowVisibility_ShowOnTop);
        RunUntilIdle();
        screen->TakePresentedAreas();
    }
    ~Desktop()
    {
        window.reset();
        RunUntilIdle();
        UWindow::ShutDownWindows();
        RunUntilIdle();
    }

    platform::ScreenHeadless* screen = nullptr;
    std::unique_ptr<CWindow> window;
    View* view = nullptr;
};

// True when exactly the window's content was presented, and the frame shows its picture.
bool PresentedThePicture(Desktop<PictureView>& desktop, uint32_t expected)
{
    std::vector<platform::ScreenRect> areas = desktop.screen->TakePresentedAreas();
    if (areas.empty())
        return false;
    const platform::ScreenRect& last = areas.back();
    bool whole = last.left == windowBounds.left && last.top == windowBounds.top &&
                 last.Width() == side && last.Height() == side;
    const platform::Surface& frame = desktop.screen->BackBuffer();
    return whole && frame.Row(windowBounds.top + 30)[windowBounds.left + 5] == expected;
}

void Repaint400(benchmark::State& state)
{
    Desktop<PictureView> desktop;
    const uint32_t secondBand = 20 * 0x10203;
    UWindow::InvalidateWindow(desktop.window->NativeWindow());
    RunUntilIdle();
    if (!PresentedThePicture(desktop, secondBand)) {
        state.SkipWithError("the repaint did not reach the frame");
        return;
    }
    std::vector<uint32_t> from(size_t(side) * side, 1), to(size_t(side) * side);
    MeasureAgainst(
        state,
        [&] {
            UWindow::InvalidateWindow(desktop.window->NativeWindow());
            RunUntilIdle();
        },
        [&] {
            std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
            benchmark::ClobberMemory();
        });
    if (!PresentedThePicture(desktop, secondBand))
        state.SkipWithError("a repaint did not reach the frame");
    state.SetBytesProcessed(state.iterations() * int64_t(from.size() * sizeof(uint32_t)));
}
BENCHMARK(Repaint400)->Unit(benchmark::kMicrosecond);

// Each round: 48 moves across the window and 8 clicks, 64 events.
constexpr int movesPerRound = 48;
constexpr int clicksPerRound = 8;
constexpr int eventsPerRound = movesPerRound + 2 * clicksPerRound;

void InjectRound(platform::Screen& screen)
{
    for (int event = 0; event < movesPerRound; ++event) {
        int32_t x = windowBounds.left + 10 + (event * 7) % (side - 20);
        screen.InjectPointerMove(x, windowBounds.top + 10 + event * 3);
        if (event % (movesPerRound / clicksPerRound) == 0) {
            screen.InjectButton(x, windowBounds.top + 10 + event * 3, platform::MouseButton::Left,
                                true);
            screen.InjectButton(x, windowBounds.top + 10 + event * 3, platform::MouseButton::Left,
                                false);
        }
    }
}

void PointerEvents(benchmark::State& state)
{
    Desktop<CountingView> desktop;
    uint64_t movesBefore = desktop.view->moves;
    uint64_t delivered = 0;
    MeasureAgainst(
        state,
        [&] {
            InjectRound(*desktop.screen);
            RunUntilIdle();
        },
        [&] {
            for (int event = 0; event < eventsPerRound; ++event)
                platform::EventWait::The().PostNative([&delivered] { ++delivered; });
            platform::EventWait::The().DispatchPending();
        });
    uint64_t rounds = uint64_t(state.iterations());
    // The first move enters the window and is not a move.
    if (desktop.view->moves - movesBefore + 1 < rounds * movesPerRound ||
        desktop.view->presses != rounds * clicksPerRound || delivered != rounds * eventsPerRound)
        state.SkipWithError("events went missing on the way to the view");
    state.SetItemsProcessed(state.iterations() * eventsPerRound);
}
BENCHMARK(PointerEvents)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
