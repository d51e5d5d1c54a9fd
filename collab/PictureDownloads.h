#pragma once

#include "collab/PictureDescription.h"
#include "framework/window/UTimer.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

class CollaborationEvents;
class ConnectionManager;
class MessageHandler;
struct LinkRecord;
struct Message;

// A guest's downloads of pictures from its host (a picture another user pasted, or the board
// as it was when this guest joined). A ticket comes on the main link, so the board messages
// that follow it were drawn on the host after the picture: they are held, in arrival order,
// until the picture has been drawn here, and then applied. The hold is bounded in bytes and
// time; past either the download is dropped and what is held is applied.
class PictureDownloads
{
public:
    static constexpr uint64_t holdLimitBytes = 16u << 20;

    PictureDownloads(ConnectionManager& manager, CollaborationEvents& events,
                     MessageHandler& messages);
    ~PictureDownloads();
    PictureDownloads(const PictureDownloads&) = delete;
    PictureDownloads& operator=(const PictureDownloads&) = delete;

    // Board messages from the host wait while a download is pending or others wait before
    // them.
    bool IsHolding() const { return !m_replaying && (m_pending || !m_held.empty()); }
    void Hold(uint32_t sender, const Message& message);
    // A message of the local user's, already drawn here and sent to the host, which applies it
    // after the picture: while something is held it is drawn again once the picture is in.
    void HoldOwn(const uint8_t* message, uint32_t length);
    // The same for a picture pasted here (its pixels as they are uploaded).
    void HoldOwnPicture(const PictureDescription& description, const std::vector<uint8_t>& pixels);
    // A download ticket (type 101) from the host, when nothing is held; false when malformed.
    bool TakeTicket(const Message& message);
    // Bytes on the side link of the pending download. May drop the link.
    void ReceivePixels(LinkRecord& link, const uint8_t* bytes, uint32_t length);
    // A side link is about to go.
    void LinkEnded(const LinkRecord& link);
    // The host link ended: nothing is pending or held any more.
    void Reset();

    size_t HeldCount() const { return m_held.size(); }
    bool IsDownloading() const { return m_pending.has_value(); }

    uint32_t holdLimitMilliseconds = 10000;

private:
    struct Pending
    {
        uint32_t transferId;
        uint32_t sideUserId;
        uint64_t expected;
        uint64_t received;
    };
    struct OwnPicture
    {
        PictureDescription description;
        std::vector<uint8_t> pixels;
    };
    // A message, or a picture pasted here.
    struct HeldMessage
    {
        uint32_t sender;
        uint16_t type;
        std::vector<uint8_t> payload;
        std::shared_ptr<const OwnPicture> picture;
    };

    static void OnTimer(void* context, void* object, uint32_t type, const void* payload,
                        uint32_t size);
    void GiveUp();
    void DrawOwnPicture(const OwnPicture& picture);
    // Applies what is held, from the queue, once nothing is pending.
    void ScheduleRelease();
    void Release();

    ConnectionManager& m_manager;
    CollaborationEvents& m_events;
    MessageHandler& m_messages;
    std::optional<Pending> m_pending;
    std::deque<HeldMessage> m_held;
    uint64_t m_heldBytes = 0;
    bool m_replaying = false;
    UTimerRef m_timer = nullptr;
};
