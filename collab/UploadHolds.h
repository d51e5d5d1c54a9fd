#pragma once

#include "framework/window/UTimer.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

class ConnectionManager;
class MessageHandler;
struct LinkRecord;
struct Message;

// A host keeps each guest's board in order around a picture that guest pasted (a guest that
// takes part in forwarded pictures: one that knows only the plain transfer is not held). The
// guest drew the picture when it pasted it, and what it drew afterwards on top; this host draws
// the picture only once its last byte has come over the side link. Until then the guest's
// messages that change the board (and a picture announced after them) wait here in arrival
// order, and are handled once every picture it has on its way is in or its upload has failed.
// The wait is bounded in bytes and time; past either, what waits goes on.
class UploadHolds
{
public:
    static constexpr uint64_t holdLimitBytes = 16u << 20;

    UploadHolds(ConnectionManager& manager, MessageHandler& messages);
    ~UploadHolds();
    UploadHolds(const UploadHolds&) = delete;
    UploadHolds& operator=(const UploadHolds&) = delete;

    // Whether the message from that guest waits; if so it is kept.
    bool Hold(const LinkRecord& link, const Message& message);
    // This host took a picture from that guest and sent it a ticket for the upload.
    void UploadStarted(uint32_t userId);
    // That guest's upload is over, its picture drawn or not.
    void UploadEnded(uint32_t userId);
    // The guest's link is about to go: what it sent goes with it.
    void LinkEnded(const LinkRecord& link);

    size_t HeldCount() const;

    uint32_t holdLimitMilliseconds = 10000;

private:
    struct HeldMessage
    {
        uint16_t type;
        std::vector<uint8_t> payload;
    };
    struct Guest
    {
        uint32_t userId = 0;
        uint32_t uploads = 0; // started and not over
        uint32_t since = 0;   // tick count when the first of them began
        // Past a bound: what waits goes on, and nothing more waits until the uploads are over.
        bool overdue = false;
        std::deque<HeldMessage> held;
        uint64_t heldBytes = 0;

        bool Waits() const { return uploads && !overdue; }
    };

    static void OnTimer(void* context, void* object, uint32_t type, const void* payload,
                        uint32_t size);
    Guest* Find(uint32_t userId);
    Guest& Entry(uint32_t userId);
    // Handles what waits for guests whose uploads are over or overdue.
    void ReleaseDue();
    void Release(uint32_t userId);
    void ScheduleCheck();

    ConnectionManager& m_manager;
    MessageHandler& m_messages;
    std::vector<Guest> m_guests;
    uint32_t m_replaying = 0; // the guest whose held messages are being handled, or 0
    UTimerRef m_timer = nullptr;
};
