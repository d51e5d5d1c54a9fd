/*
 * Checks posted calls, a repeating timer and descriptor watches on the single EventWait that The()
 * returns. DispatchPending looks once at what is ready, Wait lets it come within a limit, and both
 * tell by their result whether anything was dispatched. Because the tests share that object, each
 * stops its timer or removes its watches before it ends; a callback left behind would refer to
 * locals that are gone.
 */
#include "platform/events/EventWait.h"

#include <gtest/gtest.h>
#include <unistd.h>

using platform::EventWait;

TEST(EventWait, NativeCallsRunInPostingOrder)
{
    std::string order;
    EventWait::The().PostNative([&] { order += 'a'; });
    EventWait::The().PostNative([&] { order += 'b'; });
    EXPECT_TRUE(EventWait::The().DispatchPending());
    EXPECT_EQ(order, "ab");
}

TEST(EventWait, TimerWakesTheWait)
{
    int ticks = 0;
    auto timer = EventWait::The().StartTimer(5, [&] { ++ticks; });
    // Counts ticks, not returns from Wait, so a wait that ends without a tick just goes round
    // again.
    while (ticks < 3)
        EventWait::The().Wait(1000);
    EventWait::The().StopTimer(timer);
    // Equality also demands that the wait bringing the third tick does not run the callback a
    // second time.
    EXPECT_EQ(ticks, 3);
}

TEST(EventWait, ReadableDescriptorIsDispatched)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    unsigned seen = 0;
    auto watch =
        EventWait::The().AddWatch(fds[0], EventWait::Readable, [&](unsigned r) { seen = r; });
    EXPECT_FALSE(EventWait::The().DispatchPending());
    ASSERT_EQ(write(fds[1], "x", 1), 1);
    EXPECT_TRUE(EventWait::The().Wait(1000));
    EXPECT_TRUE(seen & EventWait::ReadyToRead);
    EventWait::The().RemoveWatch(watch);
    close(fds[0]);
    close(fds[1]);
}

TEST(EventWait, InterestDroppedIsNotReportedAndTakenUpAgainIs)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    int calls = 0;
    auto watch = EventWait::The().AddWatch(fds[0], EventWait::Readable, [&](unsigned) { ++calls; });
    ASSERT_EQ(write(fds[1], "x", 1), 1);
    EventWait::The().SetInterest(watch, 0);
    // The byte is still unread, so the descriptor is readable throughout; only the missing
    // interest keeps this wait quiet.
    EXPECT_FALSE(EventWait::The().Wait(20));
    EXPECT_EQ(calls, 0);
    // Dropped and taken up again between two waits: still reported.
    EventWait::The().SetInterest(watch, EventWait::Readable);
    EventWait::The().SetInterest(watch, 0);
    EventWait::The().SetInterest(watch, EventWait::Readable);
    EXPECT_TRUE(EventWait::The().Wait(1000));
    // Interest was set twice before the wait, yet the callback runs once.
    EXPECT_EQ(calls, 1);
    EventWait::The().RemoveWatch(watch);
    close(fds[0]);
    close(fds[1]);
}

// A dropped interest may stay with the kernel until a wait sleeps; nothing is reported for it
// meanwhile, by a look or by a wait.
TEST(EventWait, InterestDroppedAfterItsReportStaysQuietUntilTakenUpAgain)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    int calls = 0;
    auto watch = EventWait::The().AddWatch(fds[0], EventWait::Readable, [&](unsigned) { ++calls; });
    ASSERT_EQ(write(fds[1], "x", 1), 1);
    ASSERT_TRUE(EventWait::The().Wait(1000));
    ASSERT_EQ(calls, 1);
    EventWait::The().SetInterest(watch, 0);
    EXPECT_FALSE(EventWait::The().DispatchPending());
    EXPECT_FALSE(EventWait::The().Wait(20));
    EXPECT_FALSE(EventWait::The().DispatchPending());
    EXPECT_EQ(calls, 1);
    // Nobody has read the byte, so taking up the interest is enough for a new report, without
    // another write.
    EventWait::The().SetInterest(watch, EventWait::Readable);
    EXPECT_TRUE(EventWait::The().DispatchPending());
    EXPECT_EQ(calls, 2);
    EventWait::The().RemoveWatch(watch);
    close(fds[0]);
    close(fds[1]);
}

TEST(EventWait, RemovingAWatchWhoseDescriptorWasReusedLeavesTheNewWatchAlone)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    auto stale = EventWait::The().AddWatch(fds[0], EventWait::Readable, [](unsigned) {});
    EXPECT_FALSE(EventWait::The().DispatchPending());
    close(fds[0]); // closed before its watch was removed
    int again[2];
    ASSERT_EQ(pipe(again), 0);
    // Without the same number for both watches the rest would prove nothing.
    ASSERT_EQ(again[0], fds[0]) << "the lowest free number is given again";
    bool seen = false;
    auto fresh =
        EventWait::The().AddWatch(again[0], EventWait::Readable, [&](unsigned) { seen = true; });
    EXPECT_FALSE(EventWait::The().DispatchPending());
    // Both watches were made with the same number, so removal has to go by the watch; going by the
    // number would silence the fresh one.
    EventWait::The().RemoveWatch(stale);
    ASSERT_EQ(write(again[1], "x", 1), 1);
    EXPECT_TRUE(EventWait::The().Wait(1000));
    EXPECT_TRUE(seen);
    EventWait::The().RemoveWatch(fresh);
    // fds[0] is left out: it was closed above, and its number now belongs to again[0].
    close(fds[1]);
    close(again[0]);
    close(again[1]);
}
