/*
 * Keeps the transport links of one collaborating copy, which is either a guest with one m_hostLink
 * or not a guest, with its guests in m_links. Transport notices enter at HandleTransportMessage,
 * which hands them to the listener, host link or other link code; received bytes go on to
 * m_receive and outgoing ones through m_output. m_notGuest decides which role's branch runs, so it
 * must change in step with m_hostLink. While the manager lives, a record leaves m_links through
 * DropLink, which tells the other parts before the transport and the record go. One timer resumes
 * links that used up their receive budget, another drops those pending too long.
 */
#include "collab/ConnectionManager.h"

#include "collab/WireProtocol.h"
#include "framework/data/Debug.h"
#include "framework/transport/UTransport.h"
#include "shared/SharedNumbers.h"

#include <algorithm>

namespace {

constexpr int sound_GuestLeft = 139;
constexpr int alert_HostLinkLost = 155;
constexpr int alert_HostLinkClosedBeforeGreeting = 156;
// A pending link is dropped at a check, not the moment its time is up, so it can outlast
// pendingLinkTimeout by about this long.
constexpr uint32_t pendingLinkCheckMilliseconds = 500;

} // namespace

// The events object must already be able to give the local user's name, which is read here for
// entry 0. Both timers start stopped; ReceiveOnLink and AcceptConnection start them when there is
// something to wait for.
ConnectionManager::ConnectionManager(CollaborationEvents& events, MessageProc proc, void* context)
    : m_events(events), m_proc(proc), m_context(context), m_redirects(*this, events, proc, context)
{
    PutLocalUserFirst(Privilege::All);
    m_budgetTimer = UTimer::NewStopped(&ConnectionManager::OnBudgetTimer, this);
    m_pendingLinkTimer = UTimer::NewStopped(&ConnectionManager::OnPendingLinkTimer, this);
}

// The timers go first, because their callbacks use this object. Links are disposed directly rather
// than through DropLink, so nobody hears a sound or a departure while the program is being taken
// down.
ConnectionManager::~ConnectionManager()
{
    UTimer::Dispose(m_budgetTimer);
    UTimer::Dispose(m_pendingLinkTimer);
    for (auto& link : m_links)
        Dispose(link->transport);
    Dispose(m_hostLink);
    Dispose(m_listener);
}

// The output side lets go of the transport while the pointer still names a live one.
void ConnectionManager::Dispose(Transport* transport)
{
    m_output.Release(transport);
    UTransport::DisposeTransport(transport);
}

// Entry 0 is the local user. The name is a counted string: for "Ann", name[0] is 3 and the
// characters start at name + 1.
void ConnectionManager::PutLocalUserFirst(uint32_t privileges)
{
    const unsigned char* name = m_events.LocalUserName();
    m_connections.SetEntryName(0, reinterpret_cast<const char*>(name + 1), name[0]);
    m_connections.SetEntryPrivileges(0, privileges);
}

// m_listener is set only once listening has succeeded, so a failure leaves it as it was. An open
// listener must be closed first, because the pointer is simply overwritten.
void ConnectionManager::OpenListener(uint16_t port)
{
    Transport* listener = UTransport::NewTransport(transport_Stream);
    try {
        UTransport::SetTransportHandler(listener, m_proc, m_context);
        TransportAddress address;
        address.numeric.port = port;
        UTransport::Listen(listener, &address, numericAddressSize);
    } catch (...) {
        UTransport::DisposeTransport(listener);
        throw;
    }
    m_listener = listener;
}

void ConnectionManager::CloseListener()
{
    Dispose(m_listener);
    m_listener = nullptr;
}

std::string ConnectionManager::LocalAddressText() const
{
    if (!m_listener)
        return std::string();
    char text[255];
    uint32_t length = UTransport::GetLocalAddressText(m_listener, text, 254);
    return std::string(text, length);
}

// The host link is not in m_links and is never found here. ReceiveOnLink and DropLink both accept
// the null returned for an unknown transport.
LinkRecord* ConnectionManager::FindLink(Transport* transport) const
{
    for (auto& link : m_links) {
        if (link->transport == transport)
            return link.get();
    }
    return nullptr;
}

LinkRecord* ConnectionManager::LinkOfUser(uint32_t userId) const
{
    for (auto& link : m_links) {
        if (link->userId == userId)
            return link.get();
    }
    return nullptr;
}

// A serial is the surest way to remember a link: RenumberSideLink changes and frees user
// identifiers, and a new record may be given the address of a destroyed one.
bool ConnectionManager::IsLinkAlive(uint64_t serial) const
{
    return std::any_of(m_links.begin(), m_links.end(),
                       [serial](auto& l) { return l->serial == serial; });
}

// Gives the link a number from the separate, descending side range. If it was accepted as 7 and
// m_nextUserId is still 8, the counter returns to 7 for the next link; if another link has taken 8
// meanwhile, 7 stays unused.
void ConnectionManager::RenumberSideLink(LinkRecord& link)
{
    // Nobody has heard of the identifier it was given on accepting.
    if (link.userId + 1 == m_nextUserId)
        --m_nextUserId;
    link.userId = m_nextSideLinkId--;
}

// Compares addresses without reading through the pointer, so DropLink can ask about a record that
// may already be gone.
bool ConnectionManager::IsLinked(const LinkRecord* link) const
{
    return std::any_of(m_links.begin(), m_links.end(), [link](auto& l) { return l.get() == link; });
}

// The batch covers the whole handling of the notice; the ones opened further down, as in DropLink,
// nest inside it.
void ConnectionManager::HandleTransportMessage(Transport* transport, uint32_t type)
{
    LinkOutput::Batch batch(m_output);
    if (type == msg_TransportAccept && transport == m_listener) {
        AcceptConnection();
    } else if (!m_notGuest && transport == m_hostLink && m_hostLink) {
        HandleHostLinkNotice(type);
    } else {
        HandleLinkNotice(transport, type);
    }
}

void ConnectionManager::ConnectToHost(const char* addressText, uint32_t length)
{
    LeaveGroup();
    m_hostLink = UTransport::NewTransport(transport_Stream);
    UTransport::SetTransportHandler(m_hostLink, m_proc, m_context);
    // Set before connecting, because only the guest branch of Disconnect, called in the catch
    // below, disposes m_hostLink.
    m_notGuest = false;
    m_hostAddressText.assign(addressText, length);
    m_connections.SetEntryPrivileges(0, 0);
    try {
        ConnectTransport(m_hostLink, addressText, length);
    } catch (...) {
        // A connection that cannot even start leaves no half-made guest role behind.
        Disconnect();
        throw;
    }
    m_receive.StartHostLink();
    m_events.SetStatus(StatusPicture::Connecting);
}

// The cleaned buffer serves twice, so the host's name must be copied out before the firewall's
// name overwrites it. Names are counted strings, and the limit of 254 keeps the length within its
// one byte.
void ConnectionManager::ConnectTransport(Transport* transport, const char* addressText,
                                         uint32_t length)
{
    TransportAddress address;
    address.named = NamedTransportAddress();
    address.named.port = 2007;
    char cleaned[255];
    address.named.name[0] = uint8_t(UTransport::CleanHostName(addressText, length, cleaned, 254));
    std::copy(cleaned, cleaned + address.named.name[0], address.named.name + 1);
    if (useFirewall) {
        TransportAddress firewall;
        firewall.named = NamedTransportAddress();
        firewall.named.port = 1080;
        firewall.named.name[0] = uint8_t(UTransport::CleanHostName(
            firewallHost.data(), uint32_t(firewallHost.size()), cleaned, 255));
        std::copy(cleaned, cleaned + firewall.named.name[0], firewall.named.name + 1);
        UTransport::ConnectViaFirewall(transport, &address, namedAddressSize, &firewall,
                                       namedAddressSize, 0, 0);
    } else {
        UTransport::Connect(transport, &address, namedAddressSize);
    }
}

// Behind a firewall the link's far end need not be the host, so the text given to ConnectToHost is
// returned. Otherwise the host link must exist, as its remote address is asked for.
std::string ConnectionManager::HostAddressText() const
{
    if (useFirewall)
        return m_hostAddressText;
    char address[32];
    uint32_t length = UTransport::GetRemoteAddressText(m_hostLink, address, sizeof address - 1);
    return std::string(address, length);
}

// The reference stays valid while m_links grows, since each record is allocated on its own, but
// ends when the link is dropped.
LinkRecord& ConnectionManager::AddSideLink(Transport* transport)
{
    auto link = std::make_unique<LinkRecord>();
    link->serial = m_nextSerial++;
    link->transport = transport;
    link->userId = m_nextUserId++;
    UTransport::SetTransportHandler(transport, m_proc, m_context);
    m_links.push_back(std::move(link));
    return *m_links.back();
}

// A copy belongs to one group at a time: a former host would keep a guest that no longer
// listens, and this copy's own guests would stay linked to a copy that is now a guest itself.
// Newcomers being redirected and side connections go their own way.
void ConnectionManager::LeaveGroup()
{
    if (!m_notGuest) {
        Disconnect();
        return;
    }
    // Side connections go too: what they carry belongs to the group this copy hosted.
    std::vector<uint32_t> links;
    // Identifiers are collected first because DropLink erases from m_links. Should one link
    // disappear while another is dropped, LinkOfUser gives null and DropLink ignores it.
    for (auto& link : m_links) {
        if (link->state == LinkRecord::HostAwaitingGreeting || link->IsGreetedGuest() ||
            link->IsSide())
            links.push_back(link->userId);
    }
    for (uint32_t userId : links)
        DropLink(LinkOfUser(userId));
    // Tickets not yet presented would otherwise expire later and take with them a download of
    // the new host's that happens to carry the same transfer number.
    m_pictures.ForgetTransfers();
}

void ConnectionManager::HandleHostLinkNotice(uint32_t type)
{
    try {
        switch (type) {
        case msg_TransportConnected:
            UTransport::GetConnectStatus(m_hostLink);
            SendTo(m_hostLink, wire::mainGreeting, wire::greetingSize);
            m_receive.HostLinkConnected();
            break;
        case msg_TransportConnectFailed:
            UTransport::GetConnectStatus(m_hostLink);
            Disconnect();
            break;
        case msg_TransportData:
            m_receive.ReceiveOnHostLink();
            break;
        case msg_TransportClosed: {
            // Read before Disconnect, which ends the host link's receive state. A close while
            // awaiting a header or payload gives alert 155, one in an earlier state 156.
            uint32_t state = m_receive.HostLinkStateValue();
            Disconnect();
            bool greeted = state == ReceivePath::AwaitingHostHeader ||
                           state == ReceivePath::AwaitingHostPayload;
            m_events.ShowAlert(greeted ? alert_HostLinkLost : alert_HostLinkClosedBeforeGreeting);
            break;
        }
        default:
            break;
        }
    } catch (...) {
        // The error may come after Disconnect has already run, for example from ShowAlert.
        // m_notGuest is then true, and a second Disconnect would take the other branch and drop
        // every link in m_links.
        if (!m_notGuest)
            Disconnect();
        throw;
    }
}

void ConnectionManager::HandleLinkNotice(Transport* transport, uint32_t type)
{
    LinkRecord* link = FindLink(transport);
    // Side links have their own handling of connecting, sending and closing, but their incoming
    // data takes the same budgeted path as any other link's.
    if (link && link->IsSide() && type != msg_TransportData) {
        HandleSideLinkNotice(*link, type);
        return;
    }
    switch (type) {
    case msg_TransportData:
        if (UTransport::IsConnected(transport))
            ReceiveOnLink(link);
        break;
    case msg_TransportClosed:
        // A newcomer's link is dropped too when this copy is a guest, so that a redirected
        // newcomer's record does not linger and count towards maxGuests later.
        if (LinkRecord* link = FindLink(transport))
            DropLink(link);
        else if (m_notGuest)
            DebugMessage<QB_DEBUG_COLLAB>("ServGetTpt: This shouldn't return nil");
        break;
    default:
        break;
    }
}

// The record is destroyed by DropLink, so link must not be used afterwards. The drop in the catch
// does nothing if the link is already out of the list.
void ConnectionManager::HandleSideLinkNotice(LinkRecord& link, uint32_t type)
{
    try {
        switch (type) {
        case msg_TransportConnected:
            m_pictures.SideLinkConnected(link);
            break;
        case msg_TransportSendReady:
            m_pictures.SendNextChunk(link);
            break;
        case msg_TransportConnectFailed:
        case msg_TransportClosed:
            // A side link serves one picture; once its connection is gone it has no use.
            DropLink(&link);
            break;
        default:
            break;
        }
    } catch (...) {
        DropLink(&link);
        throw;
    }
}

// When the receive path reports the budget used up, the link joins m_throttled and its further
// data notices are ignored until the timer reads it again. One timer serves all throttled links,
// so a later one may be read before its own budget is refilled and then simply waits again. The
// delay is at least 1 millisecond, even when the budget reports 0.
void ConnectionManager::ReceiveOnLink(LinkRecord* link)
{
    if (!link ||
        std::find(m_throttled.begin(), m_throttled.end(), link->userId) != m_throttled.end())
        return;
    try {
        if (m_receive.ReceiveOnLink(*link)) {
            m_throttled.push_back(link->userId);
            if (!UTimer::IsRunning(m_budgetTimer))
                UTimer::Start(m_budgetTimer,
                              std::max<uint32_t>(1, link->budget.MillisecondsUntilRefilled()),
                              false);
        }
    } catch (...) {
        // What went wrong belongs to the link whose bytes were being handled.
        DropLink(link);
        throw;
    }
}

void ConnectionManager::OnBudgetTimer(void* context, void*, uint32_t, const void*, uint32_t)
{
    auto* manager = static_cast<ConnectionManager*>(context);
    // A timer call does not come through HandleTransportMessage, so it opens its own batch.
    LinkOutput::Batch batch(manager->m_output);
    manager->ResumeThrottledLinks();
}

// Reads each throttled link once more; those still over their budget wait for the next tick.
void ConnectionManager::ResumeThrottledLinks()
{
    std::vector<uint32_t> waiting;
    // m_throttled must be emptied before the loop, or ReceiveOnLink would find each identifier
    // there and return without reading. It also adds to m_throttled while this loop runs over the
    // separate list.
    waiting.swap(m_throttled);
    for (uint32_t userId : waiting)
        ReceiveOnLink(LinkOfUser(userId));
}

// The link asking is left out of the count, so a link already in m_links can be tested for a
// place. With exactly maxGuests counted links, one of them finds room, while nullptr finds the
// group full. A guest's answer is always false.
bool ConnectionManager::IsGroupFullFor(const LinkRecord* link) const
{
    auto counted = std::count_if(m_links.begin(), m_links.end(), [link](auto& other) {
        return other.get() != link && !other->AwaitsGreeting();
    });
    return m_notGuest && size_t(counted) >= maxGuests;
}

void ConnectionManager::AcceptConnection()
{
    // Links awaiting their greeting have a limit of their own, because IsGroupFullFor does not
    // count them.
    auto awaiting = std::count_if(m_links.begin(), m_links.end(),
                                  [](auto& link) { return link->AwaitsGreeting(); });
    // A guest's newcomers waiting to be redirected count too: nobody may open links without bound.
    bool guestFull = !m_notGuest && m_links.size() >= maxGuests;
    if (IsGroupFullFor(nullptr) || guestFull || size_t(awaiting) >= mostLinksAwaitingGreeting) {
        // A refused connection is still accepted and closed at once, so that it does not stay
        // waiting at the listener.
        Dispose(UTransport::Accept(m_listener, nullptr, nullptr));
        return;
    }
    Transport* transport = UTransport::Accept(m_listener, nullptr, nullptr);
    if (!transport)
        return;
    // Tested before the new record is added, so the status changes only for the first link;
    // ForgetLink sets it back after the last.
    if (m_notGuest && m_links.empty())
        m_events.SetStatus(StatusPicture::Connected);
    auto link = std::make_unique<LinkRecord>();
    link->serial = m_nextSerial++;
    link->transport = transport;
    link->userId = m_nextUserId++;
    link->acceptedAt = UApplication::GetTickCount();
    link->budget = ReceiveBudget(linkMessagesPerSecond, linkBytesPerSecond);
    UTransport::SetTransportHandler(transport, m_proc, m_context);
    if (!UTimer::IsRunning(m_pendingLinkTimer))
        UTimer::Start(m_pendingLinkTimer, pendingLinkCheckMilliseconds, true);
    // Moving the unique_ptr into the list leaves the record where it is, so this pointer remains
    // good.
    LinkRecord* record = link.get();
    m_links.push_back(std::move(link));
    if (m_notGuest) {
        record->state = LinkRecord::HostAwaitingGreeting;
    } else {
        // A guest greets a newcomer at once, to send it on to its own host.
        record->state = LinkRecord::NewcomerAwaitingGreeting;
        record->privileges = defaultIncomingPrivileges;
        SendTo(transport, wire::mainGreeting, wire::greetingSize);
    }
}

// A guest gives up its host and side links and becomes a lone copy again, but keeps newcomers
// still waiting to be redirected. A copy that is not a guest drops every link.
void ConnectionManager::Disconnect()
{
    LinkOutput::Batch batch(m_output);
    if (!m_notGuest) {
        m_events.PlaySound(sound_GuestLeft);
        Dispose(m_hostLink);
        m_hostLink = nullptr;
        // Pictures for the old host have nowhere to go.
        m_pictures.ForgetOutgoing();
        m_downloads.Reset();
        // Runs from the back because DropLink erases the record: with three links, dropping index
        // 2 leaves 0 and 1 in place. The test compares before it decrements, so the unsigned index
        // is never used below 0.
        for (size_t at = m_links.size(); at-- > 0;) {
            if (m_links[at]->IsSide())
                DropLink(m_links[at].get());
        }
        m_receive.EndHostLink();
        // Changed only after the side links are dropped; otherwise ForgetLink would reset the
        // privileges and status itself when the last of them went.
        m_notGuest = true;
        m_connections.ClearEntries();
        m_events.SetStatus(StatusPicture::NoConnection);
        PutLocalUserFirst(Privilege::All);
        return;
    }
    while (!m_links.empty())
        DropLink(m_links.front().get());
}

// Safe to call with null or for a link already dropped. The other parts are told while the record
// and its transport still exist, so ForgetLink has to come last.
void ConnectionManager::DropLink(LinkRecord* link)
{
    LinkOutput::Batch batch(m_output);
    if (!link || !IsLinked(link))
        return;
    m_pictures.LinkEnded(*link);
    m_downloads.LinkEnded(*link);
    m_uploads.LinkEnded(*link);
    // A side connection was never a user of the group.
    if (!link->IsSide())
        m_events.PlaySound(sound_GuestLeft);
    m_events.LinkGoing(link);
    // Only a guest of this copy's own is in its list; a newcomer's identifier may belong to
    // somebody else of the group this copy has joined.
    if (link->IsGreetedGuest()) {
        // The departing link is still in m_links here; RelayToGuests skips it because its
        // identifier is the sender's.
        AnnounceDeparture(*link);
        m_connections.RemoveEntry(link->userId);
    }
    ForgetLink(link);
}

void ConnectionManager::ForgetLink(LinkRecord* link)
{
    Dispose(link->transport);
    std::erase_if(m_links, [link](auto& l) { return l.get() == link; });
    // For a guest, the privileges and status belong to the host link, so an emptied list changes
    // neither.
    if (m_links.empty() && m_notGuest) {
        m_connections.SetEntryPrivileges(0, Privilege::All);
        m_events.SetStatus(StatusPicture::NoConnection);
    }
}

void ConnectionManager::OnPendingLinkTimer(void* context, void*, uint32_t, const void*, uint32_t)
{
    static_cast<ConnectionManager*>(context)->DropOverduePendingLinks();
}

void ConnectionManager::DropOverduePendingLinks()
{
    uint32_t now = UApplication::GetTickCount();
    std::vector<LinkRecord*> overdue;
    bool pending = false;
    for (auto& link : m_links) {
        if (!link->IsPending())
            continue;
        // The unsigned difference stays right when the tick count wraps: accepted at 0xFFFFFF00
        // and checked at 0x100, a link has waited 0x200 ticks.
        if (now - link->acceptedAt >= pendingLinkTimeout)
            overdue.push_back(link.get());
        else
            pending = true;
    }
    // Links found overdue are dropped just below and need no further check. AcceptConnection
    // starts the timer again for the next newcomer.
    if (!pending)
        UTimer::Stop(m_pendingLinkTimer);
    for (LinkRecord* link : overdue)
        DropLink(link);
}

// The others hear of a departure as of a drawing: only when the departing user may draw.
void ConnectionManager::AnnounceDeparture(const LinkRecord& link)
{
    if (!(link.privileges & Privilege::Draw))
        return;
    // The identifier passed to AppendMessage tells who left; the payload is only four zero bytes.
    const uint8_t payload[4] = {};
    std::vector<uint8_t> message;
    wire::AppendMessage(message, link.userId, MessageType::UserLeft, payload, sizeof payload);
    RelayToGuests(link.userId, message.data(), uint32_t(message.size()), Privilege::ViewWhiteboard);
}

void ConnectionManager::SendTo(Transport* transport, const uint8_t* bytes, uint32_t length)
{
    m_output.Send(transport, bytes, length);
}

void ConnectionManager::SendTo(Transport* transport, const std::vector<uint8_t>& bytes)
{
    SendTo(transport, bytes.data(), uint32_t(bytes.size()));
}

// A guest sends once, to its host, and the mask plays no part. Otherwise the message goes straight
// to the guests, with 1 as the local user's identifier.
void ConnectionManager::SendToGroup(const uint8_t* message, uint32_t length, uint32_t mask)
{
    LinkOutput::Batch batch(m_output);
    if (!m_notGuest) {
        SendTo(m_hostLink, message, length);
        m_downloads.HoldOwn(message, length);
        return;
    }
    RelayToGuests(1, message, length, mask);
}

// A mask of 0 reaches every greeted guest but the sender. Otherwise one shared bit is enough: mask
// 6 lets privileges 2 through but not 1. Newcomers and side links get nothing.
void ConnectionManager::RelayToGuests(uint32_t sender, const uint8_t* message, uint32_t length,
                                      uint32_t mask)
{
    for (auto& link : m_links) {
        if (!link->IsGreetedGuest() || link->userId == sender)
            continue;
        if (mask && !(link->privileges & mask))
            continue;
        SendTo(link->transport, message, length);
    }
}
