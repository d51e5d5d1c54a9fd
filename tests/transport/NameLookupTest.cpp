/*
 * Runs the platform's asynchronous name lookup against a fake name server on loopback, so that
 * answers, refusals and silence can be produced at will. Start hands the lookup a completion that
 * stores its result in outcome, and each test turns the native event loop until outcome is filled
 * or a set time has passed. Use has to come before Start, so that the query goes to the fake
 * server. The server override is set through a static call, so TearDown clears it before the next
 * test.
 */
#include "platform/net/NameLookup.h"
#include "tests/transport/EventLoopHelpers.h"
#include "tests/transport/FakeNameServer.h"

#include <gtest/gtest.h>

#include <optional>

using namespace platform;

namespace {

struct Outcome
{
    LookupError error;
    Ipv4Address address;
};

class NameLookupTest : public ::testing::Test
{
protected:
    void TearDown() override { NameLookup::ClearTestNameServer(); }

    void Use(const FakeNameServer& server, uint32_t timeoutMilliseconds = 5000)
    {
        NameLookup::SetTestNameServer(server.Endpoint(), timeoutMilliseconds);
    }

    // The completion captures the fixture, so the lookup must not outlive it. The caller has to
    // keep the returned pointer, because destroying a pending lookup cancels it.
    std::unique_ptr<NameLookup> Start(const char* name)
    {
        std::unique_ptr<NameLookup> lookup;
        EXPECT_TRUE(NameLookup::Start(
                        name,
                        [this](LookupError e, const Ipv4Address& a) {
                            outcome = {e, a};
                        },
                        lookup)
                        .Ok());
        return lookup;
    }

    std::optional<Outcome> outcome;
};

TEST_F(NameLookupTest, LocalhostComesFromTheHostsFile)
{
    FakeNameServer silent(FakeNameServer::Behaviour::Silent);
    // With 200 ms, a lookup that wrongly asked the silent server would soon end in an error.
    Use(silent, 200);
    auto lookup = Start("localhost");
    EXPECT_FALSE(outcome) << "the completion never runs inside Start";
    ASSERT_TRUE(RunNativeUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(outcome->error, LookupError::None);
    EXPECT_EQ(outcome->address.octets[0], 127);
    EXPECT_EQ(silent.QueriesSeen(), 0u);
}

TEST_F(NameLookupTest, AnswerGivesTheFirstAddress)
{
    FakeNameServer server(FakeNameServer::Behaviour::Answer, {{{10, 1, 2, 3}}, {{10, 9, 9, 9}}});
    Use(server);
    auto lookup = Start("board.example");
    ASSERT_TRUE(RunNativeUntil([&] { return outcome.has_value(); }));
    ASSERT_EQ(outcome->error, LookupError::None);
    const uint8_t expected[4] = {10, 1, 2, 3};
    EXPECT_TRUE(std::equal(expected, expected + 4, outcome->address.octets));
}

TEST_F(NameLookupTest, UnknownNameIsNotFound)
{
    FakeNameServer server(FakeNameServer::Behaviour::NoSuchName);
    Use(server);
    auto lookup = Start("no-such-host.invalid");
    ASSERT_TRUE(RunNativeUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(outcome->error, LookupError::HostNotFound);
    EXPECT_GE(server.QueriesSeen(), 1u);
}

TEST_F(NameLookupTest, SilentServerTimesOut)
{
    FakeNameServer silent(FakeNameServer::Behaviour::Silent);
    Use(silent, 100);
    auto lookup = Start("slow.example");
    ASSERT_TRUE(RunNativeUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(outcome->error, LookupError::TimedOut);
}

TEST_F(NameLookupTest, DestroyingAPendingLookupCancelsIt)
{
    FakeNameServer silent(FakeNameServer::Behaviour::Silent);
    Use(silent, 300);
    auto lookup = Start("pending.example");
    ASSERT_TRUE(RunNativeUntil([&] { return silent.QueriesSeen() == 1; }));
    lookup.reset();
    ASSERT_TRUE(RunNativeUntil([&] { return silent.OpenConnections() == 0; }))
        << "the resolver's connection is closed";
    // 400 ms outlasts the 300 ms limit, so a timeout that survived the reset would have filled
    // outcome by now.
    RunNativeFor(400);
    EXPECT_FALSE(outcome);
}

} // namespace
