#include "app/automation/ProgramRequests.h"

#include "app/CMyApplication.h"
#include "app/automation/AutomationChannel.h"
#include "framework/window/UApplication.h"
#include "platform/events/EventWait.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using Reply = AutomationChannel::Reply;

// Answers once everything queued before it has been handled. The check runs as a native event;
// while other native events are pending it goes behind them, and while framework messages wait
// it queues itself behind them at the lowest priority, then checks again. It never runs the queue
// itself, so a handler that opens a modal dialog cannot leave the channel waiting inside it.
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

void AddProgramRequests(AutomationChannel& channel)
{
    channel.AddRequest("idle", [](const std::string&, Reply reply) {
        platform::EventWait::The().PostNative([reply] { CheckIdle(reply); });
    });
    channel.AddRequest("sleep", [](const std::string& arguments, Reply reply) {
        char* end = nullptr;
        long milliseconds = std::strtol(arguments.c_str(), &end, 10);
        if (end == arguments.c_str() || milliseconds < 0) {
            reply("error sleep needs a number of milliseconds");
            return;
        }
        auto timer = std::make_shared<platform::EventWait::TimerId>();
        *timer = platform::EventWait::The().StartTimer(uint32_t(milliseconds), [timer, reply] {
            platform::EventWait::The().StopTimer(*timer);
            reply("ok");
        });
    });
    channel.AddRequest("connect", [](const std::string& arguments, Reply reply) {
        if (arguments.empty() || arguments.size() > 255) {
            reply("error connect needs an address");
            return;
        }
        UApplication::PostMessage(msg_ConnectTo, arguments.data(), uint32_t(arguments.size()), 0,
                                  nullptr, nullptr, nullptr);
        reply("ok");
    });
    channel.AddRequest("disconnect", [](const std::string&, Reply reply) {
        UApplication::PostMessage(msg_LeaveHost, nullptr, 0, 0, nullptr, nullptr, nullptr);
        reply("ok");
    });
    channel.AddRequest("quit", [](const std::string&, Reply reply) {
        reply("ok");
        UApplication::PostMessage(msg_QuitRequest, nullptr, 0, 0, nullptr, nullptr, nullptr);
    });
}
