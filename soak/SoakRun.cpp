// `make soak`: one host copy for a minute (or the seconds given) under drawing load from every
// guest it has room for, with a guest that never reads, one that greets a byte a second, one
// reset in the middle of a message every second, and a flood of 1000 connections a second.
// Prints, per sender, the messages lost, duplicated or reordered on the way to each other
// drawer, the host's memory before and after, and the slowest `state` answer; fails on any
// loss or crash.
#include "soak/Adversaries.h"
#include "soak/Drawer.h"
#include "tests/support/ProgramUnderTest.h"
#include "tests/support/WirePeer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Until preferences can raise it, a host takes four guests; the guest that never reads and
// the one reset every second take two of the places.
constexpr int mostGuests = 4;
constexpr int drawerCount = mostGuests - 2;
constexpr int messagesPerSecond = 100;
constexpr int floodPerSecond = 1000;

long ResidentKilobytes(int pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    }
    return -1;
}

int CountOf(const std::string& text, const std::string& what)
{
    int count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

bool WaitForJoinedLinks(ProgramUnderTest& host, int links)
{
    auto end = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < end) {
        if (CountOf(host.Request("state"), "\"state\":9") >= links)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    const std::string address = UniqueLoopbackAddress(2);
    ProgramUnderTest host({"--listen-address", address});

    std::vector<std::unique_ptr<Drawer>> drawers;
    for (int i = 0; i < drawerCount; ++i) {
        drawers.push_back(std::make_unique<Drawer>());
        if (!drawers.back()->Join(address, "Drawer " + std::to_string(i + 1)))
            return std::fprintf(stderr, "soak: a drawer could not connect\n"), 1;
    }
    WirePeer neverReads;
    if (!neverReads.Connect(address, 2007))
        return std::fprintf(stderr, "soak: the silent guest could not connect\n"), 1;
    neverReads.SendGreeting();
    neverReads.SendName("Never Reads");
    if (!WaitForJoinedLinks(host, drawerCount + 1))
        return std::fprintf(stderr, "soak: the guests did not join: %s\n",
                            host.Request("state").c_str()),
               1;
    long rssBefore = ResidentKilobytes(host.ProcessId());

    std::atomic<bool> stop = false;
    std::vector<std::thread> drawing;
    for (auto& drawer : drawers)
        drawing.emplace_back([&drawer, &stop] { drawer->Draw(messagesPerSecond, stop); });
    auto flood = std::async(std::launch::async, Adversaries::FloodConnections, address,
                            floodPerSecond, std::cref(stop));
    auto slow =
        std::async(std::launch::async, Adversaries::GreetOneByteASecond, address, std::cref(stop));
    auto resets =
        std::async(std::launch::async, Adversaries::ResetMidMessage, address, std::cref(stop));

    double worstState = 0;
    bool stateFailed = false;
    auto end = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < end) {
        auto asked = Clock::now();
        bool answered = host.Request("state").rfind("ok ", 0) == 0;
        double took = std::chrono::duration<double, std::milli>(Clock::now() - asked).count();
        worstState = std::max(worstState, took);
        stateFailed |= !answered;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    stop = true;
    for (auto& thread : drawing)
        thread.join();
    uint32_t floods = flood.get(), slowBytes = slow.get(), resetCount = resets.get();
    for (auto& drawer : drawers)
        drawer->Drain(3000);
    long rssAfter = ResidentKilobytes(host.ProcessId());
    bool running = host.IsRunning();
    std::string finalState = host.Request("state");
    bool errorShown = finalState.find("\"errorBoxes\":[]") == std::string::npos;

    bool failed = !running || stateFailed || errorShown;
    std::printf("soak: %d s, %d drawers at %d messages/s, %u connections flooded, %u bytes sent "
                "slowly, %u guests reset mid-message\n",
                seconds, drawerCount, messagesPerSecond, floods, slowBytes, resetCount);
    std::printf("%-8s %-8s %8s %8s %6s %10s %9s\n", "sender", "receiver", "sent", "received",
                "lost", "duplicated", "reordered");
    for (auto& sender : drawers) {
        for (auto& receiver : drawers) {
            if (sender == receiver)
                continue;
            Drawer::FromSender got;
            auto found = receiver->Received().find(sender->UserId());
            if (found != receiver->Received().end())
                got = found->second;
            uint32_t lost = sender->Sent() - uint32_t(got.seen.size());
            std::printf("%-8u %-8u %8u %8zu %6u %10u %9u\n", sender->UserId(), receiver->UserId(),
                        sender->Sent(), got.seen.size(), lost, got.duplicated, got.reordered);
            failed |= lost || got.duplicated || got.reordered || sender->UserId() == 0;
        }
        failed |= sender->WasDropped();
    }
    std::printf("host resident memory: %ld KiB before, %ld KiB after\n", rssBefore, rssAfter);
    std::printf("slowest state answer: %.1f ms%s\n", worstState,
                stateFailed ? " (some went unanswered)" : "");
    std::printf("host %s, %s\n", running ? "still running" : "ENDED",
                errorShown ? "SHOWED ERRORS" : "no error shown");
    std::printf("soak %s\n", failed ? "FAILED" : "passed");
    if (running)
        host.Request("quit");
    return failed ? 1 : 0;
}
