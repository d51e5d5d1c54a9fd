#include "collab/ConnectionManager.h"

#include "collab/PrivilegeRefusals.h"
#include "collab/WireProtocol.h"

void ConnectionManager::ChangePrivileges(uint32_t target, uint32_t privileges)
{
    if (target == 1) {
        m_events.ShowPrivilegeRefusal(PrivilegeRefusal::HostsPrivileges);
        return;
    }
    if (target == 0) {
        m_events.ShowPrivilegeRefusal(PrivilegeRefusal::OwnPrivileges);
        return;
    }
    std::vector<uint8_t> notice;
    wire::AppendPairMessage(notice, 1, MessageType::SetPrivileges, target, privileges);
    if (!m_notGuest) {
        // Nothing may go ahead of the greeting; the host decides once it has greeted.
        if (m_hostLinkState == AwaitingHostHeader || m_hostLinkState == AwaitingHostPayload)
            Send(m_hostLink, notice);
        return;
    }
    GrantPrivileges(target, privileges);
    RelayToGuests(1, notice.data(), uint32_t(notice.size()), 0);
}

// A guest holding Can Change Other Users' Privileges asks for a change: the target is told its
// new privileges, every other greeted guest (the requester too) hears of the change.
void ConnectionManager::HandleGuestPrivileges(LinkRecord* link, const uint8_t* payload,
                                              uint32_t length)
{
    if (length < 8) {
        DropLink(link);
        return;
    }
    uint32_t target = wire::ReadBig32(payload);
    uint32_t privileges = wire::ReadBig32(payload + 4);
    if (target == 0 || target == 1)
        return;
    GrantPrivileges(target, privileges);
    std::vector<uint8_t> notice;
    wire::AppendPairMessage(notice, link->userId, MessageType::SetPrivileges, target, privileges);
    RelayToGuests(target, notice.data(), uint32_t(notice.size()), 0);
}

// The target's link holds the new privileges from now on and is told so.
void ConnectionManager::GrantPrivileges(uint32_t target, uint32_t privileges)
{
    for (auto& link : m_links) {
        if (link->IsGreetedGuest() && link->userId == target) {
            link->privileges = privileges;
            SendPrivileges(link.get(), privileges);
        }
    }
    m_connections.SetEntryPrivileges(target, privileges);
}

void ConnectionManager::SendPrivileges(LinkRecord* link, uint32_t privileges)
{
    std::vector<uint8_t> message;
    wire::AppendPairMessage(message, link->userId, MessageType::YourPrivileges, 0, privileges);
    Send(link->transport, message);
}
