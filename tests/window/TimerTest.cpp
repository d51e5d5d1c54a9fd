/*
 * Checks timers from creation to disposal by counting the msg_Timer messages that reach CountTick.
 * Time passes in RunNativeEventsFor, which leaves ticks waiting in the queue; a loop over
 * DispatchNextMessage then delivers them and raises s_ticks. The two steps are kept apart so that
 * a test can look at the queue between firing and delivery.
 */
#include "framework/data/SError.h"
#include "framework/window/UTimer.h"

#include "platform/events/EventWait.h"

#include <gtest/gtest.h>

namespace {

int s_ticks;

void CountTick(void*, void*, uint32_t type, const void*, uint32_t)
{
    if (type == msg_Timer)
        ++s_ticks;
}

// Lets the system timers run without delivering framework messages.
void RunNativeEventsFor(uint32_t milliseconds)
{
    uint32_t end = platform::EventWait::NowMilliseconds() + milliseconds;
    while (platform::EventWait::NowMilliseconds() < end)
        platform::EventWait::The().Wait(int(end - platform::EventWait::NowMilliseconds()));
}

class TimerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UApplication::CreateQueue();
        // Messages left queued by an earlier test would otherwise be delivered in this one and
        // spoil its count.
        while (UApplication::DispatchNextMessage()) {
        }
        s_ticks = 0;
    }
};

TEST_F(TimerTest, UndeliveredTicksCoalesceIntoOne)
{
    UTimerRef timer = UTimer::New(CountTick, nullptr, 2, true);
    RunNativeEventsFor(30);
    while (UApplication::DispatchNextMessage()) {
    }
    // The repeating timer had 30 ms to fire again and again, but undelivered ticks share one
    // queued message, so the drain calls CountTick once.
    EXPECT_EQ(s_ticks, 1);
    UTimer::Dispose(timer);
}

TEST_F(TimerTest, DisposalFlushesThePendingTick)
{
    UTimerRef timer = UTimer::New(CountTick, nullptr, 2, true);
    RunNativeEventsFor(20);
    EXPECT_TRUE(UApplication::HasQueuedMessages());
    // The check above proves that a tick was waiting, so the empty queue below is the work of
    // Dispose.
    UTimer::Dispose(timer);
    EXPECT_FALSE(UApplication::HasQueuedMessages());
}

TEST_F(TimerTest, OneShotTimerStopsAfterFiringAndCanBeRestarted)
{
    UTimerRef timer = UTimer::New(CountTick, nullptr, 2, false);
    RunNativeEventsFor(20);
    while (UApplication::DispatchNextMessage()) {
    }
    EXPECT_EQ(s_ticks, 1);
    EXPECT_FALSE(UTimer::IsRunning(timer));
    UTimer::Start(timer, 2, false);
    RunNativeEventsFor(20);
    while (UApplication::DispatchNextMessage()) {
    }
    EXPECT_EQ(s_ticks, 2);
    UTimer::Dispose(timer);
}

TEST_F(TimerTest, StartOfMissingTimerRaisesMissingObject)
{
    try {
        UTimer::Start(nullptr, 10, true);
        FAIL();
    } catch (const SError& error) {
        EXPECT_EQ(error.errorClass, 1);
        EXPECT_EQ(error.id, 2);
    }
}

} // namespace
