/*
 * Handles both ends of passing a newcomer on to another host. On the redirecting side,
 * NewcomerNamed applies the policy at once or leaves the decision to AnswerNewcomer, and either
 * path ends in SendRedirect or a dropped link. On the newcomer's side, RedirectReceived checks the
 * payload, posts the leave message, then either posts the connect message or asks the user, whose
 * consent arrives through FollowRedirect. Both sides share the layout of a 32-bit zero and three
 * counted strings.
 */
#include "collab/Redirects.h"

#include "collab/CollaborationEvents.h"
#include "collab/ConnectionManager.h"
#include "collab/WireProtocol.h"
#include "framework/transport/UTransport.h"
#include "shared/SharedNumbers.h"

#include <algorithm>

namespace {

void AppendCounted(std::vector<uint8_t>& out, const char* text, size_t length)
{
    // The length goes into a single byte, so longer text is cut: 300 bytes become a length byte of
    // 255 and the first 255 bytes.
    length = std::min<size_t>(length, 255);
    out.push_back(uint8_t(length));
    out.insert(out.end(), text, text + length);
}

// Three counted strings after a 32-bit zero, each ending within the payload. Returns the
// offsets of the three strings' length bytes.
bool FindRedirectStrings(const uint8_t* payload, uint32_t length, uint32_t (&strings)[3])
{
    // Four bytes of zero and three length bytes are the least possible; with three empty strings
    // the offsets come out as 4, 5 and 6.
    if (length < 7)
        return false;
    uint32_t offset = 4;
    for (uint32_t& string : strings) {
        // The offset is tested first, because a string ending exactly at the payload's end leaves
        // the next length byte outside it.
        if (offset >= length || offset + 1 + payload[offset] > length)
            return false;
        string = offset;
        offset += 1 + payload[offset];
    }
    return true;
}

// The offset must be one that FindRedirectStrings has accepted, as nothing is checked here.
std::string CountedAt(const uint8_t* payload, uint32_t offset)
{
    return std::string(reinterpret_cast<const char*>(payload) + offset + 1, payload[offset]);
}

} // namespace

Redirects::Redirects(ConnectionManager& connections, CollaborationEvents& events, MessageProc proc,
                     void* context)
    : m_connections(connections), m_events(events), m_proc(proc), m_context(context)
{
}

void Redirects::NewcomerNamed(LinkRecord* link)
{
    std::vector<uint8_t> pending;
    const uint8_t zero[4] = {};
    wire::AppendMessage(pending, 1, MessageType::RedirectPending, zero, sizeof zero);
    m_connections.SendTo(link->transport, pending);
    switch (incomingPolicy) {
    case AlwaysAllow:
        SendRedirect(link);
        break;
    case AlwaysDeny:
        m_connections.DropLink(link);
        break;
    default:
        m_events.AskAboutNewcomer(link, link->userName);
        break;
    }
}

void Redirects::AnswerNewcomer(LinkRecord* link, bool allow, bool dontAskAgain)
{
    if (allow) {
        // An answer without "don't ask again" also sets the policy back to AskFirst, whatever it
        // was before.
        incomingPolicy = dontAskAgain ? AlwaysAllow : AskFirst;
        SendRedirect(link);
    } else {
        incomingPolicy = dontAskAgain ? AlwaysDeny : AskFirst;
        m_connections.DropLink(link);
    }
}

// Without a host of its own any more, this copy has nowhere to send the newcomer.
void Redirects::SendRedirect(LinkRecord* link)
{
    if (!link->transport)
        return;
    if (!m_connections.HostLink()) {
        m_connections.DropLink(link);
        return;
    }
    std::string hostAddress = m_connections.HostAddressText().substr(0, 255);
    const unsigned char* name = m_events.LocalUserName();
    std::vector<uint8_t> payload(4, 0);
    // The local name is itself a counted string, its length in byte 0 and its text from byte 1.
    AppendCounted(payload, reinterpret_cast<const char*>(name + 1), name[0]);
    AppendCounted(payload, "", 0);
    AppendCounted(payload, hostAddress.data(), uint32_t(hostAddress.size()));
    std::vector<uint8_t> message;
    wire::AppendMessage(message, link->userId, MessageType::Redirect, payload.data(),
                        uint16_t(payload.size()));
    m_connections.SendTo(link->transport, message);
}

bool Redirects::RedirectReceived(const uint8_t* payload, uint32_t length)
{
    uint32_t strings[3];
    if (!FindRedirectStrings(payload, length, strings))
        return false;
    std::string hostAddress = CountedAt(payload, strings[2]);
    // Leaving is posted before the user is even asked, so declining the redirect does not keep the
    // old connection.
    Post(msg_LeaveHost, std::string());
    if (askBeforeRedirecting)
        m_events.AskAboutRedirect(CountedAt(payload, strings[0]), hostAddress);
    else
        Post(msg_ConnectTo, hostAddress);
    return true;
}

// Connects directly rather than by a message, since RedirectReceived has already posted the leave.
void Redirects::FollowRedirect(const std::string& hostAddress, bool dontAskAgain)
{
    askBeforeRedirecting = !dontAskAgain;
    m_connections.ConnectToHost(hostAddress.data(),
                                uint32_t(std::min<size_t>(hostAddress.size(), 255)));
}

void Redirects::Post(uint32_t type, const std::string& text)
{
    UApplication::PostMessage(type, text.data(), uint32_t(text.size()), 0, m_proc, m_context,
                              nullptr);
}
