// Relay through the host: one guest's 20-point pencil strokes (88-byte payloads) relayed by a
// real connection manager to four other guests over loopback, beside a bare TCP fan-out
// forwarder doing the same job in the same run. Two loads: a window of 64 strokes in flight
// (the sender at full speed, bounded so that latency measures the relay rather than the depth
// of the socket buffers), and one stroke at a time (latency with nothing queued).
#include "bench/support/FanOutForwarder.h"
#include "bench/support/Figures.h"
#include "bench/support/RelayGuests.h"
#include "collab/ConnectionManager.h"
#include "framework/data/SError.h"
#include "framework/transport/UTransport.h"
#include "framework/window/UApplication.h"
#include "platform/events/EventWait.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr char hostAddress[] = "127.77.0.1";
constexpr char forwarderAddress[] = "127.77.0.2";
constexpr uint16_t collaborationPort = 2007;
constexpr int guests = 1 + bench::relayReceivers;

// The rest of the program, as far as a relaying host needs it: well-formed pencil strokes are
// accepted, nothing is drawn.
class RelayHostEvents : public CollaborationEvents
{
public:
    const unsigned char* LocalUserName() const override
    {
        return reinterpret_cast<const unsigned char*>("\x04Host");
    }
    void PlaySound(int) override {}
    void ShowAlert(int) override {}
    void ShowPrivilegeRefusal(const char*) override {}
    void SetStatus(int) override {}
    bool ApplyDrawingMessage(uint32_t, uint16_t type, const uint8_t* payload,
                             uint32_t length) override
    {
        return type == bench::pencilType && length >= 8 && (length - 8) % 4 == 0 &&
               payload[0] >= 1 && payload[0] <= 6;
    }
    void AppendChatLine(const char*, uint32_t) override {}
    void ClearChat() override {}
    void EraseBoardForJoining() override {}
    bool BeginIncomingPicture(uint32_t, const PictureDescription&) override { return true; }
    void AddPictureData(uint32_t, const uint8_t*, uint32_t) override {}
    void AbandonIncomingPicture(uint32_t) override {}
    PictureDescription BoardPicture(std::vector<uint8_t>&) override { return {}; }
};

class RelayHost
{
public:
    RelayHost() : m_manager(m_events, &RelayHost::Deliver, this)
    {
        m_manager.maxGuests = guests;
        UTransport::SetListenAddressOverride(hostAddress);
        m_manager.OpenListener(collaborationPort);
    }

    // The program's run loop, until the condition holds or the time is up.
    template <typename Condition> bool RunUntil(const Condition& condition, uint32_t milliseconds)
    {
        uint32_t end = platform::EventWait::NowMilliseconds() + milliseconds;
        for (;;) {
            UApplication::ProcessEvents();
            if (condition())
                return true;
            if (platform::EventWait::NowMilliseconds() > end)
                return false;
            UApplication::ProcessEvents();
            platform::EventWait::The().Wait(5);
        }
    }

    bool AllJoined() const
    {
        if (m_manager.Links().size() != size_t(guests))
            return false;
        for (auto& link : m_manager.Links()) {
            if (link->state != LinkRecord::GuestAwaitingHeader || link->userName.empty())
                return false;
        }
        return true;
    }

private:
    static void Deliver(void* context, void* object, uint32_t type, const void*, uint32_t)
    {
        static_cast<RelayHost*>(context)->m_manager.HandleTransportMessage(
            static_cast<Transport*>(object), type);
    }

    RelayHostEvents m_events;
    ConnectionManager m_manager;
};

constexpr uint32_t runPatienceMilliseconds = 60000;

void NoteRelayCpu(const bench::RelayRun& run, uint64_t nanoseconds, bench::RelayFigures& figures)
{
    figures.relayCpuMicrosecondsPerMessage =
        double(nanoseconds) / 1e3 / (run.warmup + run.measured);
}

bool RelayThroughHost(const bench::RelayRun& run, bench::RelayFigures& figures)
{
    RelayHost host;
    bench::RelayGuests relayGuests(hostAddress, collaborationPort);
    if (!host.RunUntil([&] { return host.AllJoined(); }, 2000))
        throw std::runtime_error("the guests did not all join the host");
    uint64_t cpuBefore = bench::ThreadCpuNanoseconds();
    relayGuests.Start(run);
    host.RunUntil([&] { return relayGuests.Finished(); }, runPatienceMilliseconds);
    NoteRelayCpu(run, bench::ThreadCpuNanoseconds() - cpuBefore, figures);
    return relayGuests.Collect(figures);
}

bool RelayThroughForwarder(const bench::RelayRun& run, bench::RelayFigures& figures)
{
    bench::FanOutForwarder forwarder(forwarderAddress, collaborationPort);
    bench::RelayGuests relayGuests(forwarderAddress, collaborationPort);
    forwarder.AcceptGuests(guests);
    uint64_t cpuBefore = bench::ThreadCpuNanoseconds();
    relayGuests.Start(run);
    forwarder.RunUntil([&] { return relayGuests.Finished(); });
    NoteRelayCpu(run, bench::ThreadCpuNanoseconds() - cpuBefore, figures);
    return relayGuests.Collect(figures);
}

enum class Relay
{
    Host,
    Forwarder
};

void RelayStrokes(benchmark::State& state, Relay relay, bench::RelayRun run, std::string name)
{
    bench::RelayFigures figures;
    for (auto _ : state) {
        bool completed = false;
        try {
            completed = relay == Relay::Host ? RelayThroughHost(run, figures)
                                             : RelayThroughForwarder(run, figures);
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            break;
        } catch (const SError& error) {
            std::string text = "error " + std::to_string(error.errorClass) + "/" +
                               std::to_string(error.id) + " (" +
                               std::to_string(error.platformCode) + ")";
            state.SkipWithError(text.c_str());
            break;
        }
        if (!completed) {
            state.SkipWithError("a stroke was lost, reordered, misattributed or late by seconds");
            break;
        }
    }
    state.counters["msgs_per_second"] = figures.messagesPerSecond;
    state.counters["p50_us"] = figures.p50Microseconds;
    state.counters["p99_us"] = figures.p99Microseconds;
    state.counters["relay_cpu_us_per_msg"] = figures.relayCpuMicrosecondsPerMessage;
    bench::RecordFigure(name, "msgs_per_second", figures.messagesPerSecond);
    bench::RecordFigure(name, "p50_us", figures.p50Microseconds);
    bench::RecordFigure(name, "p99_us", figures.p99Microseconds);
    bench::RecordFigure(name, "relay_cpu_us_per_msg", figures.relayCpuMicrosecondsPerMessage);
}

struct Load
{
    const char* name;
    bench::RelayRun run;
};

constexpr Load loads[] = {
    {"window:64", {2000, 40000, 64}},
    {"window:1", {200, 5000, 1}},
};

// Host and forwarder take turns, round after round, so that a change in the machine's load
// hits both; each figure is then compared round by round.
constexpr int rounds = 3;

std::string BenchmarkName(Relay relay, const Load& load, int round)
{
    return std::string("Relay/") + (relay == Relay::Host ? "host" : "forwarder") + "/" + load.name +
           "/round:" + std::to_string(round);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

constexpr const char* comparedFigures[] = {"msgs_per_second", "p50_us", "p99_us",
                                           "relay_cpu_us_per_msg"};

// Each figure of the host beside the forwarder's, as medians over the rounds; the ratio is the
// median of the rounds' own ratios. The host should keep at least half the forwarder's
// throughput at no more than twice its p99 latency.
void PrintComparison()
{
    std::printf("\n%-10s %-22s %12s %12s %8s\n", "load", "figure", "host", "forwarder", "ratio");
    for (const Load& load : loads) {
        double rateRatio = 0;
        double p99Ratio = 0;
        for (const char* figure : comparedFigures) {
            std::vector<double> host, forwarder, ratios;
            for (int round = 1; round <= rounds; ++round) {
                double hostValue =
                    bench::RecordedFigure(BenchmarkName(Relay::Host, load, round), figure);
                double forwarderValue =
                    bench::RecordedFigure(BenchmarkName(Relay::Forwarder, load, round), figure);
                if (hostValue == 0 || forwarderValue == 0)
                    continue;
                host.push_back(hostValue);
                forwarder.push_back(forwarderValue);
                ratios.push_back(hostValue / forwarderValue);
            }
            if (ratios.empty())
                break;
            std::printf("%-10s %-22s %12.1f %12.1f %8.2f\n", load.name, figure, Median(host),
                        Median(forwarder), Median(ratios));
            if (figure == comparedFigures[0])
                rateRatio = Median(ratios);
            if (figure == comparedFigures[2])
                p99Ratio = Median(ratios);
        }
        if (rateRatio > 0)
            std::printf("%-10s %-22s %s\n", load.name, "target",
                        rateRatio >= 0.5 && p99Ratio <= 2.0 ? "met" : "MISSED");
    }
}

} // namespace

int main(int argc, char** argv)
{
    UApplication::CreateQueue();
    UTransport::InitTransport();
    for (int round = 1; round <= rounds; ++round) {
        for (const Load& load : loads) {
            for (Relay relay : {Relay::Host, Relay::Forwarder}) {
                std::string name = BenchmarkName(relay, load, round);
                benchmark::RegisterBenchmark(name.c_str(), RelayStrokes, relay, load.run, name)
                    ->Iterations(1)
                    ->UseRealTime()
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    return bench::RunAndCompare(argc, argv, PrintComparison);
}
