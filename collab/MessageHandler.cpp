/*
 * Turns decoded messages into effects, along two paths. HandleMessage applies a message to this
 * copy's own board, chat and lists, while HandleGuestMessage serves a host: it checks the link's
 * privileges, then applies the message and relays it to the other guests under the link's
 * identifier. Both find the method to call in a table of type ranges, and both first let a running
 * transfer hold messages back. JoinAsHost and JoinAsGuest send the opening messages of the two
 * ends of a new link.
 */
#include "collab/MessageHandler.h"

#include "collab/Chat.h"
#include "collab/CollaborationEvents.h"
#include "collab/ConnectionManager.h"
#include "collab/ControlCharacters.h"
#include "collab/WireProtocol.h"
#include "shared/SharedNumbers.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr int sound_JoinedHost = 137;
constexpr int sound_GuestJoined = 138;

// Both ends of a range belong to it, so type 9 still matches {0, 9}. The first match wins, and
// null means that the table has no row for the type.
template <typename Rule> const Rule* FindRule(std::span<const Rule> rules, uint16_t type)
{
    auto found = std::find_if(rules.begin(), rules.end(), [type](const Rule& rule) {
        return type >= rule.firstType && type <= rule.lastType;
    });
    return found == rules.end() ? nullptr : &*found;
}

// What a download holds back: whatever draws on the board, and later tickets.
bool ChangesBoard(uint16_t type)
{
    return MessageType::DrawsOnBoard(type) || type == MessageType::DownloadTicket;
}

} // namespace

MessageHandler::MessageHandler(ConnectionManager& manager, CollaborationEvents& events)
    : m_manager(manager), m_events(events)
{
}

bool MessageHandler::HandleMessage(uint32_t sender, const Message& message)
{
    using namespace MessageType;
    using M = MessageHandler;
    // Each row gives the first and last type, the shortest payload accepted and the method. The
    // methods rely on that minimum: NameUser subtracts 2 from the length without checking it
    // again.
    static constexpr LocalRule rules[] = {
        {0, 9, 0, &M::ApplyDrawing},
        {11, 11, 0, &M::ApplyDrawing},
        {EraseBoard, EraseBoard, 0, &M::ApplyDrawing},
        {BoardPicture, BoardPicture, 0, &M::ApplyDrawing},
        {Chat, Chat, minimumChatPayloadLength, &M::ShowChatLine},
        {UserName, UserName, 2, &M::NameUser},
        {UserLeft, UserLeft, 0, &M::RemoveUser},
        {SetPrivileges, SetPrivileges, 8, &M::SetUserPrivileges},
        {YourPrivileges, YourPrivileges, 8, &M::SetOwnPrivileges},
        {Redirect, Redirect, 7, &M::FollowRedirect},
        {RedirectPending, RedirectPending, 0, &M::ShowRedirectPending},
        {UploadTicket, UploadTicket, 16, &M::StartUpload},
        {DownloadTicket, DownloadTicket, 16, &M::StartDownload},
    };
    const LocalRule* rule = FindRule<LocalRule>(rules, message.type);
    // An unknown type counts as handled, so it is skipped rather than reported as a failure.
    if (!rule)
        return true;
    // This comes before the length check, so a held message yields true here whatever its payload.
    // Later tickets are held along with the drawing to keep their order.
    if (ChangesBoard(message.type) && m_manager.Downloads().IsHolding()) {
        m_manager.Downloads().Hold(sender, message);
        return true;
    }
    // False reports a message that cannot be used: a ticket of 15 bytes fails against its minimum
    // of 16.
    if (message.length < rule->minimumLength)
        return false;
    return (this->*rule->apply)(sender, message);
}

void MessageHandler::HandleGuestMessage(LinkRecord& link, const Message& message)
{
    using namespace MessageType;
    using M = MessageHandler;
    // The third column is the privilege the link must hold, 0 for none. There is no minimum length
    // here, so the methods must check the payload themselves, as TakeGuestName does.
    static constexpr GuestRule rules[] = {
        {FirstDrawing, LastDrawing, Privilege::Draw, &M::RelayDrawing},
        {EraseBoard, EraseBoard, Privilege::Draw, &M::RelayDrawing},
        {BoardPicture, BoardPicture, Privilege::Draw, &M::RelayDrawing},
        {UserLeft, UserLeft, 0, &M::Leave},
        {Chat, Chat, Privilege::Chat, &M::RelayChat},
        {UserName, UserName, 0, &M::AnnounceName},
        {Join, Join, 0, &M::AnnounceJoin},
        {SetPrivileges, SetPrivileges, Privilege::ChangeOthers, &M::ChangePrivileges},
        {PastedImage, PastedImage, Privilege::Paste, &M::AnnouncePicture},
        {Features, Features, 0, &M::NoteFeatures},
    };
    // A message held here has not had its privilege checked yet.
    if (m_manager.Uploads().Hold(link, message))
        return;
    const GuestRule* rule = FindRule<GuestRule>(rules, message.type);
    // A message whose privilege is missing is dropped silently.
    if (!rule || (rule->privilege && !(link.privileges & rule->privilege)))
        return;
    (this->*rule->handle)(link, message);
}

bool MessageHandler::ApplyDrawing(uint32_t sender, const Message& message)
{
    // Only success matters here; the count of bytes used is needed by RelayDrawing alone.
    return m_events.ApplyDrawingMessage(sender, message.type, message.payload, message.length)
        .has_value();
}

// Identifier 0 is the local user's own entry, never somebody on the wire.
bool MessageHandler::NameUser(uint32_t sender, const Message& message)
{
    if (sender == 0)
        return true;
    // The name starts after two bytes, so a payload of 12 bytes holds 10 characters and one of 2
    // gives an empty name.
    m_manager.Connections().SetEntryName(sender, reinterpret_cast<const char*>(message.payload) + 2,
                                         message.length - 2);
    return true;
}

bool MessageHandler::RemoveUser(uint32_t sender, const Message&)
{
    // Without this test a message with sender 0 would delete the local user's entry.
    if (sender == 0)
        return true;
    m_manager.Connections().RemoveEntry(sender);
    return true;
}

bool MessageHandler::FollowRedirect(uint32_t, const Message& message)
{
    return m_manager.Redirections().RedirectReceived(message.payload, message.length);
}

bool MessageHandler::ShowRedirectPending(uint32_t, const Message&)
{
    m_events.SetStatus(StatusPicture::AwaitingRedirect);
    return true;
}

bool MessageHandler::StartDownload(uint32_t, const Message& message)
{
    return m_manager.Downloads().TakeTicket(message);
}

void MessageHandler::NoteFeatures(LinkRecord& link, const Message& message)
{
    m_manager.Pictures().NoteGuestFeatures(link, message);
}

bool MessageHandler::StartUpload(uint32_t, const Message& message)
{
    return m_manager.Pictures().StartUpload(message);
}

void MessageHandler::AnnouncePicture(LinkRecord& link, const Message& message)
{
    m_manager.Pictures().Announce(link, message);
}

void MessageHandler::RelayDrawing(LinkRecord& link, const Message& message)
{
    // The host's own board comes first: the result tells whether the message is valid and how many
    // of its bytes to relay.
    std::optional<uint32_t> used =
        m_events.ApplyDrawingMessage(link.userId, message.type, message.payload, message.length);
    if (!used) {
        m_manager.DropLink(&link);
        return;
    }
    // Bytes after what the message's reader took are not passed on: a guest cannot make the
    // host send every viewer more than the operation itself.
    std::vector<uint8_t> relayed;
    wire::AppendMessage(relayed, link.userId, message.type, message.payload, uint16_t(*used));
    m_manager.RelayToGuests(link.userId, relayed.data(), uint32_t(relayed.size()),
                            Privilege::ViewWhiteboard);
}

// A guest that says it left would otherwise vanish from every list while its strokes still
// went round: it leaves, and the others hear of it as of any departure.
void MessageHandler::Leave(LinkRecord& link, const Message&)
{
    m_manager.DropLink(&link);
}

// False means that the link was dropped, and the caller must return without using it again.
bool MessageHandler::TakeGuestName(LinkRecord& link, const Message& message)
{
    if (message.length < 2) {
        m_manager.DropLink(&link);
        return false;
    }
    // The cleaned name is kept in the link because the announcements and the roster of later
    // newcomers are built from it. A payload of 300 bytes offers 298 characters, of which 255 are
    // kept.
    link.userName =
        WithControlCharactersAsSpaces(reinterpret_cast<const char*>(message.payload) + 2,
                                      std::min<uint32_t>(message.length - 2, 255));
    m_manager.Connections().SetEntryName(link.userId, link.userName.data(),
                                         uint32_t(link.userName.size()));
    return true;
}

void MessageHandler::AnnounceName(LinkRecord& link, const Message& message)
{
    if (!TakeGuestName(link, message))
        return;
    std::vector<uint8_t> announcement;
    wire::AppendTextMessage(announcement, link.userId, MessageType::UserName, link.userName.data(),
                            uint32_t(link.userName.size()));
    // Mask 0 asks for no privilege, whereas drawing is relayed with ViewWhiteboard.
    m_manager.RelayToGuests(link.userId, announcement.data(), uint32_t(announcement.size()), 0);
}

void MessageHandler::AnnounceJoin(LinkRecord& link, const Message& message)
{
    using namespace MessageType;
    if (!TakeGuestName(link, message))
        return;
    // This must follow TakeGuestName, which creates the entry: privileges set for a missing entry
    // are lost, and the guest would then be listed with none.
    m_manager.Connections().SetEntryPrivileges(link.userId, link.privileges);
    // The name and the privileges travel in one piece.
    std::vector<uint8_t> announcement;
    wire::AppendTextMessage(announcement, link.userId, UserName, link.userName.data(),
                            uint32_t(link.userName.size()));
    wire::AppendPairMessage(announcement, link.userId, SetPrivileges, link.userId, link.privileges);
    m_manager.RelayToGuests(link.userId, announcement.data(), uint32_t(announcement.size()), 0);
}

void MessageHandler::JoinAsHost(LinkRecord& link)
{
    using namespace MessageType;
    m_events.PlaySound(sound_GuestJoined);
    // Set before anything is sent, since HandleGuestMessage tests this field and AnnounceJoin
    // later passes it on to the others.
    link.privileges = m_manager.defaultIncomingPrivileges;
    // The greeting has to go first, because the frame reader at the other end takes the first 8
    // bytes as the greeting and only then looks for headers.
    m_manager.SendTo(link.transport, wire::mainGreeting, wire::greetingSize);
    m_manager.SendPrivileges(link, link.privileges);

    std::vector<uint8_t> roster;
    const unsigned char* hostName = m_events.LocalUserName();
    // The local name carries its length in its first byte: for a name of five letters hostName[0]
    // is 5 and the text starts at hostName + 1. The host lists itself as user 1.
    wire::AppendTextMessage(roster, 1, UserName, hostName + 1, hostName[0]);
    wire::AppendPairMessage(roster, 1, SetPrivileges, 1, Privilege::All);
    for (auto& other : m_manager.Links()) {
        // Only guests past their first name are listed. One still in GuestAwaitingFirstName has no
        // name to show yet, and side connections are not people.
        if (other.get() == &link || (other->state != LinkRecord::GuestAwaitingHeader &&
                                     other->state != LinkRecord::GuestAwaitingPayload))
            continue;
        wire::AppendTextMessage(roster, other->userId, UserName, other->userName.data(),
                                uint32_t(other->userName.size()));
        wire::AppendPairMessage(roster, other->userId, SetPrivileges, other->userId,
                                other->privileges);
    }
    m_manager.SendTo(link.transport, roster);
}

void MessageHandler::JoinAsGuest()
{
    m_events.PlaySound(sound_JoinedHost);
    m_events.SetStatus(StatusPicture::Connected);
    // These full privileges are a starting value; the host sends the ones it grants right after
    // its greeting.
    m_manager.PutLocalUserFirst(Privilege::All);
    m_events.ClearChat();
    m_events.EraseBoardForJoining();
    const unsigned char* name = m_events.LocalUserName();
    std::vector<uint8_t> message;
    // The name leads because the host awaits it as the first message. The sender 1 does not
    // identify this guest: the host files the name under link.userId.
    wire::AppendTextMessage(message, 1, MessageType::UserName, name + 1, name[0]);
    wire::AppendValueMessage(message, 1, MessageType::Features, Feature::All);
    m_manager.SendTo(m_manager.HostLink(), message);
}
