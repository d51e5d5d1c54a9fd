// Drawing one 60-character line of text, in interface (smoothed) and whiteboard (monochrome)
// rendering, beside a fill of the same area as the baseline.

#include "framework/graphics/UGraphics.h"
#include "framework/graphics/UGraphicsFont.h"
#include "framework/graphics/UGraphicsFontDrawing.h"
#include "framework/graphics/UGraphicsImage.h"
#include "platform/raster/Surface.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace UGraphics;

namespace {

constexpr char line[] = "The quick brown fox jumps over the lazy dog while 12 quills ";
// sizeof counts the terminating null, hence the 1 taken off. The check ties the text to the
// separate length constant, which is passed to the drawing calls and used for the item counts.
static_assert(sizeof(line) - 1 == 60);
constexpr int32_t length = 60;

// The order of the members matters: the surface points into pixels and the context is made from
// the surface, so each must exist before the next. The destructor body disposes of the context
// while both are still alive.
struct Window
{
    std::vector<uint32_t> pixels = std::vector<uint32_t>(800 * 40, 0xFFFFFF);
    platform::Surface surface{pixels.data(), 800, 40, 800};
    GraphicsContext* context = NewGraphicsForSurface(surface);
    ~Window() { DisposeGraphicsForDevice(context); }
};

void DrawLine(benchmark::State& state, GraphicsContext* context)
{
    SetColour(context, {0, 0, 0});
    const Rect rect = {0, 0, 800, 40};
    for (auto _ : state)
        DrawTextInRect(context, rect, line, length, 0);
    // Items are characters, so the rate reads as characters per second. FillLineArea counts the
    // same 60 per fill, which makes the two rates directly comparable.
    state.SetItemsProcessed(state.iterations() * length);
}

void FillLineArea(benchmark::State& state, GraphicsContext* context)
{
    SetColour(context, {0, 0, 0});
    // The area is measured with the context's current font, so callers set the font first.
    // Measuring before the loop keeps it out of the timed work.
    const Rect area = {0, 0, TextWidth(context, line, length), GetLineHeight(context)};
    for (auto _ : state)
        FillRectangle(context, area);
    state.SetItemsProcessed(state.iterations() * length);
}

void BM_TextInterface(benchmark::State& state)
{
    Window window;
    SetFont(window.context, fontId_System, 8, 0);
    DrawLine(state, window.context);
}

void BM_FillInterfaceLineArea(benchmark::State& state)
{
    Window window;
    SetFont(window.context, fontId_System, 8, 0);
    FillLineArea(state, window.context);
}

void BM_TextMonochrome(benchmark::State& state)
{
    // Draws into an image instead of a Window, so nothing releases it automatically; DisposeImage
    // must follow the last use.
    GraphicsContext* image = NewImage(800, 40);
    SetFont(image, fontId_Fixed, 12, 0);
    DrawLine(state, image);
    DisposeImage(image);
}

void BM_FillMonochromeLineArea(benchmark::State& state)
{
    GraphicsContext* image = NewImage(800, 40);
    SetFont(image, fontId_Fixed, 12, 0);
    FillLineArea(state, image);
    DisposeImage(image);
}

void BM_TextWidth(benchmark::State& state)
{
    Window window;
    SetFont(window.context, fontId_System, 8, 0);
    // The width is otherwise unused, and DoNotOptimize keeps the compiler from dropping the
    // computation.
    for (auto _ : state)
        benchmark::DoNotOptimize(TextWidth(window.context, line, length));
    state.SetItemsProcessed(state.iterations() * length);
}

} // namespace

BENCHMARK(BM_TextInterface);
BENCHMARK(BM_FillInterfaceLineArea);
BENCHMARK(BM_TextMonochrome);
BENCHMARK(BM_FillMonochromeLineArea);
BENCHMARK(BM_TextWidth);
BENCHMARK_MAIN();
