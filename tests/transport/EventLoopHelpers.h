#pragma once

#include "platform/events/EventWait.h"

#include <cstdint>
#include <functional>

// Runs the native event wait until done() holds; false when the watchdog ran out first, so
// that a lost notice fails the test instead of hanging it.
inline bool RunNativeUntil(const std::function<bool()>& done, uint32_t watchdogMilliseconds = 5000)
{
    using platform::EventWait;
    uint32_t start = EventWait::NowMilliseconds();
    while (!done()) {
        if (EventWait::NowMilliseconds() - start >= watchdogMilliseconds)
            return false;
        EventWait::The().Wait(20);
    }
    return true;
}

// Runs the native event wait for a while, for checks that something does not happen.
inline void RunNativeFor(uint32_t milliseconds)
{
    RunNativeUntil([] { return false; }, milliseconds);
}
