#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

// Runs the benchmark loop around operation, then the baseline as many times, and reports the
// baseline's time per iteration as "baseline_ns" and the ratio as "times_baseline", so the
// figure holds on a noisy machine.
template <typename Operation, typename Baseline>
void MeasureAgainst(benchmark::State& state, Operation operation, Baseline baseline)
{
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        operation();
    auto middle = std::chrono::steady_clock::now();
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i)
        baseline();
    auto end = std::chrono::steady_clock::now();
    double own = std::chrono::duration<double, std::nano>(middle - start).count();
    double base = std::chrono::duration<double, std::nano>(end - middle).count();
    double iterations = double(state.iterations());
    state.counters["baseline_ns"] = base / iterations;
    state.counters["times_baseline"] = own / base;
}
