// Transport throughput on loopback: a burst of messages handed to UTransport::Send on one end of
// a connection and taken on the other as the program's receive path takes them (on
// msg_TransportData, the waiting bytes peeked in place and consumed), through the program's
// run loop. The baseline moves the same bursts with send and recv on plain non-blocking sockets
// in a poll loop. Both ends live in one thread, so both sides pay for sending and receiving
// alike. Host and baseline take turns, round after round; the ratio is printed as the median
// of the rounds' ratios with its spread.
#include "bench/support/BenchAddresses.h"
#include "bench/support/Figures.h"
#include "bench/support/PlainSockets.h"
#include "bench/support/Spread.h"
#include "framework/data/SError.h"
#include "framework/transport/UTransport.h"
#include "framework/window/UApplication.h"
#include "platform/events/EventWait.h"

#include <benchmark/benchmark.h>
#include <poll.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr uint16_t transportPort = 2007;
constexpr uint32_t patienceMilliseconds = 5000;
// The send buffer size that UTransport gives its sockets, given to the plain ones too.
constexpr int sendBufferBytes = 65536;

// A connected pair of transports: the client end sends, the accepted end receives.
class TransportPair
{
public:
    TransportPair()
    {
        std::string listenAt = bench::BenchAddress(2);
        UTransport::SetListenAddressOverride(listenAt.c_str());
        m_listener = UTransport::NewTransport(transport_Stream);
        UTransport::SetTransportHandler(m_listener, &TransportPair::Deliver, this);
        TransportAddress address;
        address.numeric.port = transportPort;
        UTransport::Listen(m_listener, &address, numericAddressSize);
        m_client = UTransport::NewTransport(transport_Stream);
        UTransport::SetTransportHandler(m_client, &TransportPair::Deliver, this);
        sockaddr_in native = bench::LoopbackAddress(listenAt.c_str(), transportPort);
        std::memcpy(address.numeric.address, &native.sin_addr, 4);
        UTransport::Connect(m_client, &address, numericAddressSize);
        if (!RunUntil([this] { return m_server && m_connected; }))
            throw std::runtime_error("the transports did not connect");
    }

    ~TransportPair()
    {
        UTransport::DisposeTransport(m_server);
        UTransport::DisposeTransport(m_client);
        UTransport::DisposeTransport(m_listener);
        while (UApplication::DispatchNextMessage()) {
        }
    }

    TransportPair(const TransportPair&) = delete;
    TransportPair& operator=(const TransportPair&) = delete;

    // Sends count messages at once, then runs the program's loop until all have arrived.
    bool Move(const uint8_t* message, uint32_t size, int count)
    {
        uint64_t expected = m_received + uint64_t(size) * count;
        for (int i = 0; i < count; ++i)
            UTransport::Send(m_client, message, size);
        return RunUntil([&] { return m_received >= expected; });
    }

private:
    template <typename Condition> bool RunUntil(const Condition& condition)
    {
        uint32_t end = platform::EventWait::NowMilliseconds() + patienceMilliseconds;
        for (;;) {
            UApplication::ProcessEvents();
            if (condition())
                return true;
            if (platform::EventWait::NowMilliseconds() > end)
                return false;
            platform::EventWait::The().Wait(5);
        }
    }

    static void Deliver(void* context, void* object, uint32_t type, const void*, uint32_t)
    {
        auto* pair = static_cast<TransportPair*>(context);
        auto* transport = static_cast<Transport*>(object);
        if (type == msg_TransportAccept && transport == pair->m_listener) {
            pair->m_server = UTransport::Accept(pair->m_listener, nullptr, nullptr);
            UTransport::SetTransportHandler(pair->m_server, &TransportPair::Deliver, pair);
        } else if (type == msg_TransportConnected && transport == pair->m_client) {
            pair->m_connected = true;
        } else if (type == msg_TransportData && transport == pair->m_server) {
            const uint8_t* data = nullptr;
            uint32_t got = UTransport::PeekReceived(transport, &data);
            benchmark::DoNotOptimize(data);
            UTransport::ConsumeReceived(transport, got);
            pair->m_received += got;
        }
    }

    Transport* m_listener = nullptr;
    Transport* m_client = nullptr;
    Transport* m_server = nullptr;
    bool m_connected = false;
    uint64_t m_received = 0;
};

// The same pair on plain sockets.
class PlainPair
{
public:
    PlainPair() : m_listener(bench::ListenOn(bench::BenchAddress(3).c_str(), transportPort))
    {
        m_client = bench::ConnectTo(bench::BenchAddress(3).c_str(), transportPort);
        m_server = bench::AcceptFrom(m_listener);
        bench::SetSendBufferSize(m_client, sendBufferBytes);
        bench::SetNonBlocking(m_client);
        bench::SetNonBlocking(m_server);
    }

    // Sends count messages, waiting for the socket to take more whenever it is full, and reads
    // until all have arrived. The caller's bytes are sent from where they are; nothing is
    // copied on the way.
    bool Move(const uint8_t* message, uint32_t size, int count)
    {
        uint64_t unsent = uint64_t(size) * count;
        uint64_t unreceived = unsent;
        uint32_t offset = 0; // into the message being sent
        int idle = 0;
        while (unreceived) {
            while (unsent) {
                ssize_t sent =
                    ::send(m_client.Descriptor(), message + offset, size - offset, MSG_NOSIGNAL);
                if (sent <= 0)
                    break;
                unsent -= uint64_t(sent);
                offset = (offset + uint32_t(sent)) % size;
            }
            pollfd watched[2] = {{m_server.Descriptor(), POLLIN, 0},
                                 {m_client.Descriptor(), short(unsent ? POLLOUT : 0), 0}};
            if (::poll(watched, 2, 5) <= 0) {
                if ((idle += 5) > int(patienceMilliseconds))
                    return false;
                continue;
            }
            idle = 0;
            if (watched[0].revents & POLLIN) {
                ssize_t got;
                while ((got = ::recv(m_server.Descriptor(), m_sink.data(), m_sink.size(), 0)) > 0)
                    unreceived -= uint64_t(got);
            }
        }
        return true;
    }

private:
    bench::PlainSocket m_listener;
    bench::PlainSocket m_client;
    bench::PlainSocket m_server;
    std::vector<uint8_t> m_sink = std::vector<uint8_t>(256 * 1024);
};

// Messages per burst: small messages come in strokes' worth, large ones as a megabyte.
int BurstFor(uint32_t size)
{
    return size < 1024 ? 256 : 16;
}

constexpr int rounds = 5;

std::string Name(const char* side, uint32_t size, int round)
{
    return std::string("Transport/") + side + "/bytes:" + std::to_string(size) +
           "/round:" + std::to_string(round);
}

template <typename Pair>
void MoveBursts(benchmark::State& state, const char* side, uint32_t size, int round)
{
    int burst = BurstFor(size);
    std::vector<uint8_t> message(size, 0x5A);
    try {
        Pair pair;
        uint64_t start = bench::NowNanoseconds();
        for (auto _ : state) {
            if (!pair.Move(message.data(), size, burst)) {
                state.SkipWithError("a burst did not arrive");
                break;
            }
        }
        double seconds = double(bench::NowNanoseconds() - start) / 1e9;
        double messages = double(state.iterations()) * burst;
        state.SetItemsProcessed(int64_t(messages));
        state.SetBytesProcessed(int64_t(messages * size));
        state.counters["msgs_per_second"] = messages / seconds;
        bench::RecordFigure(Name(side, size, round), "msgs_per_second", messages / seconds);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    } catch (const SError& error) {
        std::string text = "error " + std::to_string(error.errorClass) + "/" +
                           std::to_string(error.id) + " (" + std::to_string(error.platformCode) +
                           ")";
        state.SkipWithError(text.c_str());
    }
}

constexpr uint32_t sizes[] = {88, 65536};

void PrintComparison()
{
    std::printf("\n%-8s %16s %16s %8s [%5s %5s]\n", "bytes", "utransport msg/s", "plain msg/s",
                "ratio", "min", "max");
    for (uint32_t size : sizes) {
        std::vector<double> transport, plain, ratios;
        for (int round = 1; round <= rounds; ++round) {
            double own = bench::RecordedFigure(Name("utransport", size, round), "msgs_per_second");
            double base = bench::RecordedFigure(Name("plain", size, round), "msgs_per_second");
            if (own == 0 || base == 0)
                continue;
            transport.push_back(own);
            plain.push_back(base);
            ratios.push_back(own / base);
        }
        bench::Spread ratio = bench::SpreadOf(ratios);
        std::printf("%-8u %16.0f %16.0f %8.2f [%5.2f %5.2f]\n", size,
                    bench::SpreadOf(transport).median, bench::SpreadOf(plain).median, ratio.median,
                    ratio.low, ratio.high);
        if (size == 65536)
            std::printf("target 64 KiB messages at least 0.8 of plain sockets: %s\n",
                        ratio.median >= 0.8 ? "met" : "MISSED");
    }
}

} // namespace

int main(int argc, char** argv)
{
    UApplication::CreateQueue();
    UTransport::InitTransport();
    for (int round = 1; round <= rounds; ++round) {
        for (uint32_t size : sizes) {
            benchmark::RegisterBenchmark(Name("utransport", size, round).c_str(),
                                         MoveBursts<TransportPair>, "utransport", size, round)
                ->MinTime(0.3)
                ->UseRealTime();
            benchmark::RegisterBenchmark(Name("plain", size, round).c_str(), MoveBursts<PlainPair>,
                                         "plain", size, round)
                ->MinTime(0.3)
                ->UseRealTime();
        }
    }
    return bench::RunAndCompare(argc, argv, PrintComparison);
}
