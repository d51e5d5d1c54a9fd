// Relay through the host: guests' 20-point pencil strokes taken by a real connection manager,
// decoded and drawn on a board as the program does, and relayed to every other guest over
// loopback, beside a batching epoll forwarder doing the relaying alone in the same run. Each
// load runs on host and forwarder in turn, round after round, and every figure is printed as
// the median over the rounds with its spread.
//   throughput: one guest writes as fast as it can, four read.
//   paced:1k, paced:10k: one guest writes at that rate, four read; one-way latency.
//   guests:N: N guests each drawing 100 strokes a second, each reading all the others'.
//   flood: one guest at 100 a second while another floods; compared with flood:off, the same
//   without the flooder.
// A guest may send a host 2000 strokes a second; throughput and paced:10k ask more of one
// guest, so for them the host lifts that budget to measure the relay itself. The other loads
// keep it.
#include "bench/support/BatchingForwarder.h"
#include "bench/support/BenchAddresses.h"
#include "bench/support/Figures.h"
#include "bench/support/GuestGroup.h"
#include "bench/support/Spread.h"
#include "collab/ConnectionManager.h"
#include "framework/data/SError.h"
#include "framework/transport/UTransport.h"
#include "framework/window/UApplication.h"
#include "platform/events/EventWait.h"
#include "whiteboard/DrawOpApply.h"
#include "whiteboard/DrawOpCodec.h"
#include "whiteboard/WhiteboardImage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Puts the same guest groups through the real host and through a bare forwarder and compares the
// two. RunOnHost and RunOnForwarder each build a relay, let the guests join one by one, then run
// the relay on the calling thread until the guests finish, which is why that thread's CPU time is
// the relay's cost. RelayLoad stores the figures under the benchmark's name, and PrintComparison
// finds them again by rebuilding that name. The message queue and the transport must be set up
// before the first host is built, which main does.
constexpr uint16_t collaborationPort = 2007;

// The rest of the program as a host needs it for drawing messages: each is decoded, drawn on
// the board and marks its author's colour, as the program's own handler does.
class DrawingHostEvents : public CollaborationEvents
{
public:
    explicit DrawingHostEvents(ConnectionsList*& connections) : m_connections(connections) {}

    const unsigned char* LocalUserName() const override
    {
        // A counted string: the first byte is the length, 4 for "Host". The escape ends before the
        // H because that is no hex digit.
        return reinterpret_cast<const unsigned char*>("\x04Host");
    }
    void PlaySound(int) override {}
    void ShowAlert(int) override {}
    void ShowPrivilegeRefusal(const char*) override {}
    void SetStatus(int) override {}
    // An empty result means a malformed message, 0 one that is not a drawing message, and any
    // other value the payload length of the operation that was drawn.
    std::optional<uint32_t> ApplyDrawingMessage(uint32_t sender, uint16_t type,
                                                const uint8_t* payload, uint32_t length) override
    {
        switch (DrawOpCodec::Decode(type, payload, length, *m_op)) {
        case DrawOpCodec::DecodeResult::Malformed:
            return std::nullopt;
        case DrawOpCodec::DecodeResult::NotDrawing:
            return 0;
        case DrawOpCodec::DecodeResult::Decoded:
            break;
        }
        DrawOpApply::Apply(m_board, *m_op);
        // An operation without an author mark leaves the sender's colour in the list as it was.
        if (auto colour = DrawOpCodec::AuthorMark(*m_op))
            m_connections->SetEntryColour(sender, *colour);
        return m_op->payloadLength;
    }
    void AppendChatLine(const char*, uint32_t) override {}
    void ClearChat() override {}
    void EraseBoardForJoining() override {}
    bool BeginIncomingPicture(uint32_t, const PictureDescription&) override { return true; }
    void AddPictureData(uint32_t, const uint8_t*, uint32_t) override {}
    void AbandonIncomingPicture(uint32_t) override {}
    PictureDescription BoardPicture(std::vector<uint8_t>&) override { return {}; }
    void AskAboutNewcomer(LinkRecord*, const std::string&) override {}
    void LinkGoing(LinkRecord*) override {}
    void AskAboutRedirect(const std::string&, const std::string&) override {}

private:
    // Refers to the owner's pointer instead of copying it, because the list belongs to the
    // manager, which is built after this object and needs it.
    ConnectionsList*& m_connections;
    WhiteboardImage m_board;
    // One operation serves all messages, so receiving a stroke does not allocate a new one. Each
    // Decode writes over the last result, which must therefore be used up before the call returns.
    std::unique_ptr<ReceivedOp> m_op = std::make_unique<ReceivedOp>();
};

class RelayHost
{
public:
    RelayHost(const std::string& address, int guests, bool liftBudget)
        : m_events(m_connections), m_manager(m_events, &RelayHost::Deliver, this)
    {
        // Fills in the pointer that m_events already refers to. This has to happen before the
        // listener opens, since a drawing message would otherwise meet a null list.
        m_connections = &m_manager.Connections();
        m_manager.maxGuests = uint32_t(guests);
        if (liftBudget) {
            // This is 4294967, the largest whole number that can be multiplied by 1000 without
            // overflowing 32 bits.
            m_manager.linkMessagesPerSecond = UINT32_MAX / 1000;
            m_manager.linkBytesPerSecond = UINT32_MAX / 1000;
        }
        // Set before the listener opens, so that it listens on the address the guests will connect
        // to.
        UTransport::SetListenAddressOverride(address.c_str());
        m_manager.OpenListener(collaborationPort);
    }

    // The program's run loop, until the condition holds or the time is up.
    template <typename Condition> bool RunUntil(const Condition& condition, uint32_t milliseconds)
    {
        uint32_t end = platform::EventWait::NowMilliseconds() + milliseconds;
        for (;;) {
            // Events are handled before the condition is tested, so it sees their effect, and the
            // time is checked last, so a condition met on the final pass still counts.
            UApplication::ProcessEvents();
            if (condition())
                return true;
            if (platform::EventWait::NowMilliseconds() > end)
                return false;
            // The short wait brings the loop back to conditions that no event of this thread
            // announces, such as the guests having finished.
            platform::EventWait::The().Wait(5);
        }
    }

    // A link counts once it has reached GuestAwaitingHeader and its user name is known. The number
    // must match exactly, so one link too many also gives false.
    bool Joined(size_t guests) const
    {
        if (m_manager.Links().size() != guests)
            return false;
        for (auto& link : m_manager.Links()) {
            if (link->state != LinkRecord::GuestAwaitingHeader || link->userName.empty())
                return false;
        }
        return true;
    }

private:
    // context is the RelayHost passed to the manager in the constructor, and object is the
    // transport the message is about.
    static void Deliver(void* context, void* object, uint32_t type, const void*, uint32_t)
    {
        static_cast<RelayHost*>(context)->m_manager.HandleTransportMessage(
            static_cast<Transport*>(object), type);
    }

    // The order of these three members matters. m_events refers to the pointer and m_manager to
    // m_events, and destruction runs backwards, so the manager goes while its events still exist.
    ConnectionsList* m_connections = nullptr;
    DrawingHostEvents m_events;
    ConnectionManager m_manager;
};

enum class Relay
{
    Host,
    Forwarder
};

// The name becomes part of the benchmark's name and is the key by which PrintComparison asks for
// the figures.
struct Load
{
    std::string name;
    bench::GroupRun run;
};

struct RunFigures
{
    bench::GroupFigures group;
    double cpuMicrosecondsPerInput = 0;
};

constexpr uint32_t runPatienceMilliseconds = 60000;

bool RunOnHost(const bench::GroupRun& run, RunFigures& figures)
{
    // A rate of 0 stands for as fast as possible, so it needs its own test: as a number it would
    // pass for a slow guest. The flood load is paced at 100 and therefore keeps the budget, which
    // then applies to its flooder too.
    bool liftBudget = run.rate == 0 || run.rate > ReceiveBudget::defaultMessagesPerSecond;
    RelayHost host(bench::BenchAddress(0), run.guests, liftBudget);
    bench::GuestGroup guests(bench::BenchAddress(0).c_str(), collaborationPort, run, [&](int i) {
        // The host runs on this thread, so it must be driven here for a joining guest to get any
        // answer. Guests count from 0: after guest 0 one link is awaited, after guest 3 four.
        if (!host.RunUntil([&] { return host.Joined(size_t(i) + 1); }, 5000))
            throw std::runtime_error("a guest did not join the host");
    });
    // Taken after all guests have joined, so the cost of greeting them is left out.
    uint64_t cpuBefore = bench::ThreadCpuNanoseconds();
    guests.Start();
    // The result is not looked at, because Collect decides below whether the run was complete.
    host.RunUntil([&] { return guests.Finished(); }, runPatienceMilliseconds);
    uint64_t cpu = bench::ThreadCpuNanoseconds() - cpuBefore;
    if (!guests.Collect(figures.group))
        return false;
    // The divisor is the messages that came in, not the copies sent on. 50 ms of CPU time for
    // 10000 strokes gives 5 us each, however many guests read them.
    figures.cpuMicrosecondsPerInput = double(cpu) / 1e3 / double(figures.group.inputMessages);
    return true;
}

bool RunOnForwarder(const bench::GroupRun& run, RunFigures& figures)
{
    bench::BatchingForwarder forwarder(bench::BenchAddress(1).c_str(), collaborationPort);
    bench::GuestGroup guests(bench::BenchAddress(1).c_str(), collaborationPort, run,
                             [&](int) { forwarder.AcceptOne(); });
    uint64_t cpuBefore = bench::ThreadCpuNanoseconds();
    guests.Start();
    forwarder.RunUntil([&] { return guests.Finished(); });
    uint64_t cpu = bench::ThreadCpuNanoseconds() - cpuBefore;
    if (!guests.Collect(figures.group))
        return false;
    figures.cpuMicrosecondsPerInput = double(cpu) / 1e3 / double(figures.group.inputMessages);
    return true;
}

// Gives for example Relay/host/paced:1k/round:2. Compare builds the same text from Prefix and its
// round suffix, so a change here must be made there too, or the figures are not found.
std::string Name(Relay relay, const Load& load, int round)
{
    return std::string("Relay/") + (relay == Relay::Host ? "host" : "forwarder") + "/" + load.name +
           "/round:" + std::to_string(round);
}

// run and name are taken by value because the benchmark runs after main's registration loop has
// ended.
void RelayLoad(benchmark::State& state, Relay relay, bench::GroupRun run, std::string name)
{
    RunFigures figures;
    for (auto _ : state) {
        bool completed = false;
        try {
            completed =
                relay == Relay::Host ? RunOnHost(run, figures) : RunOnForwarder(run, figures);
        } catch (const std::exception& error) {
            // The library requires the loop to be left after SkipWithError.
            state.SkipWithError(error.what());
            break;
        } catch (const SError& error) {
            // An SError is reported by its numbers: class 1, id 2 and platform code 3 read "error
            // 1/2 (3)".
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
    const std::pair<const char*, double> recorded[] = {
        {"msgs_per_second", figures.group.messagesPerSecond},
        {"p50_us", figures.group.p50Microseconds},
        {"p99_us", figures.group.p99Microseconds},
        {"cpu_us_per_input", figures.cpuMicrosecondsPerInput},
    };
    // The figures go to the benchmark's own output and to the record that PrintComparison reads.
    // This also happens after a failed run, where figures that were never filled in are still 0.
    for (auto& [figure, value] : recorded) {
        state.counters[figure] = value;
        bench::RecordFigure(name, figure, value);
    }
}

const std::vector<Load>& Loads()
{
    // Built on the first call and kept, so main and PrintComparison walk the same loads in the
    // same order.
    static const std::vector<Load> loads = [] {
        // The first three values are the guests, how many of them draw at the set rate, and that
        // rate in strokes a second. Five guests with one drawing leave four readers.
        std::vector<Load> list = {
            {"throughput", {5, 1, 0, 2000, 40000}},
            {"paced:1k", {5, 1, 1000, 200, 2000}},
            {"paced:10k", {5, 1, 10000, 2000, 20000}},
        };
        // The relay's output grows much faster than its input: 32 guests send 3200 strokes a
        // second, each going to 31 others, which makes 99200 copies a second.
        for (int guests : {2, 4, 8, 16, 32})
            list.push_back({"guests:" + std::to_string(guests), {guests, guests, 100, 20, 150}});
        // This load and the next differ only in the last value, so their ratio shows the flooder's
        // effect alone.
        list.push_back({"flood", {4, 1, 100, 20, 150, true}});
        list.push_back({"flood:off", {4, 1, 100, 20, 150, false}});
        return list;
    }();
    return loads;
}

constexpr int rounds = 3;

// The figure over the rounds, and its ratio to the figure of another relay or load, taken round
// by round.
struct Compared
{
    bench::Spread own, other, ratio;
};

Compared Compare(const std::string& ownPrefix, const std::string& otherPrefix, const char* figure)
{
    std::vector<double> own, other, ratios;
    for (int round = 1; round <= rounds; ++round) {
        std::string suffix = "/round:" + std::to_string(round);
        double a = bench::RecordedFigure(ownPrefix + suffix, figure);
        double b = bench::RecordedFigure(otherPrefix + suffix, figure);
        // A figure of 0 means that the run gave none. The round is then dropped on both sides,
        // which keeps the pairs matched and avoids dividing by zero.
        if (a == 0 || b == 0)
            continue;
        own.push_back(a);
        other.push_back(b);
        // The median of these ratios is what the targets use; it need not equal the ratio of the
        // two medians.
        ratios.push_back(a / b);
    }
    return {bench::SpreadOf(own), bench::SpreadOf(other), bench::SpreadOf(ratios)};
}

void PrintRow(const std::string& load, const char* figure, const Compared& c)
{
    // The column widths match those of the heading in PrintComparison and must change together
    // with them.
    std::printf("%-12s %-17s %10.1f [%9.1f %9.1f] %10.1f [%9.1f %9.1f] %6.2f [%5.2f %5.2f]\n",
                load.c_str(), figure, c.own.median, c.own.low, c.own.high, c.other.median,
                c.other.low, c.other.high, c.ratio.median, c.ratio.low, c.ratio.high);
}

// The caller decides whether the target is met, since some bounds are lower limits and others
// upper ones.
void PrintTarget(const char* what, bool met, double value, const char* bound)
{
    std::printf("target %-58s %6.2f (%s) %s\n", what, value, bound, met ? "met" : "MISSED");
}

std::string Prefix(Relay relay, const std::string& load)
{
    return std::string("Relay/") + (relay == Relay::Host ? "host" : "forwarder") + "/" + load;
}

void PrintComparison()
{
    std::printf("\n%-12s %-17s %10s [%9s %9s] %10s [%9s %9s] %6s [%5s %5s]\n", "load", "figure",
                "host", "min", "max", "forwarder", "min", "max", "ratio", "min", "max");
    for (const Load& load : Loads()) {
        for (const char* figure : {"msgs_per_second", "p50_us", "p99_us", "cpu_us_per_input"})
            PrintRow(load.name, figure,
                     Compare(Prefix(Relay::Host, load.name), Prefix(Relay::Forwarder, load.name),
                             figure));
    }
    std::printf("\n");
    double rate = Compare(Prefix(Relay::Host, "throughput"), Prefix(Relay::Forwarder, "throughput"),
                          "msgs_per_second")
                      .ratio.median;
    PrintTarget("throughput to 4 guests, host / forwarder", rate >= 0.25, rate, ">= 0.25");
    for (const char* load : {"paced:1k", "paced:10k"}) {
        for (const char* figure : {"p50_us", "p99_us"}) {
            double ratio =
                Compare(Prefix(Relay::Host, load), Prefix(Relay::Forwarder, load), figure)
                    .ratio.median;
            std::string what = std::string(load) + " " + figure + ", host / forwarder";
            PrintTarget(what.c_str(), ratio <= 2, ratio, "<= 2");
        }
    }
    double p50 =
        Compare(Prefix(Relay::Host, "guests:32"), Prefix(Relay::Forwarder, "guests:32"), "p50_us")
            .ratio.median;
    PrintTarget("guests:32 p50, host / forwarder", p50 <= 2, p50, "<= 2");
    double cpu = Compare(Prefix(Relay::Host, "guests:32"), Prefix(Relay::Host, "guests:2"),
                         "cpu_us_per_input")
                     .ratio.median;
    PrintTarget("host cpu per input message, 32 guests / 2 guests", cpu <= 1.5, cpu, "<= 1.5");
    // Each input goes out to every other guest, one send a link; the bare forwarder pays the
    // same sends, so its own ratio is the floor of the host's.
    double floor = Compare(Prefix(Relay::Forwarder, "guests:32"),
                           Prefix(Relay::Forwarder, "guests:2"), "cpu_us_per_input")
                       .ratio.median;
    std::printf("       %-58s %6.2f\n", "forwarder cpu per input message, 32 guests / 2 guests",
                floor);
    for (const char* figure : {"p50_us", "p99_us"}) {
        Compared flood =
            Compare(Prefix(Relay::Host, "flood"), Prefix(Relay::Host, "flood:off"), figure);
        std::string what =
            std::string("paced guest beside a flood, ") + figure + ", with / without (host)";
        PrintTarget(what.c_str(), flood.ratio.median <= 2, flood.ratio.median, "<= 2");
    }
}

} // namespace

int main(int argc, char** argv)
{
    UApplication::CreateQueue();
    UTransport::InitTransport();
    for (int round = 1; round <= rounds; ++round) {
        for (const Load& load : Loads()) {
            // Host and forwarder run a load directly after one another, and the whole set is
            // repeated per round, so a slow change in the machine's speed touches both sides of a
            // ratio alike.
            for (Relay relay : {Relay::Host, Relay::Forwarder}) {
                std::string name = Name(relay, load, round);
                // One iteration is a complete group run, so the library must not choose the count
                // itself. Wall time is used because much of a run is spent waiting or in the
                // guests.
                benchmark::RegisterBenchmark(name.c_str(), RelayLoad, relay, load.run, name)
                    ->Iterations(1)
                    ->UseRealTime()
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    // The comparison is handed over as a function, since it can only be printed once the
    // benchmarks have recorded their figures.
    return bench::RunAndCompare(argc, argv, PrintComparison);
}
