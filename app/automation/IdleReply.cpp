#include "app/automation/IdleReply.h"

#include "framework/views/PendingHits.h"
#include "framework/window/UApplication.h"
#include "platform/events/EventWait.h"

#include <cstdint>
#include <memory>

namespace {

// How often a check that waits for a view's pending hit looks again.
constexpr uint32_t pendingHitPollMilliseconds = 10;

// The check runs as a native event; while other native events are pending it goes behind
// them, while framework messages wait it queues itself behind them at the lowest priority, and
// while a view owes a hit (a button flashing from the keyboard) it looks again shortly; then
// it checks again.
void CheckIdle(const AutomationChannel::Reply& reply);

void CheckAfterPendingHits(const AutomationChannel::Reply& reply)
{
    auto timer = std::make_shared<platform::EventWait::TimerId>();
    *timer = platform::EventWait::The().StartTimer(pendingHitPollMilliseconds, [timer, reply] {
        platform::EventWait::The().StopTimer(*timer);
        CheckIdle(reply);
    });
}

void IdleMessageProc(void* context, void*, uint32_t, const void*, uint32_t)
{
    auto* reply = static_cast<AutomationChannel::Reply*>(context);
    AutomationChannel::Reply copy = *reply;
    delete reply;
    platform::EventWait::The().PostNative([copy] { CheckIdle(copy); });
}

void CheckIdle(const AutomationChannel::Reply& reply)
{
    if (platform::EventWait::The().HasPendingNatives()) {
        platform::EventWait::The().PostNative([reply] { CheckIdle(reply); });
        return;
    }
    if (!UApplication::HasQueuedMessages()) {
        if (PendingHits::Any())
            CheckAfterPendingHits(reply);
        else
            reply("ok");
        return;
    }
    auto* pending = new AutomationChannel::Reply(reply);
    UApplication::PostMessage(0, nullptr, 0, INT16_MIN, IdleMessageProc, pending, nullptr);
}

} // namespace

void ReplyWhenIdle(const AutomationChannel::Reply& reply)
{
    platform::EventWait::The().PostNative([reply] { CheckIdle(reply); });
}
