// Drawing messages: encoding cost beside a copy of the same payload bytes, decoding alone,
// and decode + apply throughput per operation code beside the drawing of the same operation
// alone (the apply operation called with arguments decoded once).
#include "bench/support/MeasureAgainst.h"
#include "whiteboard/DrawOpApply.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr Colour blue{0x1010, 0x2020, 0xF0F0};
constexpr Colour green{0, 0x8080, 0};

void StoreStroke(Point* points, int32_t& count)
{
    // A typical 20-point piece of a stroke, the press point twice at the start.
    count = strokePointCapacity;
    points[0] = {40, 40};
    for (int32_t i = 1; i < count; ++i)
        points[i] = {40 + 15 * i, 40 + (i % 4) * 12};
}

DrawOp Operation(int32_t code)
{
    DrawOp op;
    op.code = code;
    op.penIndex = 2;
    op.colour = blue;
    switch (code) {
    case tool_Pencil:
    case tool_Eraser:
        StoreStroke(op.data.stroke.points, op.data.stroke.count);
        break;
    case tool_Brush:
        StoreStroke(op.data.brush.points, op.data.brush.count);
        op.data.brush.shape = 1;
        break;
    case tool_Spray:
        StoreStroke(op.data.spray.points, op.data.spray.count);
        op.data.spray.seed = 2007;
        op.data.spray.radius = 10;
        op.data.spray.flow = 10;
        break;
    case tool_Polygon:
        op.fillMode = 1;
        op.data.polygon.count = 5;
        op.data.polygon.points[0] = {30, 30};
        op.data.polygon.points[1] = {300, 60};
        op.data.polygon.points[2] = {350, 350};
        op.data.polygon.points[3] = {200, 380};
        op.data.polygon.points[4] = {40, 200};
        break;
    case tool_Rectangle:
    case tool_Oval:
    case tool_Line:
        op.data.shape.anchor = {50, 60};
        op.data.shape.current = {250, 300};
        op.data.shape.rect = {50, 60, 251, 301};
        break;
    case tool_Select:
        op.data.selection.source = {50, 50, 150, 150};
        op.data.selection.destination = {200, 220, 300, 320};
        break;
    case tool_Fill:
        op.data.point.point = {200, 200};
        break;
    default:
        break;
    }
    return op;
}

const TextMessageFont& Helvetica()
{
    static TextMessageFont font = [] {
        TextMessageFont font;
        CountedString::FromText(font.name, "Helvetica");
        font.size = 12;
        return font;
    }();
    return font;
}

constexpr char sentence[] = "The quick brown fox jumps over the lazy dog";

void EncodeInto(const DrawOp& op, DrawOpCodec::Payload& payload)
{
    if (op.code == tool_Text)
        DrawOpCodec::EncodeText(op, Helvetica(), reinterpret_cast<const uint8_t*>(sentence),
                                sizeof sentence - 1, payload);
    else
        DrawOpCodec::Encode(op, payload);
}

DrawOpCodec::Payload Encoded(const DrawOp& op)
{
    DrawOpCodec::Payload payload;
    EncodeInto(op, payload);
    return payload;
}

ReceivedOp Decoded(const DrawOpCodec::Payload& payload, int32_t code)
{
    ReceivedOp op;
    DrawOpCodec::Decode(uint16_t(code), payload.bytes, payload.length, op);
    return op;
}

// Fill and move leave the board so that doing them again does the same work: the fill
// alternates two colours over the whole board, the move goes there and back.
std::vector<DrawOpCodec::Payload> Payloads(int32_t code)
{
    DrawOp op = Operation(code);
    std::vector<DrawOpCodec::Payload> payloads{Encoded(op)};
    if (code == tool_Fill) {
        op.colour = green;
        payloads.push_back(Encoded(op));
    } else if (code == tool_Select) {
        op.data.selection.source = {200, 220, 300, 320};
        op.data.selection.destination = {50, 50, 150, 150};
        payloads.push_back(Encoded(op));
    }
    return payloads;
}

constexpr int32_t benchmarkedCodes[] = {
    tool_Pencil, tool_Eraser, tool_Rectangle, tool_Oval, tool_Polygon,           tool_Line,
    tool_Spray,  tool_Brush,  tool_Select,    tool_Fill, MessageType::EraseBoard};

void Encode(benchmark::State& state)
{
    DrawOp op = Operation(int32_t(state.range(0)));
    DrawOpCodec::Payload payload;
    for (auto _ : state) {
        EncodeInto(op, payload);
        benchmark::DoNotOptimize(payload.bytes);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["bytes"] = payload.length;
}

// Baseline: copying the finished payload's bytes into the buffer.
void CopyPayload(benchmark::State& state)
{
    DrawOpCodec::Payload source = Encoded(Operation(int32_t(state.range(0))));
    DrawOpCodec::Payload payload;
    for (auto _ : state) {
        std::memcpy(payload.bytes, source.bytes, source.length);
        benchmark::DoNotOptimize(payload.bytes);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

void Decode(benchmark::State& state)
{
    int32_t code = int32_t(state.range(0));
    DrawOpCodec::Payload payload = Encoded(Operation(code));
    ReceivedOp op;
    for (auto _ : state) {
        DrawOpCodec::Decode(uint16_t(code), payload.bytes, payload.length, op);
        benchmark::DoNotOptimize(op.redraw);
    }
    state.SetItemsProcessed(state.iterations());
}

void DecodeAndApply(benchmark::State& state)
{
    int32_t code = int32_t(state.range(0));
    std::vector<DrawOpCodec::Payload> payloads = Payloads(code);
    WhiteboardImage image;
    ReceivedOp op;
    size_t next = 0;
    for (auto _ : state) {
        const DrawOpCodec::Payload& payload = payloads[next++ % payloads.size()];
        DrawOpCodec::Decode(uint16_t(code), payload.bytes, payload.length, op);
        DrawOpApply::Apply(image, op);
    }
    state.SetItemsProcessed(state.iterations());
}

// Baseline: the same drawing with the message decoded once beforehand.
void ApplyAlone(benchmark::State& state)
{
    int32_t code = int32_t(state.range(0));
    std::vector<ReceivedOp> ops;
    for (const DrawOpCodec::Payload& payload : Payloads(code))
        ops.push_back(Decoded(payload, code));
    WhiteboardImage image;
    size_t next = 0;
    for (auto _ : state)
        DrawOpApply::Apply(image, ops[next++ % ops.size()]);
    state.SetItemsProcessed(state.iterations());
}

void EveryCode(benchmark::internal::Benchmark* benchmark)
{
    for (int32_t code : benchmarkedCodes)
        benchmark->Arg(code);
    benchmark->ArgName("code");
}

void TextCode(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(tool_Text)->ArgName("code");
}

// The segments of a stroke drawn by the textbook integer Bresenham loop into a plain 400 x 400
// array, end pixels left out as on the board, each pixel checked against the board's edges.
void PlainBresenham(std::vector<uint32_t>& pixels, const Point* points, int32_t count,
                    uint32_t colour)
{
    for (int32_t i = 1; i < count; ++i) {
        int32_t x = points[i - 1].h, y = points[i - 1].v;
        int32_t dx = std::abs(points[i].h - x), dy = -std::abs(points[i].v - y);
        int32_t sx = x < points[i].h ? 1 : -1, sy = y < points[i].v ? 1 : -1;
        int32_t error = dx + dy;
        while (x != points[i].h || y != points[i].v) {
            if (x >= 0 && x < 400 && y >= 0 && y < 400)
                pixels[size_t(y) * 400 + size_t(x)] = colour;
            int32_t twice = 2 * error;
            if (twice >= dy)
                error += dy, x += sx;
            if (twice <= dx)
                error += dx, y += sy;
        }
    }
}

// A received one-pixel pencil stroke of 20 points applied to the board, beside the plain
// Bresenham loop drawing the same segments. Argument 1: the stroke runs far off the board
// (from -30000 to 30000 across), which must cost no more than the part on it.
void ApplyOnePixelPencil(benchmark::State& state)
{
    ReceivedOp op;
    op.code = tool_Pencil;
    op.penWidth = 1;
    op.colour = blue;
    StoreStroke(op.points, op.count);
    if (state.range(0)) {
        for (int32_t i = 0; i < op.count; ++i)
            op.points[i] = {-30000 + i * 3000, 200 + (i % 2) * 7 - 3 * (i % 3)};
    }
    WhiteboardImage image;
    std::vector<uint32_t> pixels(400 * 400);
    MeasureAgainst(
        state,
        [&] {
            DrawOpApply::Apply(image, op);
            benchmark::ClobberMemory();
        },
        [&] {
            PlainBresenham(pixels, op.points, op.count, 0x1020F0);
            benchmark::ClobberMemory();
        });
}

} // namespace

BENCHMARK(ApplyOnePixelPencil)->Arg(0)->Arg(1)->ArgName("off_board");
BENCHMARK(Encode)->Apply(EveryCode)->Apply(TextCode);
BENCHMARK(CopyPayload)->Apply(EveryCode)->Apply(TextCode);
BENCHMARK(Decode)->Apply(EveryCode)->Apply(TextCode);
BENCHMARK(DecodeAndApply)->Apply(EveryCode)->Apply(TextCode);
BENCHMARK(ApplyAlone)->Apply(EveryCode)->Apply(TextCode);

BENCHMARK_MAIN();
