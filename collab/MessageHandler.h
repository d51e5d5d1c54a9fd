#pragma once

#include <cstdint>

class CollaborationEvents;
class ConnectionManager;
struct LinkRecord;

// One received message: its type and its payload.
struct Message
{
    uint16_t type;
    const uint8_t* payload;
    uint32_t length;
};

// What each received message does: applied on this copy (HandleMessage), or, on a host,
// checked against the sending guest's privileges, applied and relayed (HandleGuestMessage).
// Each type has one rule and one small handler; a type without a rule is ignored. Also the
// joining steps that follow an accepted greeting.
class MessageHandler
{
public:
    MessageHandler(ConnectionManager& manager, CollaborationEvents& events);

    // False when the payload breaks its type's length rule; the caller then ends the link.
    bool HandleMessage(uint32_t sender, const Message& message);
    // May drop the link.
    void HandleGuestMessage(LinkRecord& link, const Message& message);

    void JoinAsHost(LinkRecord& link);
    void JoinAsGuest();

private:
    struct LocalRule
    {
        uint16_t firstType, lastType;
        uint32_t minimumLength;
        bool (MessageHandler::*apply)(uint32_t sender, const Message& message);
    };
    struct GuestRule
    {
        uint16_t firstType, lastType;
        uint32_t privilege; // 0: none needed
        void (MessageHandler::*handle)(LinkRecord& link, const Message& message);
    };

    // Applied on this copy (chat lines in ChatRelay.cpp, privileges in PrivilegeChanges.cpp).
    bool ApplyDrawing(uint32_t sender, const Message& message);
    bool ShowChatLine(uint32_t sender, const Message& message);
    bool NameUser(uint32_t sender, const Message& message);
    bool RemoveUser(uint32_t sender, const Message& message);
    bool SetUserPrivileges(uint32_t sender, const Message& message);
    bool SetOwnPrivileges(uint32_t sender, const Message& message);
    bool FollowRedirect(uint32_t sender, const Message& message);
    bool ShowRedirectPending(uint32_t sender, const Message& message);
    bool StartUpload(uint32_t sender, const Message& message);
    bool StartDownload(uint32_t sender, const Message& message);

    // From a guest, on a host.
    void RelayDrawing(LinkRecord& link, const Message& message);
    void AnnounceName(LinkRecord& link, const Message& message);
    void AnnounceJoin(LinkRecord& link, const Message& message);
    void RelayChat(LinkRecord& link, const Message& message);
    void ChangePrivileges(LinkRecord& link, const Message& message);
    void Leave(LinkRecord& link, const Message& message);
    void AnnouncePicture(LinkRecord& link, const Message& message);
    void NoteFeatures(LinkRecord& link, const Message& message);

    // False when the name message was malformed and the link was dropped.
    bool TakeGuestName(LinkRecord& link, const Message& message);

    ConnectionManager& m_manager;
    CollaborationEvents& m_events;
};
