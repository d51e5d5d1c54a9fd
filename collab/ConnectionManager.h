#pragma once

#include "collab/CollaborationEvents.h"
#include "collab/ConnectionsList.h"
#include "collab/LinkRecord.h"
#include "collab/Redirects.h"
#include "framework/window/UApplication.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Transport;

// The roles of this copy in a group and its connections: the listener, the link to a host
// while it is a guest, and the links it accepted while it is a host. It cuts the byte streams
// into greetings and messages, acts on each message, and relays what guests send.
class ConnectionManager
{
public:
    // Receive states of the link to a host.
    enum HostLinkState : uint32_t
    {
        NoHostLink = 0,
        AwaitingHostGreeting = 1,
        AwaitingHostPayload = 10,
        AwaitingHostHeader = 11,
    };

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

    // Sends a message built by the local user's action: to the host when a guest, otherwise
    // to every greeted guest link that passes the mask.
    void SendToGroup(const uint8_t* message, uint32_t length, uint32_t mask);
    void RelayToGuests(uint32_t sender, const uint8_t* message, uint32_t length, uint32_t mask);

    // Shows the local user's chat text as a line and sends it to the group; false, with the
    // refusal alert, when the local user may not take part in chat (the text is then kept).
    bool SendChatText(const char* text, uint32_t length);
    // Asks for a user's privileges to change: a host applies and announces it, a guest asks
    // its host. The host's and the local user's own are refused with the alert.
    void ChangePrivileges(uint32_t target, uint32_t privileges);
    // Reads each link's round-trip time into the connections list.
    void MeasureRoundTrips();

    ConnectionsList& Connections() { return m_connections; }
    const ConnectionsList& Connections() const { return m_connections; }
    bool NotGuest() const { return m_notGuest; }
    uint32_t HostLinkStateValue() const { return m_hostLinkState; }
    Transport* HostLink() const { return m_hostLink; }
    const std::vector<std::unique_ptr<LinkRecord>>& Links() const { return m_links; }
    Redirects& Redirections() { return m_redirects; }
    const Redirects& Redirections() const { return m_redirects; }

    // Settings that the options change.
    uint32_t maxGuests = 4;
    uint32_t defaultIncomingPrivileges = 31;
    bool useFirewall = false;
    std::string firewallHost;

private:
    // ConnectionManager.cpp: roles and notices
    void HandleHostLinkNotice(uint32_t type);
    void HandleLinkNotice(Transport* transport, uint32_t type);
    void AcceptConnection();
    LinkRecord* FindLink(Transport* transport) const;
    bool IsLinked(const LinkRecord* link) const;
    void PutLocalUserFirst(uint32_t privileges);

    // ReceiveMachines.cpp: cutting the streams into units
    void ReceiveOnHostLink();
    void ReceiveOnLinks();
    void ReceiveOnLink(LinkRecord* link);
    bool FinishLinkHeader(LinkRecord* link);
    void FinishLinkPayload(LinkRecord* link);

    // MessageHandling.cpp: what each message does
    bool HandleMessage(uint32_t sender, uint16_t type, const uint8_t* payload, uint32_t length);
    void HandleGuestMessage(LinkRecord* link, uint16_t type, const uint8_t* payload,
                            uint32_t length);
    void HandleGuestName(LinkRecord* link, uint16_t type, const uint8_t* payload, uint32_t length);
    void AnnounceDeparture(LinkRecord* link);

    // ChatRelay.cpp
    bool HandleChatLine(const uint8_t* payload, uint32_t length);
    void HandleGuestChat(LinkRecord* link, const uint8_t* payload, uint32_t length);

    // PrivilegeChanges.cpp
    void HandleGuestPrivileges(LinkRecord* link, const uint8_t* payload, uint32_t length);
    void GrantPrivileges(uint32_t target, uint32_t privileges);
    void JoinAsHost(LinkRecord* link);
    void JoinAsGuest();
    void SendPrivileges(LinkRecord* link, uint32_t privileges);
    void Send(Transport* transport, const std::vector<uint8_t>& bytes);

    CollaborationEvents& m_events;
    MessageProc m_proc;
    void* m_context;
    ConnectionsList m_connections;
    Redirects m_redirects;

    Transport* m_listener = nullptr;
    Transport* m_hostLink = nullptr;
    uint32_t m_hostLinkState = NoHostLink;
    uint8_t m_hostHeader[8] = {};
    uint32_t m_hostHeaderCount = 0;
    uint16_t m_hostMessageType = 0;
    uint16_t m_hostMessageLength = 0;
    uint32_t m_hostMessageSender = 0;
    std::vector<uint8_t> m_hostBuffer = std::vector<uint8_t>(256);
    bool m_notGuest = true;
    std::vector<std::unique_ptr<LinkRecord>> m_links;
    uint32_t m_nextUserId = 2;
};
