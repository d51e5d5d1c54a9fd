#include "collab/ConnectionManager.h"
#include "collab/MessageHandler.h"
#include "collab/PrivilegeRefusals.h"
#include "collab/WireProtocol.h"
#include "shared/SharedNumbers.h"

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
        uint32_t state = HostLinkStateValue();
        if (state == ReceivePath::AwaitingHostHeader || state == ReceivePath::AwaitingHostPayload)
            SendTo(m_hostLink, notice);
        return;
    }
    LinkOutput::Batch batch(m_output);
    GrantPrivileges(target, privileges);
    RelayToGuests(1, notice.data(), uint32_t(notice.size()), 0);
}

void ConnectionManager::GrantPrivileges(uint32_t target, uint32_t privileges)
{
    for (auto& link : m_links) {
        if (link->IsGreetedGuest() && link->userId == target) {
            link->privileges = privileges;
            SendPrivileges(*link, privileges);
        }
    }
    m_connections.SetEntryPrivileges(target, privileges);
}

void ConnectionManager::SendPrivileges(LinkRecord& link, uint32_t privileges)
{
    std::vector<uint8_t> message;
    wire::AppendPairMessage(message, link.userId, MessageType::YourPrivileges, 0, privileges);
    SendTo(link.transport, message);
}

bool MessageHandler::SetUserPrivileges(uint32_t, const Message& message)
{
    // Identifier 0 is this list's own entry, never a user on the wire: type 31 sets it.
    uint32_t target = wire::ReadBig32(message.payload);
    if (target != 0)
        m_manager.Connections().SetEntryPrivileges(target, wire::ReadBig32(message.payload + 4));
    return true;
}

bool MessageHandler::SetOwnPrivileges(uint32_t, const Message& message)
{
    m_manager.Connections().SetEntryPrivileges(0, wire::ReadBig32(message.payload + 4));
    return true;
}

// A guest holding Can Change Other Users' Privileges asks for a change: the target is told its
// new privileges, every other greeted guest (the requester too) hears of the change.
void MessageHandler::ChangePrivileges(LinkRecord& link, const Message& message)
{
    if (message.length < 8) {
        m_manager.DropLink(&link);
        return;
    }
    uint32_t target = wire::ReadBig32(message.payload);
    uint32_t privileges = wire::ReadBig32(message.payload + 4);
    if (target == 0 || target == 1)
        return;
    m_manager.GrantPrivileges(target, privileges);
    std::vector<uint8_t> notice;
    wire::AppendPairMessage(notice, link.userId, MessageType::SetPrivileges, target, privileges);
    m_manager.RelayToGuests(target, notice.data(), uint32_t(notice.size()), 0);
}
