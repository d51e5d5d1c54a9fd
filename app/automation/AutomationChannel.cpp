/*
 * Takes lines from a control socket and calls the request stored under a line's first word. The
 * request gets a reply function bound to the client that sent the line; it may keep it and answer
 * later. An SError or a failed allocation raised by the request becomes an error reply.
 */
#include "app/automation/AutomationChannel.h"

#include "framework/data/PlatformFailure.h"
#include "framework/data/SError.h"

#include <new>

namespace {

void ReplyError(const AutomationChannel::Reply& reply, const SError& error)
{
    reply("error " + std::to_string(error.errorClass) + "/" + std::to_string(error.id));
}

} // namespace

AutomationChannel::AutomationChannel(const std::string& socketPath)
    : m_alive(std::make_shared<AutomationChannel*>(this))
{
    RaiseIfFailed(platform::ControlSocket::Open(
        socketPath, [this](const std::string& line) { Handle(line); }, m_socket));
}

// m_alive is declared last and so destroyed first, which turns late replies into no-ops before the
// socket goes.
AutomationChannel::~AutomationChannel() = default;

void AutomationChannel::AddRequest(const std::string& name, Request request)
{
    // A second request under the same name replaces the first.
    m_requests[name] = std::move(request);
}

void AutomationChannel::Handle(const std::string& line)
{
    size_t nameEnd = line.find(' ');
    std::string name = line.substr(0, nameEnd);
    // Only the first space splits: "pixel 3 4" gives "pixel" and "3 4", and a path may contain
    // spaces.
    std::string arguments = nameEnd == std::string::npos ? std::string() : line.substr(nameEnd + 1);
    std::weak_ptr<AutomationChannel*> alive = m_alive;
    // The client is noted now, since another may be current when a late answer comes.
    auto reply = [alive, client = m_socket->CurrentClient()](const std::string& answer) {
        if (auto channel = alive.lock())
            (*channel)->m_socket->Reply(client, answer);
    };
    auto request = m_requests.find(name);
    if (request == m_requests.end()) {
        reply("error unknown request " + name);
        return;
    }
    try {
        request->second(arguments, reply);
    } catch (const SError& error) {
        ReplyError(reply, error);
    } catch (const std::bad_alloc&) {
        ReplyError(reply, MakeError(ErrorClass::Memory, ErrorId::OutOfMemory));
    }
}
