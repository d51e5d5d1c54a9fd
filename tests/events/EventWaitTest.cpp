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
    while (ticks < 3)
        EventWait::The().Wait(1000);
    EventWait::The().StopTimer(timer);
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
