#include "platform/events/EventWait.h"

#include <sys/epoll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <deque>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

struct Watch
{
    int descriptor;
    unsigned interest;
    std::function<void(unsigned)> callback;
    unsigned kernelInterest = 0; // what the epoll set holds; 0: not in it
    bool dirty = false;
};

uint32_t EpollEvents(unsigned interest)
{
    return (interest & EventWait::Readable ? EPOLLIN : 0u) |
           (interest & EventWait::Writable ? EPOLLOUT : 0u);
}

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

// Watches live in an epoll set, so that a wait costs what is ready, not what is watched.
// Interest changes are only noted as they happen and handed to the kernel just before the next
// wait: a socket's read interest that is dropped by its notice and taken up again by the read
// that follows costs no system call at all.
struct EventWait::State
{
    std::unordered_map<WatchId, Watch> watches;
    std::vector<WatchId> dirtyWatches;
    std::vector<SystemTimer> timers;
    std::deque<std::function<void()>> natives;
    uint32_t nextId = 1;
    int epoll = ::epoll_create1(EPOLL_CLOEXEC);
    std::vector<epoll_event> ready = std::vector<epoll_event>(256);

    ~State()
    {
        if (epoll >= 0)
            ::close(epoll);
    }

    uint32_t NewId()
    {
        uint32_t id = nextId++;
        if (nextId == 0)
            nextId = 1;
        return id;
    }

    Watch* FindWatch(WatchId id)
    {
        auto it = watches.find(id);
        return it == watches.end() ? nullptr : &it->second;
    }

    void MarkDirty(WatchId id, Watch& watch)
    {
        if (!watch.dirty) {
            watch.dirty = true;
            dirtyWatches.push_back(id);
        }
    }

    // Before a wait that only looks, a dropped interest stays with the kernel: what it reports
    // is not dispatched, and the read that usually follows takes the interest up again.
    void HandInterests(bool beforeSleeping)
    {
        size_t deferred = 0;
        for (WatchId id : dirtyWatches) {
            Watch* watch = FindWatch(id);
            if (!watch)
                continue;
            if (!beforeSleeping && !watch->interest && watch->kernelInterest) {
                dirtyWatches[deferred++] = id;
                continue;
            }
            watch->dirty = false;
            if (watch->interest == watch->kernelInterest)
                continue;
            epoll_event event{EpollEvents(watch->interest), {.u32 = id}};
            int operation = !watch->interest         ? EPOLL_CTL_DEL
                            : !watch->kernelInterest ? EPOLL_CTL_ADD
                                                     : EPOLL_CTL_MOD;
            if (::epoll_ctl(epoll, operation, watch->descriptor, &event) == 0 ||
                operation == EPOLL_CTL_DEL)
                watch->kernelInterest = watch->interest;
        }
        dirtyWatches.resize(deferred);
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
        HandInterests(timeout != 0);
        int count = ::epoll_wait(epoll, ready.data(), int(ready.size()), timeout);
        if (count <= 0)
            return false;
        // A copy, because callbacks may add and remove watches.
        std::vector<epoll_event> events(ready.begin(), ready.begin() + count);
        bool dispatched = false;
        for (const epoll_event& event : events) {
            Watch* watch = FindWatch(event.data.u32);
            if (!watch)
                continue;
            unsigned readiness = 0;
            // Interest dropped since the wait began is not reported.
            if ((event.events & EPOLLIN) && (watch->interest & Readable))
                readiness |= ReadyToRead;
            if ((event.events & EPOLLOUT) && (watch->interest & Writable))
                readiness |= ReadyToWrite;
            if (event.events & EPOLLHUP)
                readiness |= Hangup;
            if (event.events & EPOLLERR)
                readiness |= Failed;
            if (!readiness || !watch->interest)
                continue;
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
    Watch& watch = m_state->watches[id];
    watch = {descriptor, interest, std::move(callback)};
    m_state->MarkDirty(id, watch);
    return id;
}

void EventWait::SetInterest(WatchId id, unsigned interest)
{
    Watch* watch = m_state->FindWatch(id);
    if (!watch || watch->interest == interest)
        return;
    watch->interest = interest;
    m_state->MarkDirty(id, *watch);
}

void EventWait::RemoveWatch(WatchId id)
{
    auto it = m_state->watches.find(id);
    if (it == m_state->watches.end())
        return;
    // The descriptor is still open here; the set must not keep it once it is closed and its
    // number given to another.
    int descriptor = it->second.descriptor;
    bool registered = it->second.kernelInterest != 0;
    m_state->watches.erase(it);
    // A descriptor closed early may already have been given to a newer watch: that one keeps
    // its place in the set.
    bool reused =
        std::any_of(m_state->watches.begin(), m_state->watches.end(),
                    [descriptor](auto& entry) { return entry.second.descriptor == descriptor; });
    if (registered && !reused)
        ::epoll_ctl(m_state->epoll, EPOLL_CTL_DEL, descriptor, nullptr);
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
