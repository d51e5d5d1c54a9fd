#include "platform/events/EventWait.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <deque>
#include <vector>

namespace platform {

namespace {

struct Watch
{
    EventWait::WatchId id;
    int descriptor;
    unsigned interest;
    std::function<void(unsigned)> callback;
};

struct SystemTimer
{
    EventWait::TimerId id;
    uint32_t period;
    uint64_t deadline;
    std::function<void()> callback;
};

uint64_t MonotonicMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

struct EventWait::State
{
    std::vector<Watch> watches;
    std::vector<SystemTimer> timers;
    std::deque<std::function<void()>> natives;
    uint32_t nextId = 1;
    std::vector<pollfd> pollSet;
    std::vector<WatchId> pollOwners;

    uint32_t NewId()
    {
        uint32_t id = nextId++;
        if (nextId == 0)
            nextId = 1;
        return id;
    }

    Watch* FindWatch(WatchId id)
    {
        auto it =
            std::find_if(watches.begin(), watches.end(), [id](auto& w) { return w.id == id; });
        return it == watches.end() ? nullptr : &*it;
    }

    SystemTimer* FindTimer(TimerId id)
    {
        auto it = std::find_if(timers.begin(), timers.end(), [id](auto& t) { return t.id == id; });
        return it == timers.end() ? nullptr : &*it;
    }

    // Milliseconds until the nearest timer is due, or -1 when there is none.
    int MillisecondsToNextTimer(uint64_t now) const
    {
        if (timers.empty())
            return -1;
        uint64_t nearest = timers.front().deadline;
        for (auto& timer : timers)
            nearest = std::min(nearest, timer.deadline);
        return nearest <= now ? 0 : int(std::min<uint64_t>(nearest - now, 1u << 30));
    }

    bool DispatchNatives()
    {
        // Only what was posted before this point runs now, so a call that posts again cannot
        // starve the other sources.
        size_t count = natives.size();
        for (size_t i = 0; i < count && !natives.empty(); ++i) {
            auto call = std::move(natives.front());
            natives.pop_front();
            call();
        }
        return count > 0;
    }

    bool DispatchTimers()
    {
        uint64_t now = MonotonicMilliseconds();
        std::vector<TimerId> due;
        for (auto& timer : timers) {
            if (timer.deadline <= now)
                due.push_back(timer.id);
        }
        for (TimerId id : due) {
            SystemTimer* timer = FindTimer(id);
            if (!timer)
                continue;
            timer->deadline = std::max(timer->deadline + timer->period, now + 1);
            auto callback = timer->callback;
            callback();
        }
        return !due.empty();
    }

    bool Poll(int timeout)
    {
        pollSet.clear();
        pollOwners.clear();
        for (auto& watch : watches) {
            if (!watch.interest)
                continue;
            short events = 0;
            if (watch.interest & Readable)
                events |= POLLIN;
            if (watch.interest & Writable)
                events |= POLLOUT;
            pollSet.push_back({watch.descriptor, events, 0});
            pollOwners.push_back(watch.id);
        }
        int ready = ::poll(pollSet.data(), pollSet.size(), timeout);
        if (ready <= 0)
            return false;
        // Copies, because callbacks may add and remove watches.
        auto results = pollSet;
        auto owners = pollOwners;
        bool dispatched = false;
        for (size_t i = 0; i < results.size(); ++i) {
            if (!results[i].revents)
                continue;
            Watch* watch = FindWatch(owners[i]);
            if (!watch)
                continue;
            unsigned readiness = 0;
            if (results[i].revents & POLLIN)
                readiness |= ReadyToRead;
            if (results[i].revents & POLLOUT)
                readiness |= ReadyToWrite;
            if (results[i].revents & POLLHUP)
                readiness |= Hangup;
            if (results[i].revents & (POLLERR | POLLNVAL))
                readiness |= Failed;
            auto callback = watch->callback;
            callback(readiness);
            dispatched = true;
        }
        return dispatched;
    }
};

EventWait& EventWait::The()
{
    static EventWait instance;
    return instance;
}

EventWait::EventWait() : m_state(new State)
{
}

EventWait::~EventWait()
{
    delete m_state;
}

EventWait::WatchId EventWait::AddWatch(int descriptor, unsigned interest,
                                       std::function<void(unsigned)> callback)
{
    WatchId id = m_state->NewId();
    m_state->watches.push_back({id, descriptor, interest, std::move(callback)});
    return id;
}

void EventWait::SetInterest(WatchId id, unsigned interest)
{
    if (Watch* watch = m_state->FindWatch(id))
        watch->interest = interest;
}

void EventWait::RemoveWatch(WatchId id)
{
    std::erase_if(m_state->watches, [id](auto& w) { return w.id == id; });
}

EventWait::TimerId EventWait::StartTimer(uint32_t period, std::function<void()> callback)
{
    TimerId id = m_state->NewId();
    period = std::max<uint32_t>(period, 1);
    m_state->timers.push_back({id, period, MonotonicMilliseconds() + period, std::move(callback)});
    return id;
}

void EventWait::StopTimer(TimerId id)
{
    std::erase_if(m_state->timers, [id](auto& t) { return t.id == id; });
}

void EventWait::PostNative(std::function<void()> call)
{
    m_state->natives.push_back(std::move(call));
}

bool EventWait::HasPendingNatives() const
{
    return !m_state->natives.empty();
}

bool EventWait::DispatchPending()
{
    bool dispatched = m_state->DispatchNatives();
    dispatched |= m_state->Poll(0);
    dispatched |= m_state->DispatchTimers();
    return dispatched;
}

bool EventWait::Wait(int timeoutMilliseconds)
{
    if (!m_state->natives.empty())
        return m_state->DispatchNatives();
    uint64_t start = MonotonicMilliseconds();
    for (;;) {
        uint64_t now = MonotonicMilliseconds();
        int timeout = m_state->MillisecondsToNextTimer(now);
        if (timeoutMilliseconds >= 0) {
            int left =
                int(std::max<int64_t>(0, int64_t(start) + timeoutMilliseconds - int64_t(now)));
            timeout = timeout < 0 ? left : std::min(timeout, left);
        }
        bool dispatched = m_state->Poll(timeout);
        dispatched |= m_state->DispatchTimers();
        dispatched |= m_state->DispatchNatives();
        if (dispatched)
            return true;
        if (timeoutMilliseconds >= 0 && MonotonicMilliseconds() >= start + timeoutMilliseconds)
            return false;
    }
}

uint32_t EventWait::NowMilliseconds()
{
    return uint32_t(MonotonicMilliseconds());
}

} // namespace platform
