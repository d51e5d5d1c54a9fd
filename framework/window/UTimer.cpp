/*
 * Turns platform timers into msg_Timer messages. A record holds the number of its running system
 * timer; when that fires, Tick posts with the record as object, so timers sharing a handler keep
 * separate ticks. Stop leaves an already queued tick in place, while Dispose removes it.
 */
#include "framework/window/UTimer.h"

#include "framework/data/SError.h"
#include "platform/events/EventWait.h"

#include <new>

struct UTimerRecord
{
    UTimerRecord* next;
    uint32_t systemTimer; // 0 while not running
    MessageProc proc;
    void* context;
    bool oneShot;
};

namespace {

UTimerRecord* s_timers; // newest first

void Link(UTimerRecord* timer)
{
    timer->next = s_timers;
    s_timers = timer;
}

void Unlink(UTimerRecord* timer)
{
    // link points at the pointer leading to each record, so removing the head needs no special
    // case.
    for (UTimerRecord** link = &s_timers; *link; link = &(*link)->next) {
        if (*link == timer) {
            *link = timer->next;
            return;
        }
    }
}

void EndSystemTimer(UTimerRecord* timer)
{
    if (timer->systemTimer) {
        platform::EventWait::The().StopTimer(timer->systemTimer);
        timer->systemTimer = 0;
    }
}

// The system timer is always ended before its record is freed, so the record a notification
// names is still alive.
void Tick(UTimerRecord* timer)
{
    try {
        // A tick still waiting also has size 0, so it is reused in place instead of a second one
        // being added.
        UApplication::PostReplaceMessage(msg_Timer, nullptr, 0, -20, timer->proc, timer->context,
                                         timer);
    } catch (const SError&) {
        // A tick that cannot be queued is simply missed.
    }
    // A one-shot timer counts as stopped once its tick is queued, before the handler runs.
    if (timer->oneShot)
        EndSystemTimer(timer);
}

void StartSystemTimer(UTimerRecord* timer, uint32_t period)
{
    timer->systemTimer = platform::EventWait::The().StartTimer(period, [timer] { Tick(timer); });
}

} // namespace

namespace UTimer {

UTimerRef New(MessageProc proc, void* context, uint32_t period, bool repeats)
{
    auto* timer = new (std::nothrow) UTimerRecord{nullptr, 0, proc, context, !repeats};
    if (!timer)
        ThrowOutOfMemory();
    StartSystemTimer(timer, period);
    Link(timer);
    return timer;
}

UTimerRef NewStopped(MessageProc proc, void* context)
{
    auto* timer = new (std::nothrow) UTimerRecord{nullptr, 0, proc, context, false};
    if (!timer)
        ThrowOutOfMemory();
    Link(timer);
    return timer;
}

void Start(UTimerRef timer, uint32_t period, bool repeats)
{
    if (!timer)
        ThrowMissingObject();
    // The old system timer ends first, because its number is overwritten below and it could not be
    // stopped afterwards.
    EndSystemTimer(timer);
    timer->oneShot = !repeats;
    StartSystemTimer(timer, period);
}

void Stop(UTimerRef timer)
{
    if (timer)
        EndSystemTimer(timer);
}

void Dispose(UTimerRef timer)
{
    if (!timer)
        return;
    // The order matters: once the system timer has ended no new tick is posted, and the flush
    // removes a queued one before delete, since its object points at this record.
    EndSystemTimer(timer);
    Unlink(timer);
    UApplication::FlushMessages(timer->proc, timer->context, timer);
    delete timer;
}

bool IsRunning(UTimerRef timer)
{
    return timer && timer->systemTimer != 0;
}

} // namespace UTimer
