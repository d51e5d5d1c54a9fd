/*
 * Runs real copies of the program, each on its own loopback address, and puts them under strain:
 * descriptors running out, silent or surplus connections, padded messages, an unread channel and
 * requests out of range. Every copy is steered through its request channel, and the tests poll the
 * text of its "state" answer until an expected piece appears. Where a well-behaved copy would not
 * do, a WirePeer or a bare socket plays the other end of the connection. Steps that depend on the
 * program having taken notice of something wait for it in the state first, because a finished
 * connect alone does not show it.
 */
#include "tests/support/ProgramUnderTest.h"
#include "tests/support/WirePeer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

std::string CopyAddress(int copy)
{
    // The shift by one means copy 1 listens on UniqueLoopbackAddress(2), copy 2 on
    // UniqueLoopbackAddress(3). Both ends of a test must go through this function to meet.
    return UniqueLoopbackAddress(copy + 1);
}

std::unique_ptr<ProgramUnderTest> StartCopy(int copy)
{
    return std::make_unique<ProgramUnderTest>(
        std::vector<std::string>{"--listen-address", CopyAddress(copy)});
}

// Asks for a fresh state about every 20 ms until the condition accepts one. The deadline is looked
// at only between requests, so a slow answer can stretch the wait beyond the given time.
bool WaitFor(ProgramUnderTest& program, const std::function<bool(const std::string&)>& condition,
             int milliseconds = 5000)
{
    auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
    while (Clock::now() < end) {
        if (condition(program.Request("state")))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// A plain substring search, not a JSON parser: spacing and field order in the text must match the
// answer exactly.
bool Holds(const std::string& state, const std::string& text)
{
    return state.find(text) != std::string::npos;
}

// A guest copy has joined once its list holds itself and the host.
bool HasJoined(const std::string& state)
{
    // The comma after the 1 keeps a user such as 10 or 11 from passing for user 1.
    return Holds(state, "\"role\":\"guest\"") && Holds(state, "\"hostLinkState\":11") &&
           Holds(state, "{\"userId\":1,");
}

// A failed ASSERT leaves only this helper, so the calling test runs on and notices the missing
// peer at its next wait.
void Join(WirePeer& peer, const std::string& address, const std::string& name)
{
    ASSERT_TRUE(peer.Connect(address, 2007));
    peer.SendGreeting();
    peer.SendName(name);
}

// Waits until the peer sees its connection closed; false when it stays open that long.
bool ClosesWithin(WirePeer& peer, int milliseconds)
{
    auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
    while (Clock::now() < end) {
        // The peer learns of a close only by reading, so it has to be pumped before each look at
        // Closed.
        peer.Pump();
        if (peer.Closed())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// A connection attempt that never waits: the flood keeps going whatever the listener does.
int ConnectWithoutWaiting(const std::string& address)
{
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(2007);
    inet_pton(AF_INET, address.c_str(), &target.sin_addr);
    // On a non-blocking socket connect returns at once, normally with the attempt still in
    // progress, so its result is not looked at. The caller owns the descriptor and closes it.
    connect(fd, reinterpret_cast<sockaddr*>(&target), sizeof target);
    return fd;
}

int OpenDescriptors(int pid)
{
    // Linux lists one entry here for each open descriptor of that process. The descriptor used for
    // reading the folder belongs to the test and is not counted.
    auto entries = std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd");
    return int(std::distance(begin(entries), end(entries)));
}

TEST(Robustness, GuestFloodedWithConnectionsOnFewDescriptorsShowsNoErrorAndAcceptsAgain)
{
    auto host = StartCopy(1);
    auto guest = StartCopy(2);
    ASSERT_EQ(guest->Request("connect " + CopyAddress(1)), "ok");
    ASSERT_TRUE(WaitFor(*guest, HasJoined)) << guest->Request("state");

    // Room for a few more descriptors only: the flood runs the copy out of them at once.
    rlimit original{};
    ASSERT_EQ(prlimit(guest->ProcessId(), RLIMIT_NOFILE, nullptr, &original), 0);
    // With 12 descriptors open the soft limit becomes 15. The hard limit stays as it was, because
    // an unprivileged process may raise its soft limit again only up to the hard one.
    rlimit few{rlim_t(OpenDescriptors(guest->ProcessId()) + 3), original.rlim_max};
    ASSERT_EQ(prlimit(guest->ProcessId(), RLIMIT_NOFILE, &few, nullptr), 0);

    std::vector<int> held;
    auto end = Clock::now() + std::chrono::seconds(2);
    // Each round leaves 20 connections open and drops one straight away, so the listener meets
    // both lasting and vanished callers. If the test itself runs out of descriptors, socket gives
    // -1, and the connect and close on it merely fail.
    while (Clock::now() < end) {
        for (int i = 0; i < 20; ++i)
            held.push_back(ConnectWithoutWaiting(CopyAddress(2)));
        close(ConnectWithoutWaiting(CopyAddress(2)));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Asked while the flood's sockets are still open and the low limit still holds, so the answer
    // shows the guest under strain, not after recovery.
    std::string state = guest->Request("state", 20000);
    EXPECT_TRUE(Holds(state, "\"errorBoxes\":[]")) << state;
    EXPECT_TRUE(Holds(state, "\"dialogs\":[]")) << state;
    EXPECT_TRUE(HasJoined(state)) << state;

    // The held sockets go first and the limit is restored next; only then can the wait below see
    // the list of links run empty.
    for (int fd : held)
        close(fd);
    ASSERT_EQ(prlimit(guest->ProcessId(), RLIMIT_NOFILE, &original, nullptr), 0);
    // The listener takes connections again: a newcomer is greeted at once, as by any guest.
    ASSERT_TRUE(WaitFor(
        *guest, [](const std::string& s) { return Holds(s, "\"links\":[]"); }, 15000))
        << guest->Request("state");
    WirePeer newcomer;
    ASSERT_TRUE(newcomer.Connect(CopyAddress(2), 2007));
    std::vector<uint8_t> greeting;
    auto greetingDue = Clock::now() + std::chrono::seconds(5);
    // The deadline turns a greeting that never comes into a failed comparison below instead of an
    // endless loop.
    while (!newcomer.TakeGreeting(greeting) && Clock::now() < greetingDue) {
        newcomer.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(greeting, WirePeer::MainGreeting());
    EXPECT_TRUE(guest->IsRunning()) << guest->Stderr();
}

TEST(Robustness, SilentConnectionsKeepNoGuestOutAndAreClosedAfterTenSeconds)
{
    auto host = StartCopy(1);
    WirePeer silent[4];
    // Taken before the first connect, so the measured time can only overstate how long a
    // connection stayed open.
    auto connected = Clock::now();
    for (WirePeer& peer : silent)
        ASSERT_TRUE(peer.Connect(CopyAddress(1), 2007));
    auto guest = StartCopy(2);
    ASSERT_EQ(guest->Request("connect " + CopyAddress(1)), "ok");
    // Eleven seconds outlast the ten that silent connections are given, so a guest who gets in
    // only once they are gone still counts as joined.
    EXPECT_TRUE(WaitFor(*guest, HasJoined, 11000)) << guest->Request("state");

    // The peers are checked in turn against one common start. The first takes up most of the wait;
    // the others should be closed by then and pass at their first pump.
    for (WirePeer& peer : silent) {
        ASSERT_TRUE(ClosesWithin(peer, 14000));
        double seconds = std::chrono::duration<double>(Clock::now() - connected).count();
        EXPECT_GE(seconds, 9.5);
        EXPECT_LE(seconds, 12.5);
        // The host sends nothing to a peer that has not greeted it, whereas the guest in the test
        // above greets a newcomer first.
        EXPECT_TRUE(peer.Received().empty());
    }
    // The guest stayed.
    EXPECT_TRUE(HasJoined(guest->Request("state")));
}

TEST(Robustness, EightUngreetedConnectionsAreHeldAndANinthIsClosedAtOnce)
{
    auto host = StartCopy(1);
    WirePeer silent[8];
    for (WirePeer& peer : silent)
        ASSERT_TRUE(peer.Connect(CopyAddress(1), 2007));
    // The kernel completes a connect before the program accepts it, so the test waits until the
    // host itself lists eight links; otherwise the ninth might be taken in ahead of one of them.
    // The comma in the search text keeps states such as 10 or 11 out of the count.
    ASSERT_TRUE(WaitFor(*host, [](const std::string& state) {
        int links = 0;
        for (size_t at = state.find("\"state\":1,"); at != std::string::npos;
             at = state.find("\"state\":1,", at + 1))
            ++links;
        return links == 8;
    })) << host->Request("state");
    WirePeer ninth;
    ASSERT_TRUE(ninth.Connect(CopyAddress(1), 2007));
    // Two seconds are well short of the ten after which silent connections are closed anyway, so a
    // close seen here is a refusal and not that timeout.
    EXPECT_TRUE(ClosesWithin(ninth, 2000));
    for (WirePeer& peer : silent) {
        peer.Pump();
        EXPECT_FALSE(peer.Closed());
    }
}

TEST(Robustness, PaddedDrawingMessagesAreRelayedWithOnlyWhatTheirDecoderRead)
{
    auto host = StartCopy(1);
    WirePeer sender, viewer;
    Join(sender, CopyAddress(1), "Sender");
    Join(viewer, CopyAddress(1), "Viewer");
    // Both must be in the host's list before anything is drawn, or a message could be relayed
    // before the viewer is there to get it.
    ASSERT_TRUE(WaitFor(*host, [](const std::string& state) {
        return Holds(state, "\"name\":\"Sender\"") && Holds(state, "\"name\":\"Viewer\"");
    }));
    // Takes the greeting off the viewer's stream, so that what follows is read as messages.
    std::vector<uint8_t> greeting;
    while (!viewer.TakeGreeting(greeting))
        viewer.Pump();

    struct Case
    {
        uint16_t type;
        std::vector<uint8_t> payload;
        // Bytes of 0xEE added after the payload, and the payload size expected at the viewer. The
        // stroke has 8 leading bytes and two points of 4 bytes, 16 in all; its 3 bytes of padding
        // fall one short of another point.
        size_t padding;
        size_t relayed;
    } cases[] = {
        // A rectangle is 14 bytes, whatever follows.
        {2, {1, 2, 0, 0, 0, 0, 0, 10, 0, 10, 0, 60, 0, 50}, 60000, 14},
        // A stroke of two points and a partial third.
        {0, {2, 0, 0, 0, 0, 0, 0, 0, 0, 20, 0, 20, 0, 90, 0, 90}, 3, 16},
        // The board erase keeps its four zero bytes.
        {20, {0, 0, 0, 0}, 1000, 4},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> payload = c.payload;
        payload.resize(payload.size() + c.padding, 0xEE);
        sender.SendMessage(1, c.type, payload);
        WirePeer::Message message{};
        bool relayed = false;
        auto end = Clock::now() + std::chrono::seconds(5);
        while (!relayed && Clock::now() < end) {
            viewer.Pump();
            // Messages of other types, such as those about users joining, are taken and dropped
            // until the relayed one turns up.
            while (!relayed && viewer.TakeMessage(message))
                relayed = message.type == c.type;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(relayed) << "type " << c.type;
        EXPECT_EQ(message.payload.size(), c.relayed) << "type " << c.type;
        EXPECT_EQ(std::vector<uint8_t>(message.payload.begin(), message.payload.end()),
                  std::vector<uint8_t>(payload.begin(), payload.begin() + c.relayed));
        // What the host sent to the sender plays no part in the check and is thrown away before
        // the next case.
        sender.Pump();
        sender.Received().clear();
    }
}

TEST(Robustness, AChannelClientThatStopsReadingIsDroppedAndTheProgramRunsOn)
{
    auto host = StartCopy(1);
    // Far more answers than the channel keeps unread for a client.
    host->SendUnread("state", 20000);
    auto guest = StartCopy(2);
    // A guest can join only if the host still serves its network, so this shows that the unread
    // answers have not blocked it.
    ASSERT_EQ(guest->Request("connect " + CopyAddress(1)), "ok");
    EXPECT_TRUE(WaitFor(*guest, HasJoined, 10000)) << guest->Request("state");
    host->Reconnect();
    std::string state = host->Request("state");
    EXPECT_TRUE(Holds(state, "\"role\":\"host\"")) << state;
    EXPECT_TRUE(Holds(state, "\"state\":9")) << state;
}

TEST(Robustness, SleepAndCoordinatesAreBoundedBeforeTheyAreUsed)
{
    auto copy = StartCopy(1);
    // Covers a number too large for 64 bits, a negative time, trailing letters, and coordinates
    // just outside 16 bits (32768) or at the ends of 32 bits, where the difference of two would
    // overflow.
    for (const std::string request :
         {"sleep 3600001", "sleep 99999999999999999999", "sleep -5", "sleep 10x",
          "drag 2147483647 0 -2147483648 0 3", "move 32768 0", "click @Quillboard 0 -40000"}) {
        EXPECT_EQ(copy->Request(request).substr(0, 6), "error ") << request;
    }
    EXPECT_EQ(copy->Request("sleep 10"), "ok");
    EXPECT_EQ(copy->Request("move 32767 -32767"), "ok");
    // Shows that the channel still answers after the refusals.
    EXPECT_EQ(copy->Request("idle"), "ok");
}

} // namespace
