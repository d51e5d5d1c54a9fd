#include "app/automation/IdleReply.h"

#include "framework/window/UApplication.h"
#include "platform/events/EventWait.h"

#include <cstdint>

namespace {

// The check runs as a native event; while other native events are pending it goes behind
// them, and while framework messages wait it queues itself behind them at the lowest priority,
// then checks again.
void CheckIdle(const AutomationChannel::Reply& reply);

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
