// The canvas's paint (the board copied to the screen with the tool's feedback over it) beside
// a memcpy of the same pixels, one pencil step (segment, redraw request, timer restart) through
// the tool beside drawing the same segment into the board alone, and one spray step of 255
// dots (seeding, the circle's clip region, the dots) beside setting as many pixels unclipped.
#include "framework/graphics/UGraphicsImage.h"
#include "framework/window/UApplication.h"
#include "whiteboard/CMyWBView.h"
#include "whiteboard/FreehandTool.h"
#include "whiteboard/SprayTool.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr size_t boardBytes = size_t(whiteboardWidth) * whiteboardHeight * 4;

void SetUpFramework()
{
    UApplication::CreateQueue();
    UGraphics::InitGraphics();
}

void CanvasPaint(benchmark::State& state)
{
    SetUpFramework();
    CMyWBView canvas(nullptr, WhiteboardImage::bounds);
    GraphicsContext* screen = UGraphics::NewImage(whiteboardWidth, whiteboardHeight);
    for (auto _ : state)
        canvas.Draw(screen, WhiteboardImage::bounds, 32);
    UGraphics::DisposeImage(screen);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(boardBytes));
}
BENCHMARK(CanvasPaint);

void BaselineMemcpyOfTheBoard(benchmark::State& state)
{
    std::vector<uint8_t> source(boardBytes, 0xFF);
    std::vector<uint8_t> destination(boardBytes);
    for (auto _ : state) {
        std::memcpy(destination.data(), source.data(), boardBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(boardBytes));
}
BENCHMARK(BaselineMemcpyOfTheBoard);

// A host with the board and nothing else, so the step measures the tool's own work.
class BenchHost : public ToolHost
{
public:
    WhiteboardImage& Board() override { return board; }
    const DrawingSettings& Settings() const override { return settings; }
    bool IsButtonHeld() const override { return true; }
    bool IsPointerInside() const override { return true; }
    void RedrawArea(const Rect& area) override { benchmark::DoNotOptimize(area); }
    void StartTimer(uint32_t) override {}
    void StopTimer() override {}
    void OperationDone(const DrawOp& op, const uint8_t*, uint32_t) override
    {
        benchmark::DoNotOptimize(op);
    }
    bool CheckDrawPrivilege() override { return true; }
    void PickColour(const Colour&) override {}
    void ShowCursor(int) override {}
    void DescribeTextFont(FontDescription&) override {}

    WhiteboardImage board;
    DrawingSettings settings;
};

// The pointer moves back and forth across the board, 7 pixels a step.
Point StepPoint(int64_t step)
{
    int32_t phase = int32_t(step % 100);
    int32_t x = 50 + 3 * (phase < 50 ? phase : 100 - phase);
    return {x, 100 + int32_t(step % 7) * 20};
}

void PencilStep(benchmark::State& state)
{
    SetUpFramework();
    BenchHost host;
    host.settings.penIndex = int32_t(state.range(0));
    FreehandTool pencil(host, FreehandTool::Kind::Pencil);
    pencil.Press({50, 100}, 0);
    int64_t step = 0;
    for (auto _ : state)
        pencil.Drag(StepPoint(++step), 0);
}
BENCHMARK(PencilStep)->Arg(0)->Arg(5);

void BaselineSegmentAlone(benchmark::State& state)
{
    SetUpFramework();
    WhiteboardImage board;
    int64_t step = 0;
    Point segment[2] = {{50, 100}, {50, 100}};
    for (auto _ : state) {
        segment[0] = segment[1];
        segment[1] = StepPoint(++step);
        board.DrawStroke(segment, 2, int32_t(state.range(0)) + 1, Colours::Black);
    }
}
BENCHMARK(BaselineSegmentAlone)->Arg(0)->Arg(5);

void SprayStep(benchmark::State& state)
{
    SetUpFramework();
    BenchHost host;
    host.settings.sprayRadius = int32_t(state.range(0));
    host.settings.sprayFlow = 255;
    SprayTool spray(host);
    spray.Press({200, 200}, 0);
    int64_t step = 0;
    for (auto _ : state)
        spray.Drag(StepPoint(++step), 0);
}
BENCHMARK(SprayStep)->Arg(10)->Arg(255);

void BaselineSetPixelsUnclipped(benchmark::State& state)
{
    SetUpFramework();
    WhiteboardImage board;
    std::vector<Point> dots(255);
    int64_t step = 0;
    for (auto _ : state) {
        Point centre = StepPoint(++step);
        for (size_t i = 0; i < dots.size(); ++i)
            dots[i] = {centre.h + int32_t(i % 21) - 10, centre.v + int32_t(i / 21) - 6};
        UGraphics::SetPixelsColour(board.Graphics(), dots.data(), int32_t(dots.size()),
                                   Colours::Black);
    }
}
BENCHMARK(BaselineSetPixelsUnclipped);

} // namespace

BENCHMARK_MAIN();
