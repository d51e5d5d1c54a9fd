/*
 * Registers requests that wait for something or post a message to the application. For connect and
 * disconnect, "ok" means only that the message was posted, not that it was handled or succeeded; a
 * client learns the outcome by asking again later.
 */
#include "app/automation/ProgramRequests.h"

#include "app/CMyApplication.h"
#include "app/automation/AutomationChannel.h"
#include "app/automation/IdleReply.h"
#include "app/automation/RequestArguments.h"
#include "framework/window/UApplication.h"
#include "platform/events/EventWait.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace {

using Reply = AutomationChannel::Reply;

} // namespace

void AddProgramRequests(AutomationChannel& channel)
{
    channel.AddRequest("idle", [](const std::string&, Reply reply) { ReplyWhenIdle(reply); });
    channel.AddRequest("sleep", [](const std::string& arguments, Reply reply) {
        std::optional<uint32_t> milliseconds = ParseSleepMilliseconds(arguments);
        if (!milliseconds) {
            reply("error sleep needs a number of milliseconds from 0 to " +
                  std::to_string(longestSleep));
            return;
        }
        // The callback needs the timer's id to stop it, but the id exists only once StartTimer
        // returns. The shared cell is captured empty and filled afterwards, and it lives as long
        // as the callback does.
        auto timer = std::make_shared<platform::EventWait::TimerId>();
        *timer = platform::EventWait::The().StartTimer(*milliseconds, [timer, reply] {
            // Stopping the timer makes it fire once, so the request gets a single reply.
            platform::EventWait::The().StopTimer(*timer);
            reply("ok");
        });
    });
    channel.AddRequest("connect", [](const std::string& arguments, Reply reply) {
        if (arguments.empty() || arguments.size() > 255) {
            reply("error connect needs an address");
            return;
        }
        // The length is passed along with the characters, and the terminating zero is not counted
        // in it.
        UApplication::PostMessage(msg_ConnectTo, arguments.data(), uint32_t(arguments.size()), 0,
                                  nullptr, nullptr, nullptr);
        reply("ok");
    });
    channel.AddRequest("disconnect", [](const std::string&, Reply reply) {
        UApplication::PostMessage(msg_LeaveHost, nullptr, 0, 0, nullptr, nullptr, nullptr);
        reply("ok");
    });
    channel.AddRequest("quit", [](const std::string&, Reply reply) {
        // The answer is given before the quit message is even queued, so quitting cannot overtake
        // it.
        reply("ok");
        UApplication::PostMessage(msg_QuitRequest, nullptr, 0, 0, nullptr, nullptr, nullptr);
    });
}
