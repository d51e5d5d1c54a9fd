#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// The native event wait: one poll() over every registered descriptor, with the system timers
// kept as a deadline list. Everything the framework calls a native event (display input, socket
// readiness, name-lookup progress, automation requests, timer expiry, posted native calls)
// arrives here and is dispatched on the one user-interface thread.
class EventWait
{
public:
    using WatchId = uint32_t;
    using TimerId = uint32_t;

    enum Interest : unsigned
    {
        Readable = 1,
        Writable = 2,
    };
    // Handed to a watch callback: which of its interests are ready, plus Hangup/Error.
    enum Readiness : unsigned
    {
        ReadyToRead = 1,
        ReadyToWrite = 2,
        Hangup = 4,
        Failed = 8,
    };

    static EventWait& The();

    // Descriptor watches. A watch with no interest stays registered but is not polled.
    WatchId AddWatch(int descriptor, unsigned interest,
                     std::function<void(unsigned readiness)> callback);
    void SetInterest(WatchId watch, unsigned interest);
    void RemoveWatch(WatchId watch);

    // System timers: the callback runs every period until stopped. Ids are never 0.
    TimerId StartTimer(uint32_t periodMilliseconds, std::function<void()> callback);
    void StopTimer(TimerId timer);

    // A native event that is already pending (injected input, a deferred notice); it is
    // dispatched by the next DispatchPending or Wait, in posting order.
    void PostNative(std::function<void()> call);
    bool HasPendingNatives() const;

    // Dispatches what is ready now, without sleeping. Returns whether anything ran.
    bool DispatchPending();
    // Sleeps until at least one native event is ready (or timeoutMilliseconds passes; -1 waits
    // for ever), then dispatches what is ready. Returns whether anything ran.
    bool Wait(int timeoutMilliseconds = -1);

    // Milliseconds on a monotonic clock; what GetTickCount reports.
    static uint32_t NowMilliseconds();

    EventWait(const EventWait&) = delete;
    EventWait& operator=(const EventWait&) = delete;

private:
    EventWait();
    ~EventWait();
    struct State;
    State* m_state;
};

} // namespace platform
