// Framework message queue throughput: post + dispatch of small messages, beside a plain
// std::deque of the same records as the baseline.
#include "framework/window/UApplication.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <deque>

namespace {

// Times bursts of 64 messages through the framework queue and through a deque. Each benchmark
// fills its queue, then drains it completely before the next burst, so the queue never grows
// beyond one burst. Count stands at the receiving end of all three and adds up payload sizes here,
// which gives the deliveries a visible effect.
uint64_t s_delivered;

void Count(void*, void*, uint32_t, const void*, uint32_t size)
{
    s_delivered += size;
}

constexpr int burst = 64;

void PostAndDispatch(benchmark::State& state)
{
    // The queue has to exist before the first post.
    UApplication::CreateQueue();
    const uint8_t payload[20] = {};
    for (auto _ : state) {
        for (int i = 0; i < burst; ++i)
            UApplication::PostMessage(100, payload, sizeof payload, 0, Count, nullptr, nullptr);
        while (UApplication::DispatchNextMessage()) {
        }
    }
    state.SetItemsProcessed(state.iterations() * burst);
    benchmark::DoNotOptimize(s_delivered);
}

void PostReplaceTicks(benchmark::State& state)
{
    UApplication::CreateQueue();
    int timers[burst];
    for (auto _ : state) {
        // Only the addresses of the timers matter, never their values. With eight of them, post 8
        // carries the same type and pointer as post 0, so 56 of the 64 posts repeat an earlier
        // one.
        for (int i = 0; i < burst; ++i)
            UApplication::PostReplaceMessage(2, nullptr, 0, -20, Count, nullptr, &timers[i % 8]);
        while (UApplication::DispatchNextMessage()) {
        }
    }
    // Counts posts, not deliveries.
    state.SetItemsProcessed(state.iterations() * burst);
}

struct PlainRecord
{
    uint32_t type;
    uint8_t payload[20];
};

void BaselineDeque(benchmark::State& state)
{
    std::deque<PlainRecord> queue;
    const uint8_t payload[20] = {};
    for (auto _ : state) {
        for (int i = 0; i < burst; ++i) {
            PlainRecord record{100, {}};
            std::memcpy(record.payload, payload, sizeof payload);
            queue.push_back(record);
        }
        while (!queue.empty()) {
            // Calls the handler directly with the same 20 bytes, so the difference from
            // PostAndDispatch is the cost of the framework's queue.
            Count(nullptr, nullptr, queue.front().type, queue.front().payload, sizeof payload);
            queue.pop_front();
        }
    }
    state.SetItemsProcessed(state.iterations() * burst);
    benchmark::DoNotOptimize(s_delivered);
}

} // namespace

BENCHMARK(PostAndDispatch);
BENCHMARK(PostReplaceTicks);
BENCHMARK(BaselineDeque);
BENCHMARK_MAIN();
