/*
 * Handles received messages inside the connection manager. HandleMessage applies one message to
 * this copy's board, chat, user list or redirection and reports whether its length was acceptable.
 * HandleGuestMessage runs on a host: it checks the guest's privileges, applies drawings through
 * HandleMessage and relays them under the guest's assigned identifier. JoinAsHost and JoinAsGuest
 * are the two ends of joining: the host sends greeting, privileges and roster, the guest clears
 * its view and sends its name.
 */
#include "collab/ConnectionManager.h"

#include "collab/ControlCharacters.h"
#include "collab/WireProtocol.h"
#include "framework/transport/UTransport.h"
#include "shared/SharedNumbers.h"

#include <algorithm>

namespace {

constexpr int sound_JoinedHost = 137;
constexpr int sound_GuestJoined = 138;

// Decides both what HandleMessage gives to the board and which guest messages need the Draw
// privilege.
bool IsDrawingType(uint16_t type)
{
    return MessageType::IsDrawing(type) || type == MessageType::EraseBoard ||
           type == MessageType::BoardPicture;
}

} // namespace

// Applies one message on this copy. Returns false when the payload breaks its length rule.
bool ConnectionManager::HandleMessage(uint32_t sender, uint16_t type, const uint8_t* payload,
                                      uint32_t length)
{
    using namespace MessageType;
    // Type 10 is kept away from the board and goes on to the switch, where a type without a case
    // is accepted and ignored.
    if (IsDrawingType(type) && type != 10)
        return m_events.ApplyDrawingMessage(sender, type, payload, length);
    switch (type) {
    case Chat:
        return HandleChatLine(payload, length);
    case UserName:
        // Also protects the subtraction below: with a length of 1, the unsigned length - 2 would
        // wrap to 4294967295.
        if (length < 2)
            return false;
        m_connections.SetEntryName(sender, reinterpret_cast<const char*>(payload) + 2, length - 2);
        return true;
    case UserLeft:
        m_connections.RemoveEntry(sender);
        return true;
    case SetPrivileges: {
        // The payload is two big-endian 32-bit values, the user and then the privileges.
        if (length < 8)
            return false;
        // Identifier 0 is this list's own entry, never a user on the wire: type 31 sets it.
        uint32_t target = wire::ReadBig32(payload);
        if (target != 0)
            m_connections.SetEntryPrivileges(target, wire::ReadBig32(payload + 4));
        return true;
    }
    case YourPrivileges:
        if (length < 8)
            return false;
        // The identifier in the first four bytes is not read; the value after it goes to entry 0,
        // the local user.
        m_connections.SetEntryPrivileges(0, wire::ReadBig32(payload + 4));
        return true;
    case Redirect:
        return m_redirects.RedirectReceived(payload, length);
    case RedirectPending:
        m_events.SetStatus(StatusPicture::AwaitingRedirect);
        return true;
    case UploadTicket:
        return length >= 16;
    default:
        return true;
    }
}

void ConnectionManager::HandleGuestMessage(LinkRecord* link, uint16_t type, const uint8_t* payload,
                                           uint32_t length)
{
    using namespace MessageType;
    // True when the link has at least one of the bits asked for.
    auto holds = [link](uint32_t privilege) { return (link->privileges & privilege) != 0; };
    switch (type) {
    case UserName:
    case Join:
        HandleGuestName(link, type, payload, length);
        return;
    case Chat:
        if (holds(Privilege::Chat))
            HandleGuestChat(link, payload, length);
        return;
    case SetPrivileges:
        if (holds(Privilege::ChangeOthers))
            HandleGuestPrivileges(link, payload, length);
        return;
    case UserLeft:
        // A guest that says it left would otherwise vanish from every list and draw unseen.
        DropLink(link);
        return;
    default:
        break;
    }
    // Types that only a host may send, such as Redirect or YourPrivileges, end here when a guest
    // sends them, so a guest cannot change the host's own entry.
    if (!IsDrawingType(type) || !holds(Privilege::Draw))
        return;
    // Applied before it is relayed, so a drawing this copy rejects costs the guest its link and
    // reaches nobody else.
    if (!HandleMessage(link->userId, type, payload, length)) {
        DropLink(link);
        return;
    }
    std::vector<uint8_t> message;
    wire::AppendMessage(message, link->userId, type, payload, uint16_t(length));
    RelayToGuests(link->userId, message.data(), uint32_t(message.size()),
                  Privilege::ViewWhiteboard);
}

// Serves both naming messages: UserName announces the name alone, Join adds the privileges so that
// the others can list the newcomer completely.
void ConnectionManager::HandleGuestName(LinkRecord* link, uint16_t type, const uint8_t* payload,
                                        uint32_t length)
{
    using namespace MessageType;
    if (length < 2) {
        DropLink(link);
        return;
    }
    // The cut to 255 comes before cleaning, so a payload of 300 bytes yields the first 255 of its
    // 298 name bytes. A payload of 2 gives an empty name.
    link->userName = WithControlCharactersAsSpaces(reinterpret_cast<const char*>(payload) + 2,
                                                   std::min<uint32_t>(length - 2, 255));
    const std::string& name = link->userName;
    m_connections.SetEntryName(link->userId, name.data(), uint32_t(name.size()));
    std::vector<uint8_t> announcement;
    wire::AppendTextMessage(announcement, link->userId, UserName, name.data(),
                            uint32_t(name.size()));
    if (type == Join) {
        m_connections.SetEntryPrivileges(link->userId, link->privileges);
        // Appended to the same buffer as the name, so both leave in one relay with the name first.
        wire::AppendPairMessage(announcement, link->userId, SetPrivileges, link->userId,
                                link->privileges);
    }
    RelayToGuests(link->userId, announcement.data(), uint32_t(announcement.size()), 0);
}

void ConnectionManager::JoinAsHost(LinkRecord* link)
{
    using namespace MessageType;
    m_events.PlaySound(sound_GuestJoined);
    // Set first because SendPrivileges reports it and HandleGuestName later announces it.
    link->privileges = defaultIncomingPrivileges;
    Send(link->transport,
         std::vector<uint8_t>(wire::mainGreeting, wire::mainGreeting + wire::greetingSize));
    SendPrivileges(link, link->privileges);

    // Lists the host as user 1, then each guest past its first name. The newcomer itself is left
    // out; it has learnt its privileges from the message above.
    std::vector<uint8_t> roster;
    const unsigned char* hostName = m_events.LocalUserName();
    wire::AppendTextMessage(roster, 1, UserName, hostName + 1, hostName[0]);
    wire::AppendPairMessage(roster, 1, SetPrivileges, 1, Privilege::All);
    for (auto& other : m_links) {
        if (other.get() == link || (other->state != LinkRecord::GuestAwaitingHeader &&
                                    other->state != LinkRecord::GuestAwaitingPayload))
            continue;
        wire::AppendTextMessage(roster, other->userId, UserName, other->userName.data(),
                                uint32_t(other->userName.size()));
        wire::AppendPairMessage(roster, other->userId, SetPrivileges, other->userId,
                                other->privileges);
    }
    Send(link->transport, roster);
}

void ConnectionManager::JoinAsGuest()
{
    m_events.PlaySound(sound_JoinedHost);
    m_events.SetStatus(StatusPicture::Connected);
    // The local entry starts with every privilege; YourPrivileges from the host later overwrites
    // it.
    PutLocalUserFirst(Privilege::All);
    m_events.ClearChat();
    m_events.EraseBoardForJoining();
    // Byte 0 is the length, the text follows.
    const unsigned char* name = m_events.LocalUserName();
    std::vector<uint8_t> message;
    wire::AppendTextMessage(message, 1, MessageType::UserName, name + 1, name[0]);
    Send(m_hostLink, message);
}
