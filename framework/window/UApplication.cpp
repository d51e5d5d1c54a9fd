/*
 * Queues messages as heap records in one linked list and hands them to their procedures by
 * priority. Posting copies the payload into a record; DispatchNextMessage picks a record, unlinks
 * it and runs it through Deliver, which SendMessage calls directly, past the queue. A message
 * without a procedure goes to the default handler, and an SError thrown by a handler comes back as
 * a msg_Error message. CreateQueue must run before anything is posted, flushed or dispatched. The
 * state is global and unlocked.
 */
#include "framework/window/UApplication.h"

#include "framework/data/SError.h"
#include "platform/events/EventWait.h"
#include "platform/events/QuitSignals.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

// Header and payload share one malloc block, so a single free releases both; delete must not be
// used on it.
struct QueuedMessage
{
    QueuedMessage* next;
    uint32_t type;
    int32_t priority;
    MessageProc proc;
    void* context;
    void* object;
    uint32_t size;
    uint8_t payload[];
};

struct MessageQueue
{
    // Both ends are null when the queue is empty, and Append and Unlink rely on that.
    QueuedMessage* first = nullptr;
    QueuedMessage* last = nullptr;
    MessageProc defaultProc = nullptr;
    void* defaultContext = nullptr;
};

MessageQueue* s_queue;
std::vector<void (*)()> s_exitProcs;
uint32_t s_randomState;
bool s_quitFlag;

MessageQueue& Queue()
{
    if (!s_queue)
        ThrowMissingObject();
    return *s_queue;
}

QueuedMessage* NewRecord(uint32_t type, const void* data, uint32_t size, int16_t priority,
                         MessageProc proc, void* context, void* object)
{
    // A negative length converted to uint32_t has this bit set and ends as an out-of-memory error
    // instead of a huge request.
    if (size & 0x80000000u)
        ThrowOutOfMemory();
    auto* message = static_cast<QueuedMessage*>(std::malloc(sizeof(QueuedMessage) + size));
    if (!message)
        ThrowOutOfMemory();
    message->next = nullptr;
    message->type = type;
    message->priority = priority;
    message->proc = proc;
    message->context = context;
    message->object = object;
    message->size = size;
    if (data && size)
        std::memcpy(message->payload, data, size);
    return message;
}

void Append(MessageQueue& queue, QueuedMessage* message)
{
    if (queue.last)
        queue.last->next = message;
    else
        queue.first = message;
    queue.last = message;
}

// Unlinks the message that follows previous (or the first one when previous is null).
void Unlink(MessageQueue& queue, QueuedMessage* previous, QueuedMessage* message)
{
    if (previous)
        previous->next = message->next;
    else
        queue.first = message->next;
    if (queue.last == message)
        queue.last = previous;
    message->next = nullptr;
}

bool TypeIsIn(uint32_t type, const uint32_t* filter)
{
    for (; *filter; ++filter) {
        if (*filter == type)
            return true;
    }
    return false;
}

void ReportHandlerError(uint32_t handledType, const SError& error)
{
    // Reporting an error raised while handling msg_Error would queue another msg_Error and could
    // go on without end.
    if (handledType == msg_Error)
        return;
    try {
        // The null procedure sends the report to the default handler, and priority 10 puts it
        // ahead of messages at 0.
        UApplication::PostMessage(msg_Error, &error, sizeof error, 10, nullptr, nullptr, nullptr);
    } catch (...) {
        // Not even the report could be queued; the loop goes on regardless.
    }
}

// Calls the handler; an error it raises, or a refused allocation, becomes a msg_Error, unless
// it was handling one.
void Deliver(uint32_t type, const void* data, uint32_t size, MessageProc proc, void* context,
             void* object)
{
    if (!proc) {
        // SendMessage can get here without a queue, so s_queue is tested directly; Queue would
        // raise an error. With no default handler the message is dropped.
        if (!s_queue || !s_queue->defaultProc)
            return;
        proc = s_queue->defaultProc;
        context = s_queue->defaultContext;
    }
    try {
        proc(context, object, type, data, size);
    } catch (const SError& error) {
        ReportHandlerError(type, error);
    } catch (const std::bad_alloc&) {
        ReportHandlerError(type, MakeError(ErrorClass::Memory, ErrorId::OutOfMemory));
    }
}

} // namespace

namespace UApplication {

void CreateQueue()
{
    if (!s_queue)
        s_queue = new MessageQueue;
}

void PostMessage(uint32_t type, const void* data, uint32_t size, int16_t priority, MessageProc proc,
                 void* context, void* object)
{
    MessageQueue& queue = Queue();
    Append(queue, NewRecord(type, data, size, priority, proc, context, object));
}

// Overwrites the first queued message with the same type, procedure and context, and the same
// object unless object is null; with no match it appends. The message keeps its place in the list,
// which decides the order among equal priorities.
void PostReplaceMessage(uint32_t type, const void* data, uint32_t size, int16_t priority,
                        MessageProc proc, void* context, void* object)
{
    MessageQueue& queue = Queue();
    QueuedMessage* previous = nullptr;
    for (QueuedMessage* message = queue.first; message;
         previous = message, message = message->next) {
        if (message->type != type || message->proc != proc || message->context != context)
            continue;
        if (object && message->object != object)
            continue;
        if (message->size == size) {
            message->priority = priority;
            message->object = object;
            if (data && size)
                std::memcpy(message->payload, data, size);
            return;
        }
        // The new block is made before any link changes, so a failed allocation leaves the old
        // message queued and the list whole.
        QueuedMessage* replacement = NewRecord(type, data, size, priority, proc, context, object);
        replacement->next = message->next;
        if (previous)
            previous->next = replacement;
        else
            queue.first = replacement;
        if (queue.last == message)
            queue.last = replacement;
        std::free(message);
        return;
    }
    Append(queue, NewRecord(type, data, size, priority, proc, context, object));
}

void FlushMessages(MessageProc proc, void* context, void* object)
{
    MessageQueue& queue = Queue();
    QueuedMessage* previous = nullptr;
    QueuedMessage* message = queue.first;
    while (message) {
        // next is read first because the record may be freed below; previous moves on only past
        // records that stay.
        QueuedMessage* next = message->next;
        bool matches = message->proc == proc && message->context == context &&
                       (!object || message->object == object);
        if (matches) {
            Unlink(queue, previous, message);
            std::free(message);
        } else {
            previous = message;
        }
        message = next;
    }
}

// Runs the handler before returning and passes the caller's own data pointer, without a copy.
void SendMessage(uint32_t type, const void* data, uint32_t size, int16_t, MessageProc proc,
                 void* context, void* object)
{
    Deliver(type, data, size, proc, context, object);
}

void SetDefaultHandler(MessageProc proc, void* context)
{
    MessageQueue& queue = Queue();
    queue.defaultProc = proc;
    queue.defaultContext = context;
}

bool DispatchNextMessage(const uint32_t* typeFilter)
{
    MessageQueue& queue = Queue();
    QueuedMessage* best = nullptr;
    QueuedMessage* bestPrevious = nullptr;
    QueuedMessage* previous = nullptr;
    for (QueuedMessage* message = queue.first; message;
         previous = message, message = message->next) {
        if (typeFilter && !TypeIsIn(message->type, typeFilter))
            continue;
        // The strict comparison keeps the earliest of equal priorities: with 0, 10 and 10 queued
        // in that order, the first 10 is taken.
        if (!best || message->priority > best->priority) {
            best = message;
            bestPrevious = previous;
        }
    }
    if (!best)
        return false;
    // Unlinking comes before the call, so the handler may post, flush or dispatch without meeting
    // this message again.
    Unlink(queue, bestPrevious, best);
    // Freed even when the handler unwinds with something other than an SError.
    std::unique_ptr<QueuedMessage, decltype(&std::free)> owned(best, &std::free);
    Deliver(best->type, best->payload, best->size, best->proc, best->context, best->object);
    return true;
}

void ProcessEvents()
{
    // Platform events come first because their callbacks may post messages, as timers do. The
    // second loop also handles what handlers post while it runs.
    while (platform::EventWait::The().DispatchPending()) {
    }
    while (DispatchNextMessage()) {
    }
}

void WaitEvent()
{
    // Messages already queued are handled before the wait, or they would sit there until it ended.
    ProcessEvents();
    platform::EventWait::The().Wait();
}

void SetQuitFlag()
{
    s_quitFlag = true;
}

bool QuitFlag()
{
    return s_quitFlag;
}

bool HasQueuedMessages()
{
    return s_queue && s_queue->first;
}

void QuitOnSignals()
{
    platform::Status status = platform::WatchQuitSignals(
        [] { PostMessage(msg_QuitRequest, nullptr, 0, 0, nullptr, nullptr, nullptr); });
    if (!status.Ok())
        ThrowPlatformError(status.error);
}

void RegisterExitProc(void (*procedure)())
{
    s_exitProcs.push_back(procedure);
}

void RunExitProcs()
{
    // A procedure must not register another one from here, since growing the vector would
    // invalidate the loop.
    for (auto procedure : s_exitProcs) {
        try {
            procedure();
        } catch (...) {
            // One failing procedure must not keep the others from running.
        }
    }
    s_exitProcs.clear();
}

namespace {
uint32_t s_beeps;
void (*s_beepSound)();
} // namespace

void Beep()
{
    ++s_beeps;
    if (s_beepSound)
        s_beepSound();
}

uint32_t BeepCount()
{
    return s_beeps;
}

namespace {
uint32_t s_sounds;
} // namespace

void PlaySound(int)
{
    ++s_sounds;
}

uint32_t SoundCount()
{
    return s_sounds;
}

void SetBeepSound(void (*sound)())
{
    s_beepSound = sound;
}

uint32_t GetTickCount()
{
    return platform::EventWait::NowMilliseconds();
}

void SetRandomSeed(uint32_t seed)
{
    s_randomState = seed;
}

int32_t Random(int32_t low, int32_t high)
{
    if (s_randomState == 0)
        s_randomState = GetTickCount();
    return RandomFrom(s_randomState, low, high);
}

int32_t RandomFrom(uint32_t& state, int32_t low, int32_t high)
{
    state = state * 1103515245u + 12345u;
    // Maps the signed state to a fraction below 1. From state 0 the step gives 12345, so r is
    // about 0.500003; with low 1 and high 6 that makes 1 + 6 * 0.500003, cut to 4. Adding 1 to
    // high makes high itself reachable, and doing so in double avoids overflow at the largest
    // int32_t.
    double r = (double(int32_t(state)) + 2147483647.0) / 4294967295.0;
    // The state 0x80000000 gives an r just below 0, whose result lies a hair under low.
    return int32_t(std::max(std::trunc(low + (double(high) + 1.0 - double(low)) * r), double(low)));
}

} // namespace UApplication
