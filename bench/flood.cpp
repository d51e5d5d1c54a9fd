// A guest flooding a real host at full speed: a real copy of the program, headless, is the
// host of four guests. One guest draws 100 strokes a second, another floods, two more read.
// Beside the flood runs the same group without the flooder ("calm"), turn by turn. The host's
// automation channel is asked for its `state` every 5 ms all along; every answer is timed.
#include "bench/support/BenchAddresses.h"
#include "bench/support/GuestGroup.h"
#include "bench/support/Percentile.h"
#include "bench/support/Spread.h"
#include "tests/support/ProgramUnderTest.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Measures how much one unrestrained sender harms the others' service. RunGroup starts a fresh
// host process and guest group, polls the host on the calling thread while the guests work in the
// background, and returns one set of figures. main runs the flooded and the calm group in each
// round and keeps every figure and ratio until the summary. A failed join, a bad answer or a lost
// stroke travels as an exception to main and ends the run.
constexpr uint16_t collaborationPort = 2007;
constexpr int rounds = 3;

// The result of one group. Stroke latencies are in microseconds and state answer times in
// milliseconds, so the two kinds must not be mixed in one ratio.
struct FloodFigures
{
    double pacedP50Microseconds = 0;
    double pacedP99Microseconds = 0;
    double stateP99Milliseconds = 0;
    double stateMaxMilliseconds = 0;
};

// The guests are declared after the host and so are destroyed before it, also when an exception
// leaves the function.
FloodFigures RunGroup(bool flood)
{
    std::string address = bench::BenchAddress(5);
    ProgramUnderTest host({"--listen-address", address});
    // The flooded and the calm group differ in the last value alone, so a difference in their
    // figures can be put down to the flooder.
    bench::GroupRun run{4, 1, 100, 20, 300, flood};
    // The callback is empty because the host is a process of its own and needs no help from this
    // thread to take a guest in. The loop below does the waiting.
    bench::GuestGroup guests(address.c_str(), collaborationPort, run, [](int) {});
    // Every guest has greeted and named itself once the host lists four links.
    uint64_t deadline = bench::NowNanoseconds() + 10000000000ull;
    // The quotes are part of the text searched for, so a longer name with the same beginning does
    // not match.
    while (host.Request("state").find("\"Guest 4\"") == std::string::npos) {
        if (bench::NowNanoseconds() > deadline)
            throw std::runtime_error("the guests did not all join the host");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::vector<uint64_t> stateTimes;
    guests.Start();
    while (!guests.Finished()) {
        uint64_t start = bench::NowNanoseconds();
        std::string answer = host.Request("state");
        // The time covers the whole round trip over the automation channel, but not the pause
        // below.
        stateTimes.push_back(bench::NowNanoseconds() - start);
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // the prefix "ok".
        if (answer.rfind("ok", 0) != 0)
            throw std::runtime_error("state: " + answer);
        // The pause is added to the answer time: after an answer that took 30 ms, the next request
        // starts about 35 ms after the last one did.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    bench::GroupFigures group;
    if (!guests.Collect(group))
        throw std::runtime_error("a stroke was lost, reordered, misattributed or late by seconds");
    FloodFigures figures;
    figures.pacedP50Microseconds = group.p50Microseconds;
    figures.pacedP99Microseconds = group.p99Microseconds;
    // The samples are in nanoseconds: 7500000 becomes 7.5 ms. The fraction 1.0 below asks for the
    // slowest sample.
    figures.stateP99Milliseconds = double(bench::Percentile(stateTimes, 0.99)) / 1e6;
    figures.stateMaxMilliseconds = double(bench::Percentile(stateTimes, 1.0)) / 1e6;
    return figures;
}

} // namespace

int main()
{
    std::vector<double> p50Ratio, p99Ratio, floodP50, calmP50, floodP99, calmP99, stateP99,
        stateMax;
    try {
        for (int round = 1; round <= rounds; ++round) {
            FloodFigures flooded = RunGroup(true);
            FloodFigures calm = RunGroup(false);
            std::printf("round %d: paced p50 %.0f / %.0f us, p99 %.0f / %.0f us (flood / calm); "
                        "state p99 %.1f ms, max %.1f ms during the flood\n",
                        round, flooded.pacedP50Microseconds, calm.pacedP50Microseconds,
                        flooded.pacedP99Microseconds, calm.pacedP99Microseconds,
                        flooded.stateP99Milliseconds, flooded.stateMaxMilliseconds);
            floodP50.push_back(flooded.pacedP50Microseconds);
            calmP50.push_back(calm.pacedP50Microseconds);
            floodP99.push_back(flooded.pacedP99Microseconds);
            calmP99.push_back(calm.pacedP99Microseconds);
            // Dividing within the round compares two runs made close together: 300 us beside 200
            // us gives 1.5, whatever the other rounds gave.
            p50Ratio.push_back(flooded.pacedP50Microseconds / calm.pacedP50Microseconds);
            p99Ratio.push_back(flooded.pacedP99Microseconds / calm.pacedP99Microseconds);
            stateP99.push_back(flooded.stateP99Milliseconds);
            stateMax.push_back(flooded.stateMaxMilliseconds);
        }
    } catch (const std::exception& error) {
        // One failed group ends the whole run. Rounds already printed stay on the screen, but no
        // summary or target follows.
        std::printf("flood run failed: %s\n", error.what());
        return 1;
    }
    auto print = [](const char* what, const std::vector<double>& values) {
        bench::Spread spread = bench::SpreadOf(values);
        std::printf("%-44s %9.2f [%9.2f %9.2f]\n", what, spread.median, spread.low, spread.high);
    };
    std::printf("\n%-44s %9s [%9s %9s]\n", "figure", "median", "min", "max");
    print("paced p50 us, flood", floodP50);
    print("paced p50 us, calm", calmP50);
    print("paced p99 us, flood", floodP99);
    print("paced p99 us, calm", calmP99);
    print("paced p50, flood / calm", p50Ratio);
    print("paced p99, flood / calm", p99Ratio);
    print("state answer p99 ms during the flood", stateP99);
    print("state answer max ms during the flood", stateMax);
    // Latency is judged by the median ratio, so one bad round in three cannot miss the target by
    // itself. The state target takes the highest of the rounds' maxima, so a single answer above
    // 50 ms in any flooded round misses it.
    double p50 = bench::SpreadOf(p50Ratio).median;
    double p99 = bench::SpreadOf(p99Ratio).median;
    double slowest = bench::SpreadOf(stateMax).high;
    std::printf("target paced latency beside a flood within 2x (p50 %.2f, p99 %.2f): %s\n", p50,
                p99, p50 <= 2 && p99 <= 2 ? "met" : "MISSED");
    std::printf("target state answers within 50 ms throughout (slowest %.1f ms): %s\n", slowest,
                slowest <= 50 ? "met" : "MISSED");
    // A missed target is only printed; the exit code tells whether the run completed.
    return 0;
}
