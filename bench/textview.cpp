// Text view speed.
// AppendLine: a 60-character line appended at the end of a chat-like, not editable text view
// that already holds 5 MB, re-wrapped and its refreshed band drawn, beside the same append to
// a view that started empty ("times_empty", target at most 2); "lines_redrawn" is the height
// of the refreshed band in lines.
// TypeInTheMiddle: one character typed in the middle of 100 KB of wrapped text, beside the
// line-break measure of one line alone ("times_one_line", target at most 10).

#include "framework/graphics/UGraphics.h"
#include "framework/graphics/UGraphicsFont.h"
#include "framework/graphics/UGraphicsImage.h"
#include "framework/views/CTextView.h"
#include "framework/views/CViewHandler.h"
#include "framework/window/UApplication.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

constexpr char line[] = "The quick brown fox jumps over the lazy dog while 12 quills\r";
static_assert(sizeof(line) - 1 == 60);
constexpr uint32_t lineLength = 60;
constexpr int32_t width = 400;
constexpr Rect viewBounds{0, 0, width, 300};

// Holds a text view as a window would, and draws whatever the view asks to have redrawn into
// an off-screen picture of one window's size, moved to where the band lies.
class BandDrawer : public CViewHandler
{
public:
    BandDrawer() : m_picture(UGraphics::NewImage(width, 300)) {}
    ~BandDrawer() override { UGraphics::DisposeImage(m_picture); }

    void RefreshView(CView*, const Rect& area) override { UGraphics::UnionRect(m_band, area); }

    // Draws the band asked for since the last call; returns its height.
    int32_t DrawBand(CView* view)
    {
        Rect band = m_band;
        m_band = {};
        if (UGraphics::IsEmptyRect(band))
            return 0;
        UGraphics::SetOrigin(m_picture, {0, -band.top});
        UGraphics::ClipToRect(m_picture, band);
        UGraphics::SetColour(m_picture, Colours::White);
        UGraphics::FillRectangle(m_picture, band);
        view->Draw(m_picture, band, 8);
        return band.bottom - band.top;
    }

private:
    GraphicsContext* m_picture;
    Rect m_band;
};

struct ChatLog
{
    explicit ChatLog(uint32_t bytes)
    {
        view.SetEditable(false);
        view.sizingFlags = sizing_RightFollowsRight | sizing_HeightFollowsContent;
        view.SetVisible(true);
        view.SetState(viewState_Active);
        std::string text;
        while (text.size() < bytes)
            text += line;
        view.SetText(text.data(), uint32_t(text.size()));
        drawer.DrawBand(&view);
    }

    // Appends one line and draws what it changed; returns the time it took.
    double Append(int32_t& bandHeight)
    {
        auto start = std::chrono::steady_clock::now();
        view.InsertTextAt(UTextEdit::GetTextLength(view.Edit()), line, lineLength, false);
        bandHeight = drawer.DrawBand(&view);
        return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
            .count();
    }

    BandDrawer drawer;
    CTextView view{&drawer, viewBounds};
};

void BM_AppendLine(benchmark::State& state)
{
    UGraphics::InitGraphics();
    ChatLog large(5u << 20);
    ChatLog empty(0);
    double largeTime = 0, emptyTime = 0;
    int64_t bandHeights = 0;
    for (auto _ : state) {
        int32_t height = 0;
        largeTime += large.Append(height);
        bandHeights += height;
        emptyTime += empty.Append(height);
    }
    const double iterations = double(state.iterations());
    state.counters["large_ns"] = largeTime / iterations;
    state.counters["empty_ns"] = emptyTime / iterations;
    state.counters["times_empty"] = largeTime / emptyTime;
    state.counters["lines_redrawn"] =
        double(bandHeights) / iterations / double(large.view.Edit()->lineHeight);
}
BENCHMARK(BM_AppendLine)->Iterations(3000)->Unit(benchmark::kMicrosecond);

std::string WrappedText(uint32_t bytes)
{
    const char* words[] = {"a",   "quill",   "board", "drawing", "together", "over",
                           "the", "network", "with",  "friends", "and",      "colleagues"};
    std::string text;
    for (uint32_t n = 0; text.size() < bytes; ++n) {
        text += words[(n * 7 + n / 3) % 12];
        text += n % 97 == 96 ? '\r' : ' ';
    }
    return text;
}

void BM_TypeInTheMiddle(benchmark::State& state)
{
    UApplication::CreateQueue();
    UGraphics::InitGraphics();
    BandDrawer drawer;
    CTextView view(&drawer, viewBounds);
    view.SetVisible(true);
    view.SetState(viewState_Focused);
    const std::string text = WrappedText(100u << 10);
    view.SetText(text.data(), uint32_t(text.size()));
    const uint32_t middle = uint32_t(text.size() / 2);
    UTextEdit::SetSelection(view.Edit(), middle, middle);
    KeyEvent key{};
    key.character = 'x';

    GraphicsContext* context = UGraphics::GetScreenGraphics();
    UGraphics::SetTextStyle(context, view.Edit()->font);
    const int32_t line = UTextEdit::LineOfOffset(view.Edit(), middle);
    const uint32_t lineStart = UTextEdit::GetLineEnd(view.Edit(), line - 1);
    int32_t fitted = 0;

    double typing = 0, oneLine = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        view.KeyDown(key);
        auto typed = std::chrono::steady_clock::now();
        const std::string& current = view.Edit()->text;
        fitted += UGraphics::FitText(context, current.data() + lineStart,
                                     int32_t(current.size() - lineStart), width);
        auto end = std::chrono::steady_clock::now();
        typing += std::chrono::duration<double, std::nano>(typed - start).count();
        oneLine += std::chrono::duration<double, std::nano>(end - typed).count();
    }
    benchmark::DoNotOptimize(fitted);
    const double iterations = double(state.iterations());
    state.counters["typing_ns"] = typing / iterations;
    state.counters["one_line_ns"] = oneLine / iterations;
    state.counters["times_one_line"] = typing / oneLine;
}
BENCHMARK(BM_TypeInTheMiddle)->Iterations(3000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    UApplication::RunExitProcs();
    return 0;
}
