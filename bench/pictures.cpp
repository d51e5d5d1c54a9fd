// Pictures between real copies of the program, headless, over loopback:
//   paste: a guest of a group of three pastes a 400 x 400 depth-32 picture; the time from the
//   paste until the host and the other guest both show it (the upload to the host, the host's
//   forwarding ticket and the other guest's download).
//   join: a copy joins a host whose board holds a drawing; the time from asking it to connect
//   until it shows the host's board (greeting, ticket and the snapshot's download).
// Beside them, in the same run: the same 640000 bytes sent once, and twice in a row (upload,
// then download), over a plain loopback socket. Every figure is the median over the rounds,
// with its spread. The copies are watched through their automation channels, whose round trips
// are part of each figure.
#include "bench/support/BenchAddresses.h"
#include "bench/support/PlainSockets.h"
#include "bench/support/Spread.h"
#include "platform/raster/PngWriter.h"
#include "tests/support/ProgramUnderTest.h"
#include "tests/support/WindowClicks.h"

#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int rounds = 7;
constexpr int side = 400;
constexpr size_t pictureBytes = size_t(side) * side * 4;

double Milliseconds(uint64_t nanoseconds)
{
    return double(nanoseconds) / 1e6;
}

std::string Hash(ProgramUnderTest& copy)
{
    return copy.Request("canvas-hash");
}

void WaitUntilShown(const std::vector<ProgramUnderTest*>& copies, const std::string& hash)
{
    uint64_t deadline = bench::NowNanoseconds() + 20000000000ull;
    for (ProgramUnderTest* copy : copies) {
        while (Hash(*copy) != hash) {
            if (bench::NowNanoseconds() > deadline)
                throw std::runtime_error("a copy never showed the picture");
        }
    }
}

void Connect(ProgramUnderTest& guest, const std::string& host, ProgramUnderTest& hostCopy,
             int links)
{
    guest.Request("connect " + host);
    uint64_t deadline = bench::NowNanoseconds() + 10000000000ull;
    for (;;) {
        std::string state = hostCopy.Request("state");
        size_t at = 0;
        int greeted = 0;
        while ((at = state.find("\"state\":9", at)) != std::string::npos) {
            ++greeted;
            ++at;
        }
        if (greeted >= links)
            return;
        if (bench::NowNanoseconds() > deadline)
            throw std::runtime_error("the guests did not join");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// A picture that differs from round to round, so that every paste changes the board.
std::string WritePicture(int round)
{
    std::vector<uint32_t> pixels(size_t(side) * side);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint32_t(i * 2654435761u + uint32_t(round) * 977u) & 0xFFFFFF;
    std::string path = "/tmp/quillboard-bench-" + std::to_string(getpid()) + ".png";
    if (!WritePng(platform::Surface{pixels.data(), side, side, side}, path))
        throw std::runtime_error("cannot write " + path);
    return path;
}

double PasteRound(int round, ProgramUnderTest& host, ProgramUnderTest& paster,
                  ProgramUnderTest& other)
{
    std::string path = WritePicture(round);
    uint64_t start = bench::NowNanoseconds();
    paster.Request("paste-image " + path);
    // Choosing the pencil in the tools window finishes the pasted selection.
    FramePoint pencil = ToolCell(0);
    ClickIn(paster, WindowOrigin(paster, 48, 224), pencil.x, pencil.y);
    std::string hash = Hash(paster);
    WaitUntilShown({&host, &other}, hash);
    uint64_t end = bench::NowNanoseconds();
    std::remove(path.c_str());
    return Milliseconds(end - start);
}

double JoinRound(int round, ProgramUnderTest& host, const std::string& hostAddress)
{
    host.Request("drag @Quillboard 20 " + std::to_string(20 + round) + " 380 380");
    std::string hash = Hash(host);
    ProgramUnderTest newcomer({"--listen-address", bench::BenchAddress(13)});
    uint64_t start = bench::NowNanoseconds();
    newcomer.Request("connect " + hostAddress);
    WaitUntilShown({&newcomer}, hash);
    uint64_t end = bench::NowNanoseconds();
    return Milliseconds(end - start);
}

// The same bytes over a plain socket, count times in a row, from the first write to the last
// byte read.
double PlainSocketRound(int count)
{
    std::string address = bench::BenchAddress(14);
    bench::PlainSocket listener = bench::ListenOn(address.c_str(), 2007);
    bench::PlainSocket sender = bench::ConnectTo(address.c_str(), 2007);
    bench::PlainSocket receiver = bench::AcceptFrom(listener);
    std::vector<uint8_t> bytes(pictureBytes, 0x5A);
    std::vector<uint8_t> sink(65536);
    uint64_t start = bench::NowNanoseconds();
    std::thread writer([&] {
        for (int i = 0; i < count; ++i)
            bench::WriteAll(sender, bytes.data(), bytes.size());
    });
    size_t received = 0;
    while (received < pictureBytes * size_t(count)) {
        ssize_t got = ::recv(receiver.Descriptor(), sink.data(), sink.size(), 0);
        if (got <= 0)
            bench::FailWithErrno("recv");
        received += size_t(got);
    }
    uint64_t end = bench::NowNanoseconds();
    writer.join();
    return Milliseconds(end - start);
}

void Print(const char* what, const std::vector<double>& values)
{
    bench::Spread spread = bench::SpreadOf(values);
    std::printf("%-52s %8.2f ms  (%.2f to %.2f)\n", what, spread.median, spread.low, spread.high);
}

} // namespace

int main()
{
    try {
        std::string hostAddress = bench::BenchAddress(10);
        ProgramUnderTest host({"--listen-address", hostAddress});
        ProgramUnderTest paster({"--listen-address", bench::BenchAddress(11)});
        ProgramUnderTest other({"--listen-address", bench::BenchAddress(12)});
        Connect(paster, hostAddress, host, 1);
        Connect(other, hostAddress, host, 2);

        std::vector<double> paste, join, once, twice;
        for (int round = 1; round <= rounds; ++round) {
            paste.push_back(PasteRound(round, host, paster, other));
            join.push_back(JoinRound(round, host, hostAddress));
            once.push_back(PlainSocketRound(1));
            twice.push_back(PlainSocketRound(2));
        }
        std::printf("400 x 400 depth 32 (%zu bytes), %d rounds\n", pictureBytes, rounds);
        Print("paste: paste to drawn on host and other guest", paste);
        Print("join: connect to the host's board drawn", join);
        Print("baseline: the bytes once over a plain socket", once);
        Print("baseline: the bytes twice over a plain socket", twice);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_pictures: %s\n", error.what());
        return 1;
    }
    return 0;
}
