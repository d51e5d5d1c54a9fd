/*
 * Queues a guest's board messages while its pictures are uploading and replays them later through
 * the message handler. UploadStarted creates the guest's entry, Hold fills its queue, and
 * UploadEnded counts the uploads down. One timer drives every release: it repeats while some guest
 * waits, and is cut to a single short shot when a queue may be ready. ReleaseDue then picks the
 * guests that no longer wait, and Release empties their queues.
 */
#include "collab/UploadHolds.h"

#include "collab/ConnectionManager.h"
#include "collab/LinkRecord.h"
#include "collab/MessageHandler.h"
#include "framework/window/UApplication.h"
#include "shared/SharedNumbers.h"

#include <algorithm>

namespace {

// The time limit is noticed only at a check, so a hold may outlast it by about this much.
constexpr uint32_t overdueCheckMilliseconds = 250;

} // namespace

UploadHolds::UploadHolds(ConnectionManager& manager, MessageHandler& messages)
    : m_manager(manager), m_messages(messages)
{
    m_timer = UTimer::NewStopped(&UploadHolds::OnTimer, this);
}

UploadHolds::~UploadHolds()
{
    UTimer::Dispose(m_timer);
}

UploadHolds::Guest* UploadHolds::Find(uint32_t userId)
{
    auto found = std::find_if(m_guests.begin(), m_guests.end(),
                              [userId](const Guest& guest) { return guest.userId == userId; });
    return found == m_guests.end() ? nullptr : &*found;
}

// The reference points into a vector, so it holds only until an entry is added or erased.
UploadHolds::Guest& UploadHolds::Entry(uint32_t userId)
{
    if (Guest* guest = Find(userId))
        return *guest;
    Guest& guest = m_guests.emplace_back();
    guest.userId = userId;
    return guest;
}

// A drawing waits while the guest has uploads that are not overdue, and also behind anything
// already queued, even once the uploads are over, so that it cannot overtake. Messages being
// replayed pass straight through; otherwise they would rejoin the queue at its back.
bool UploadHolds::Hold(const LinkRecord& link, const Message& message)
{
    bool announcement = message.type == MessageType::PastedImage;
    if (!(announcement || MessageType::DrawsOnBoard(message.type)) || link.userId == m_replaying)
        return false;
    Guest* guest = Find(link.userId);
    // A picture announced after drawings that wait waits behind them: taken at once, it could
    // be drawn here before them, beneath strokes that it covers on the guest's board.
    if (!guest || (guest->held.empty() && (announcement || !guest->Waits())))
        return false;
    guest->held.push_back(
        {message.type, std::vector<uint8_t>(message.payload, message.payload + message.length)});
    guest->heldBytes += message.length;
    // The message that crosses the bound is kept as well; the guest turns overdue and its whole
    // queue is released shortly after.
    if (guest->heldBytes > holdLimitBytes) {
        guest->overdue = true;
        ScheduleCheck();
    }
    return true;
}

void UploadHolds::UploadStarted(uint32_t userId)
{
    Guest& guest = Entry(userId);
    // Only the first of overlapping uploads sets the clock: with uploads begun at 1000 and 9000
    // and a limit of 10000, the guest is overdue at 11000.
    if (!guest.uploads++)
        guest.since = UApplication::GetTickCount();
    if (!UTimer::IsRunning(m_timer))
        UTimer::Start(m_timer, overdueCheckMilliseconds, true);
}

void UploadHolds::UploadEnded(uint32_t userId)
{
    Guest* guest = Find(userId);
    if (!guest || !guest->uploads)
        return;
    if (!--guest->uploads) {
        guest->overdue = false;
        ScheduleCheck();
    }
}

void UploadHolds::LinkEnded(const LinkRecord& link)
{
    std::erase_if(m_guests, [&link](const Guest& guest) { return guest.userId == link.userId; });
}

size_t UploadHolds::HeldCount() const
{
    size_t count = 0;
    for (const Guest& guest : m_guests)
        count += guest.held.size();
    return count;
}

// Released from the queue, never from inside the handling of the side link that just ended.
void UploadHolds::ScheduleCheck()
{
    // This replaces the repeating check with a single shot; ReleaseDue starts the repeating one
    // again if a guest still waits.
    UTimer::Start(m_timer, 1, false);
}

void UploadHolds::OnTimer(void* context, void*, uint32_t, const void*, uint32_t)
{
    static_cast<UploadHolds*>(context)->ReleaseDue();
}

void UploadHolds::ReleaseDue()
{
    uint32_t now = UApplication::GetTickCount();
    std::vector<uint32_t> due;
    for (Guest& guest : m_guests) {
        // Unsigned subtraction survives the tick count wrapping: from 0xFFFFFFF0 to 0x10 is 32
        // milliseconds.
        if (guest.uploads && uint32_t(now - guest.since) >= holdLimitMilliseconds)
            guest.overdue = true;
        if (!guest.Waits())
            due.push_back(guest.userId);
    }
    // The identifiers were gathered first because handling a message can add or erase entries,
    // which would upset a loop over m_guests.
    for (uint32_t userId : due)
        Release(userId);
    // An overdue guest with uploads left keeps its entry, which is what remembers that it is
    // overdue.
    std::erase_if(m_guests,
                  [](const Guest& guest) { return !guest.uploads && guest.held.empty(); });
    bool waiting = std::any_of(m_guests.begin(), m_guests.end(),
                               [](const Guest& guest) { return guest.Waits(); });
    if (waiting)
        UTimer::Start(m_timer, overdueCheckMilliseconds, true);
    else
        UTimer::Stop(m_timer);
}

// In arrival order, until the guest goes.
void UploadHolds::Release(uint32_t userId)
{
    m_replaying = userId;
    for (;;) {
        // Guest and link are looked up afresh each time, since the message just handled may have
        // ended the link or started an upload; in the latter case the rest stays queued behind the
        // new picture.
        Guest* guest = Find(userId);
        LinkRecord* link = m_manager.LinkOfUser(userId);
        if (!guest || guest->Waits() || guest->held.empty() || !link)
            break;
        // Taken out of the queue before it is handled, so the payload survives if the guest's
        // entry is erased meanwhile.
        HeldMessage held = std::move(guest->held.front());
        guest->held.pop_front();
        guest->heldBytes -= held.payload.size();
        m_messages.HandleGuestMessage(
            *link, {held.type, held.payload.data(), uint32_t(held.payload.size())});
    }
    m_replaying = 0;
}
