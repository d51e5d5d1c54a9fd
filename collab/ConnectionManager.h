#pragma once

#include "collab/CollaborationEvents.h"
#include "collab/ConnectionsList.h"
#include "collab/LinkOutput.h"
#include "collab/LinkRecord.h"
#include "collab/MessageHandler.h"
#include "collab/PictureDownloads.h"
#include "collab/PictureTransfers.h"
#include "collab/ReceivePath.h"
#include "collab/Redirects.h"
#include "collab/UploadHolds.h"
#include "framework/window/UApplication.h"
#include "framework/window/UTimer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Transport;

// The roles of this copy in a group and its connections: the listener, the link to a host
// while it is a guest, and the links it accepted while it is a host. Bytes that arrive go
// through the receive path to the message handler.
class ConnectionManager
{
public:
    // A link that has not finished its greeting and first name in this time is dropped.
    static constexpr uint32_t pendingLinkTimeout = 10000;
    // At most this many links awaiting their greeting are held; a connection beyond them is
    // closed at once.
    static constexpr size_t mostLinksAwaitingGreeting = 8;

    // Transport notices go to (proc, context), which must hand them back to HandleTransportMessage.
    ConnectionManager(CollaborationEvents& events, MessageProc proc, void* context);
    ~ConnectionManager();

    // Opens the listener on that port; raises the transport's error when it cannot.
    void OpenListener(uint16_t port = 2007);
    void CloseListener();
    Transport* Listener() const { return m_listener; }
    std::string LocalAddressText() const;

    // Transport notices, whichever transport they concern.
    void HandleTransportMessage(Transport* transport, uint32_t type);

    void ConnectToHost(const char* addressText, uint32_t length);
    void Disconnect();
    void DropLink(LinkRecord* link);
    // Ends the link without a word to anybody.
    void ForgetLink(LinkRecord* link);
    // Whether a host has maxGuests links besides this one (null: besides none) that count:
    // links still awaiting their greeting do not.
    bool IsGroupFullFor(const LinkRecord* link) const;

    // Sends a message built by the local user's action: to the host when a guest, otherwise
    // to every greeted guest link that passes the mask.
    void SendToGroup(const uint8_t* message, uint32_t length, uint32_t mask);
    void RelayToGuests(uint32_t sender, const uint8_t* message, uint32_t length, uint32_t mask);
    // Complete units (greetings, messages) for one connection.
    void SendTo(Transport* transport, const uint8_t* bytes, uint32_t length);
    void SendTo(Transport* transport, const std::vector<uint8_t>& bytes);

    // Shows the local user's chat text as a line and sends it to the group; false, with the
    // refusal alert, when the local user may not take part in chat (the text is then kept).
    bool SendChatText(const char* text, uint32_t length);
    // Asks for a user's privileges to change: a host applies and announces it, a guest asks
    // its host. The host's and the local user's own are refused with the alert.
    void ChangePrivileges(uint32_t target, uint32_t privileges);
    // On a host: the target's link holds the privileges from now on and is told so, and the
    // target's entry shows them.
    void GrantPrivileges(uint32_t target, uint32_t privileges);
    // On a host: type 31 with the privileges to that guest.
    void SendPrivileges(LinkRecord& link, uint32_t privileges);
    // Reads each link's round-trip time into the connections list.
    void MeasureRoundTrips();

    PictureTransfers& Pictures() { return m_pictures; }
    const PictureTransfers& Pictures() const { return m_pictures; }
    PictureDownloads& Downloads() { return m_downloads; }
    const PictureDownloads& Downloads() const { return m_downloads; }
    UploadHolds& Uploads() { return m_uploads; }
    const UploadHolds& Uploads() const { return m_uploads; }
    // A side connection this copy opens: a new link on the transport, with the next user
    // identifier and the application's handler.
    LinkRecord& AddSideLink(Transport* transport);
    // Starts connecting the transport to that host text on port 2007, through the firewall
    // when the options say so; raises the transport's error when it cannot start.
    void ConnectTransport(Transport* transport, const char* addressText, uint32_t length);
    // The host's address as others reach it (for side connections and redirects): the host
    // link's peer, or, through the firewall (which that peer then is), the address this copy
    // asked the firewall for.
    std::string HostAddressText() const;

    ConnectionsList& Connections() { return m_connections; }
    const ConnectionsList& Connections() const { return m_connections; }
    // Entry 0 of the connections list: the local user, with its name and these privileges.
    void PutLocalUserFirst(uint32_t privileges);
    bool NotGuest() const { return m_notGuest; }
    uint32_t HostLinkStateValue() const { return m_receive.HostLinkStateValue(); }
    Transport* HostLink() const { return m_hostLink; }
    const std::vector<std::unique_ptr<LinkRecord>>& Links() const { return m_links; }
    // The link given that user identifier, or null when it is gone.
    LinkRecord* LinkOfUser(uint32_t userId) const;
    bool IsLinkAlive(uint64_t serial) const;
    // An accepted link turned out to be a side connection: it takes an identifier of its own
    // range, so that guests keep being numbered one after the other.
    void RenumberSideLink(LinkRecord& link);
    Redirects& Redirections() { return m_redirects; }
    const Redirects& Redirections() const { return m_redirects; }

    // Settings that the options change.
    uint32_t maxGuests = 4;
    uint32_t defaultIncomingPrivileges = 31;
    // What each accepted link may send before it waits: far above any person's drawing.
    uint32_t linkMessagesPerSecond = ReceiveBudget::defaultMessagesPerSecond;
    uint32_t linkBytesPerSecond = ReceiveBudget::defaultBytesPerSecond;
    bool useFirewall = false;
    std::string firewallHost;

private:
    static void OnBudgetTimer(void* context, void* object, uint32_t type, const void* payload,
                              uint32_t size);
    void ReceiveOnLink(LinkRecord* link);
    void ResumeThrottledLinks();
    void Dispose(Transport* transport);
    void HandleHostLinkNotice(uint32_t type);
    void HandleLinkNotice(Transport* transport, uint32_t type);
    void HandleSideLinkNotice(LinkRecord& link, uint32_t type);
    void AcceptConnection();
    // Ends the role this copy plays in its present group before it joins another.
    void LeaveGroup();
    static void OnPendingLinkTimer(void* context, void* object, uint32_t type, const void* payload,
                                   uint32_t size);
    void DropOverduePendingLinks();
    LinkRecord* FindLink(Transport* transport) const;
    bool IsLinked(const LinkRecord* link) const;
    void AnnounceDeparture(const LinkRecord& link);

    CollaborationEvents& m_events;
    MessageProc m_proc;
    void* m_context;
    ConnectionsList m_connections;
    LinkOutput m_output;
    PictureTransfers m_pictures{*this, m_events};
    MessageHandler m_messages{*this, m_events};
    PictureDownloads m_downloads{*this, m_events, m_messages};
    UploadHolds m_uploads{*this, m_messages};
    ReceivePath m_receive{*this, m_messages};
    Redirects m_redirects;

    Transport* m_listener = nullptr;
    Transport* m_hostLink = nullptr;
    std::string m_hostAddressText; // as given to ConnectToHost
    bool m_notGuest = true;
    std::vector<std::unique_ptr<LinkRecord>> m_links;
    uint32_t m_nextUserId = 2;
    uint32_t m_nextSideLinkId = UINT32_MAX;
    uint64_t m_nextSerial = 1;
    // Links not read until their receive budget refills, by user identifier.
    std::vector<uint32_t> m_throttled;
    UTimerRef m_budgetTimer = nullptr;
    UTimerRef m_pendingLinkTimer = nullptr;
};
