#pragma once

#include "bench/support/Spread.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

// Runs the benchmark's iterations in turns: a share of them on operation, then as many on the
// baseline, and so on, so that a change in the machine's load hits both. Reports the
// baseline's time per iteration as "baseline_ns", and the ratio of the two as
// "times_baseline" (the median of the turns' ratios) with its spread over the turns as
// "ratio_min" and "ratio_max".
template <typename Operation, typename Baseline>
void MeasureAgainst(benchmark::State& state, Operation operation, Baseline baseline)
{
    using Clock = std::chrono::steady_clock;
    constexpr benchmark::IterationCount turns = 7;
    benchmark::IterationCount perTurn =
        std::max<benchmark::IterationCount>(1, state.max_iterations / turns);
    std::vector<double> ratios;
    double baseTotal = 0;
    benchmark::IterationCount done = 0;
    Clock::time_point start = Clock::now();
    benchmark::IterationCount inTurn = 0;
    for (auto _ : state) {
        operation();
        if (++inTurn < perTurn && done + inTurn < state.max_iterations)
            continue;
        Clock::time_point middle = Clock::now();
        for (benchmark::IterationCount i = 0; i < inTurn; ++i)
            baseline();
        Clock::time_point end = Clock::now();
        double own = std::chrono::duration<double, std::nano>(middle - start).count();
        double base = std::chrono::duration<double, std::nano>(end - middle).count();
        ratios.push_back(own / base);
        baseTotal += base;
        done += inTurn;
        inTurn = 0;
        start = Clock::now();
    }
    bench::Spread ratio = bench::SpreadOf(ratios);
    state.counters["baseline_ns"] = done ? baseTotal / double(done) : 0;
    state.counters["times_baseline"] = ratio.median;
    state.counters["ratio_min"] = ratio.low;
    state.counters["ratio_max"] = ratio.high;
}
