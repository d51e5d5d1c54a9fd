/*
 * Answers a request with one JSON object that describes the program at that moment: role,
 * connections, canvas, chat, alerts and windows. StateJson opens the object, writes most members
 * itself and lets helpers add theirs to the same open object before closing it. It only reads the
 * application.
 */
#include "app/automation/StateRequest.h"

#include "app/CMyApplication.h"
#include "app/automation/AutomationChannel.h"
#include "app/automation/ControlsJson.h"
#include "app/automation/DialogDescription.h"
#include "app/automation/JsonWriter.h"
#include "app/automation/PictureState.h"
#include "app/automation/ToolState.h"
#include "framework/dialogs/ErrorBox.h"
#include "framework/transport/UTransport.h"
#include "framework/window/UApplication.h"

#include <cstdio>
#include <string>

namespace {

// The first byte holds the length and the characters follow: 3, 'a', 'b', 'c' gives "abc". A zero
// length gives an empty string.
std::string CountedText(const unsigned char* text)
{
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// RRGGBB from the high bytes of the components.
std::string ColourText(const Colour& colour)
{
    // Six digits and the terminator need seven bytes. Red 0xFFFF, green 0x8000 and blue 0 give
    // "FF8000".
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", colour.red >> 8, colour.green >> 8,
                  colour.blue >> 8);
    return text;
}

const char* RoleOf(const ConnectionManager& connections)
{
    // The guest test has to come first, because a guest that has links would otherwise be reported
    // as a host.
    if (!connections.NotGuest())
        return "guest";
    return connections.Links().empty() ? "standalone" : "host";
}

std::string StateJson(const CMyApplication& application)
{
    const ConnectionManager& connections = application.Connections();
    JsonWriter json;
    json.BeginObject();
    json.Key("role").String(RoleOf(connections));
    json.Key("status").Number(application.Status());
    json.Key("address").String(application.LocalAddressText());
    json.Key("userName").String(CountedText(application.UserName()));
    json.Key("ownPrivileges").Number(connections.Connections().OwnPrivileges());
    json.Key("hostLinkState").Number(connections.HostLinkStateValue());
    json.Key("hostLinkRttMs").Number(UTransport::GetRoundTripTime(connections.HostLink()));
    json.Key("entries").BeginArray();
    // Entries and links are separate lists from separate sources; a client can match them by
    // userId.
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
    // This helper writes keys without opening an object, so it must be called between complete
    // members, with no array open.
    WritePictureState(json, connections);
    // Without a canvas these members are left out altogether rather than written as zero, so a
    // client must cope with their absence.
    if (application.HasCanvas()) {
        const CMyWBView& canvas = application.Canvas();
        json.Key("tool").Number(canvas.GetTool());
        json.Key("colour").String(ColourText(canvas.GetColour()));
        json.Key("penIndex").Number(canvas.GetPenIndex());
        json.Key("fillMode").Number(canvas.GetFillMode());
        AddToolState(json, application.Whiteboard());
    }
    json.Key("chat").String(application.Conversation());
    json.Key("chatEntry").String(application.ChatEntryText());
    json.Key("beeps").Number(UApplication::BeepCount());
    json.Key("sounds").Number(UApplication::SoundCount());
    // Alerts and error boxes are arrays of bare values, so no keys are written inside them.
    json.Key("alerts").BeginArray();
    for (int alert : application.ShownAlerts())
        json.Number(alert);
    json.EndArray();
    json.Key("errorBoxes").BeginArray();
    for (const auto& text : ShownErrorBoxTexts())
        json.String(text);
    json.EndArray();
    json.Key("errorsNotShown").Number(UnshownErrorCount());
    WriteVisibleDialogs(json);
    AddWindowControls(json);
    json.EndObject();
    return json.Text();
}

} // namespace

// The application is held by reference and must outlive the handler. The reply is immediate and
// does not wait for queued events, so a client that wants the result of earlier posted work should
// send "idle" first.
void AddStateRequest(AutomationChannel& channel, const CMyApplication& application)
{
    channel.AddRequest("state", [&application](const std::string&, AutomationChannel::Reply reply) {
        reply("ok " + StateJson(application));
    });
}
