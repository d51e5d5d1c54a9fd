// Drawing speed on the whiteboard's 400 x 400 picture. Block transfers and fills are reported
// beside a plain memcpy or memset of the same bytes, measured in the same run, as
// "baseline_ns" (per iteration) and "times_baseline".

#include "bench/support/MeasureAgainst.h"
#include "framework/graphics/UGraphics.h"
#include "framework/graphics/UGraphicsImage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int32_t side = 400;
constexpr size_t boardPixels = size_t(side) * side;

struct Board
{
    Board() : image(UGraphics::NewImage(side, side)) {}
    ~Board() { UGraphics::DisposeImage(image); }
    GraphicsContext* image;
};

void CopyBits400(benchmark::State& state)
{
    Board source;
    Board destination;
    std::vector<uint32_t> from(boardPixels, 1);
    std::vector<uint32_t> to(boardPixels);
    MeasureAgainst(
        state,
        [&] {
            UGraphics::CopyBits(destination.image, {0, 0}, source.image, {0, 0}, side, side);
            benchmark::ClobberMemory();
        },
        [&] {
            std::memcpy(to.data(), from.data(), boardPixels * sizeof(uint32_t));
            benchmark::ClobberMemory();
        });
}
BENCHMARK(CopyBits400);

// Fills the whole board in a new colour each time with fill, beside a memset of as many bytes:
// the speed of writing that memory at all.
template <typename Fill> void MeasureBoardFill(benchmark::State& state, Fill fill)
{
    Board board;
    std::vector<uint32_t> pixels(boardPixels);
    uint32_t colour = 0;
    MeasureAgainst(
        state,
        [&] {
            UGraphics::SetColour(board.image, ColourFromDevice(++colour & 0xFFFFFF));
            fill(board.image);
            benchmark::ClobberMemory();
        },
        [&] {
            std::memset(pixels.data(), int(++colour & 0xFF), boardPixels * sizeof(uint32_t));
            benchmark::ClobberMemory();
        });
}

void FillRectangle400(benchmark::State& state)
{
    MeasureBoardFill(state, [](GraphicsContext* image) {
        UGraphics::FillRectangle(image, {0, 0, side, side});
    });
}
BENCHMARK(FillRectangle400);

// Each fill covers the whole blank board, ready for the next.
void FloodFillBlankBoard(benchmark::State& state)
{
    MeasureBoardFill(state, [](GraphicsContext* image) {
        UGraphics::FloodFill(image, {200, 200});
    });
}
BENCHMARK(FloodFillBlankBoard);

// One step of the spray: a circle of radius 10 as the clip, 255 dots through it.
void SprayStep(benchmark::State& state)
{
    Board board;
    Region* clip = UGraphics::NewRegion();
    std::vector<Point> dots(255);
    uint32_t seed = 1;
    for (Point& dot : dots) {
        seed = seed * 1103515245 + 12345;
        dot.h = 190 + int32_t((seed >> 16) % 21);
        seed = seed * 1103515245 + 12345;
        dot.v = 190 + int32_t((seed >> 16) % 21);
    }
    UGraphics::SetColour(board.image, Colours::Blue);
    for (auto _ : state) {
        UGraphics::SetRegionEmpty(clip);
        UGraphics::UnionOvalRegion(clip, {0, 0, 20, 20});
        UGraphics::MoveRegionTo(clip, {191, 191});
        UGraphics::ClipToRegion(board.image, clip);
        UGraphics::SetPixelsColour(board.image, dots.data(), int32_t(dots.size()), Colours::Blue);
        UGraphics::ClearClip(board.image);
        benchmark::ClobberMemory();
    }
    UGraphics::DisposeRegion(clip);
}
BENCHMARK(SprayStep);

// A received pencil stroke: 20 points as one open polyline.
void Polyline20(benchmark::State& state)
{
    Board board;
    std::vector<Point> points;
    for (int i = 0; i < 20; ++i)
        points.push_back({20 + i * 18, 200 + ((i * 37) % 60) - 30});
    UGraphics::SetPenSize(board.image, uint32_t(state.range(0)));
    for (auto _ : state) {
        UGraphics::DrawPolygon(board.image, points.data(), 20, shapeMode_Frame);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Polyline20)->Arg(1)->Arg(2)->Arg(6);

void Oval(benchmark::State& state)
{
    Board board;
    UGraphics::SetPenSize(board.image, 3);
    int32_t mode = int32_t(state.range(0));
    for (auto _ : state) {
        UGraphics::DrawOval(board.image, {50, 80, 350, 320}, mode);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Oval)->Arg(shapeMode_Frame)->Arg(shapeMode_Fill);

} // namespace

BENCHMARK_MAIN();
