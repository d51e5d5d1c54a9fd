#include "app/automation/AutomationChannel.h"

#include "app/CMyApplication.h"
#include "app/automation/IdleReply.h"
#include "app/automation/InputRequests.h"
#include "app/automation/JsonWriter.h"
#include "framework/data/PlatformFailure.h"
#include "framework/dialogs/ErrorBox.h"
#include "framework/transport/UTransport.h"
#include "framework/window/UApplication.h"
#include "platform/events/EventWait.h"

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

void ReplyError(const AutomationChannel::Reply& reply, const SError& error)
{
    reply("error " + std::to_string(error.errorClass) + "/" + std::to_string(error.id));
}

std::string CountedText(const unsigned char* text)
{
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

} // namespace

AutomationChannel::AutomationChannel(const std::string& socketPath, CMyApplication& application)
    : m_application(application)
{
    AddBuiltInRequests();
    RaiseIfFailed(platform::ControlSocket::Open(
        socketPath, [this](const std::string& line) { Handle(line); }, m_socket));
}

AutomationChannel::~AutomationChannel() = default;

void AutomationChannel::AddRequest(const std::string& name, Request request)
{
    m_requests[name] = std::move(request);
}

void AutomationChannel::Handle(const std::string& line)
{
    size_t nameEnd = line.find(' ');
    std::string name = line.substr(0, nameEnd);
    std::string arguments = nameEnd == std::string::npos ? std::string() : line.substr(nameEnd + 1);
    auto reply = [this](const std::string& answer) { m_socket->Reply(answer); };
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

void AutomationChannel::AddBuiltInRequests()
{
    AddRequest("idle", [](const std::string&, Reply reply) { ReplyWhenIdle(reply); });
    AddRequest("sleep", [](const std::string& arguments, Reply reply) {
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
    AddInputRequests(*this);
    AddRequest("state", [this](const std::string&, Reply reply) { reply("ok " + StateJson()); });
    AddRequest("connect", [](const std::string& arguments, Reply reply) {
        if (arguments.empty() || arguments.size() > 255) {
            reply("error connect needs an address");
            return;
        }
        UApplication::PostMessage(msg_ConnectTo, arguments.data(), uint32_t(arguments.size()), 0,
                                  nullptr, nullptr, nullptr);
        reply("ok");
    });
    AddRequest("disconnect", [](const std::string&, Reply reply) {
        UApplication::PostMessage(msg_LeaveHost, nullptr, 0, 0, nullptr, nullptr, nullptr);
        reply("ok");
    });
    AddRequest("quit", [](const std::string&, Reply reply) {
        reply("ok");
        UApplication::PostMessage(msg_QuitRequest, nullptr, 0, 0, nullptr, nullptr, nullptr);
    });
}

namespace {

// RRGGBB from the high bytes of the components.
std::string ColourText(const Colour& colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", colour.red >> 8, colour.green >> 8,
                  colour.blue >> 8);
    return text;
}

const char* RoleOf(const ConnectionManager& connections)
{
    if (!connections.NotGuest())
        return "guest";
    return connections.Links().empty() ? "standalone" : "host";
}

} // namespace

std::string AutomationChannel::StateJson() const
{
    const ConnectionManager& connections = m_application.Connections();
    JsonWriter json;
    json.BeginObject();
    json.Key("role").String(RoleOf(connections));
    json.Key("status").Number(m_application.Status());
    json.Key("address").String(m_application.LocalAddressText());
    json.Key("userName").String(CountedText(m_application.UserName()));
    json.Key("ownPrivileges").Number(connections.Connections().OwnPrivileges());
    json.Key("hostLinkState").Number(connections.HostLinkStateValue());
    json.Key("hostLinkRttMs").Number(UTransport::GetRoundTripTime(connections.HostLink()));
    json.Key("entries").BeginArray();
    for (const auto& entry : connections.Connections().Entries()) {
        json.BeginObject();
        json.Key("userId").Number(entry.userId);
        json.Key("name").String(entry.name);
        json.Key("privileges").Number(entry.privileges);
        json.Key("colour").String(ColourText(entry.colour));
        json.Key("rttMs").Number(entry.roundTripMs);
        json.EndObject();
    }
    json.EndArray();
    json.Key("links").BeginArray();
    for (const auto& link : connections.Links()) {
        json.BeginObject();
        json.Key("userId").Number(link->userId);
        json.Key("state").Number(link->state);
        json.Key("privileges").Number(link->privileges);
        json.Key("name").String(link->userName);
        json.Key("rttMs").Number(UTransport::GetRoundTripTime(link->transport));
        json.EndObject();
    }
    json.EndArray();
    if (m_application.HasCanvas()) {
        const CMyWBView& canvas = m_application.Canvas();
        json.Key("tool").Number(canvas.GetTool());
        json.Key("colour").String(ColourText(canvas.GetColour()));
        json.Key("penIndex").Number(canvas.GetPenIndex());
        json.Key("fillMode").Number(canvas.GetFillMode());
    }
    json.Key("chat").String(m_application.Conversation());
    json.Key("chatEntry").String(m_application.ChatEntryText());
    json.Key("beeps").Number(UApplication::BeepCount());
    json.Key("sounds").Number(UApplication::SoundCount());
    json.Key("alerts").BeginArray();
    for (int alert : m_application.ShownAlerts())
        json.Number(alert);
    json.EndArray();
    json.Key("errorBoxes").BeginArray();
    for (const auto& text : ShownErrorBoxTexts())
        json.String(text);
    json.EndArray();
    AddVisibleDialogs(json);
    json.EndObject();
    return json.Text();
}
