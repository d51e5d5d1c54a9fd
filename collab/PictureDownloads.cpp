/*
 * Fetches one picture at a time over a side link while the board messages that came after its
 * ticket wait in a queue. TakeTicket opens the link and sets m_pending, ReceivePixels counts the
 * bytes in, and completion, loss of the link or a limit clears m_pending and schedules Release.
 * Release replays the queue through MessageHandler, or through the canvas events for a picture
 * pasted here, until it is empty or another ticket sets m_pending again. One timer serves as both
 * time limit and release trigger, and m_pending tells OnTimer which is meant.
 */
#include "collab/PictureDownloads.h"

#include "collab/CollaborationEvents.h"
#include "collab/ConnectionManager.h"
#include "collab/LinkRecord.h"
#include "collab/MessageHandler.h"
#include "collab/PictureDescription.h"
#include "collab/WireProtocol.h"
#include "shared/SharedNumbers.h"

#include <algorithm>

namespace {

// Transfer id, two keys and the kind, four bytes each. TakeTicket does not read the kind.
constexpr uint32_t ticketFieldsLength = 16;

} // namespace

PictureDownloads::PictureDownloads(ConnectionManager& manager, CollaborationEvents& events,
                                   MessageHandler& messages)
    : m_manager(manager), m_events(events), m_messages(messages)
{
    m_timer = UTimer::NewStopped(&PictureDownloads::OnTimer, this);
}

PictureDownloads::~PictureDownloads()
{
    UTimer::Dispose(m_timer);
}

void PictureDownloads::Hold(uint32_t sender, const Message& message)
{
    // The payload is copied, as a Message only points at its bytes.
    m_held.push_back({sender, message.type,
                      std::vector<uint8_t>(message.payload, message.payload + message.length),
                      nullptr});
    m_heldBytes += message.length;
    // The message that crosses the limit stays queued; GiveUp drops the download, not the
    // messages.
    if (m_heldBytes > holdLimitBytes)
        GiveUp();
}

void PictureDownloads::HoldOwn(const uint8_t* message, uint32_t length)
{
    if (!IsHolding() || length < wire::headerSize)
        return;
    wire::Header header = wire::DecodeHeader(message);
    if (length < wire::headerSize + header.length || !MessageType::DrawsOnBoard(header.type))
        return;
    Hold(0, {header.type, message + wire::headerSize, header.length});
}

void PictureDownloads::HoldOwnPicture(const PictureDescription& description,
                                      const std::vector<uint8_t>& pixels)
{
    if (!IsHolding())
        return;
    // The payload stays empty, so m_heldBytes still adds up when Release subtracts its size.
    HeldMessage held{0, MessageType::PastedImage, {}, nullptr};
    held.picture = std::make_shared<const OwnPicture>(OwnPicture{description, pixels});
    m_held.push_back(std::move(held));
}

// Drawn again through the canvas's incoming pictures. Nothing is being downloaded while held
// messages are applied, so the record is the only one there is.
void PictureDownloads::DrawOwnPicture(const OwnPicture& picture)
{
    constexpr uint32_t ownPictureRecord = 0;
    if (!m_events.BeginIncomingPicture(ownPictureRecord, picture.description))
        return;
    m_events.AddPictureData(ownPictureRecord, picture.pixels.data(),
                            uint32_t(picture.pixels.size()));
}

bool PictureDownloads::TakeTicket(const Message& message)
{
    if (message.length < ticketFieldsLength + PictureDescription::encodedHeaderLength)
        return false;
    PictureDescription description;
    uint32_t used = 0;
    const uint8_t* payload = message.payload;
    uint32_t transferId = wire::ReadBig32(payload);
    // A picture this copy would not allocate for is not fetched; what follows is applied.
    if (!PictureDescription::Decode(payload + ticketFieldsLength,
                                    message.length - ticketFieldsLength, description, used) ||
        !m_manager.HostLink() || !m_events.BeginIncomingPicture(transferId, description))
        return true;
    LinkRecord* link = nullptr;
    try {
        link = &m_manager.Pictures().OpenSideLink(transferId, wire::ReadBig32(payload + 4),
                                                  wire::ReadBig32(payload + 8), false);
    } catch (...) {
        // BeginIncomingPicture has already succeeded, so when the link cannot be opened the
        // picture must be taken back.
        m_events.AbandonIncomingPicture(transferId);
        throw;
    }
    m_pending = Pending{transferId, link->userId, description.ExpectedBytes(), 0};
    // If m_pending is still set when this fires, OnTimer gives the download up.
    UTimer::Start(m_timer, holdLimitMilliseconds, false);
    return true;
}

void PictureDownloads::ReceivePixels(LinkRecord& link, const uint8_t* bytes, uint32_t length)
{
    if (!m_pending || link.userId != m_pending->sideUserId)
        return;
    // Bytes beyond the picture are ignored: with 1000 expected and 900 received, a block of 300
    // adds 100.
    uint32_t taken =
        uint32_t(std::min<uint64_t>(length, m_pending->expected - m_pending->received));
    m_pending->received += taken;
    m_events.AddPictureData(m_pending->transferId, bytes, taken);
    if (m_pending->received < m_pending->expected)
        return;
    // Drawn: the side link has served its purpose, and what waited for the picture goes on.
    m_pending.reset();
    // m_pending is already clear, so LinkEnded ignores this link and does not abandon a finished
    // picture.
    m_manager.DropLink(&link);
    ScheduleRelease();
}

void PictureDownloads::LinkEnded(const LinkRecord& link)
{
    if (!m_pending || link.userId != m_pending->sideUserId)
        return;
    m_events.AbandonIncomingPicture(m_pending->transferId);
    m_pending.reset();
    ScheduleRelease();
}

void PictureDownloads::Reset()
{
    m_held.clear();
    m_heldBytes = 0;
    if (m_pending)
        m_events.AbandonIncomingPicture(m_pending->transferId);
    m_pending.reset();
    UTimer::Stop(m_timer);
}

void PictureDownloads::GiveUp()
{
    if (!m_pending)
        return;
    // Dropping the link leaves the cleanup to LinkEnded, which abandons the picture and schedules
    // the release; doing it here as well would do it twice.
    if (LinkRecord* side = m_manager.LinkOfUser(m_pending->sideUserId)) {
        m_manager.DropLink(side);
        return;
    }
    m_events.AbandonIncomingPicture(m_pending->transferId);
    m_pending.reset();
    ScheduleRelease();
}

// Released from the queue, never from inside the handling of a link that is being dropped.
void PictureDownloads::ScheduleRelease()
{
    UTimer::Start(m_timer, 1, false);
}

void PictureDownloads::OnTimer(void* context, void*, uint32_t, const void*, uint32_t)
{
    auto* downloads = static_cast<PictureDownloads*>(context);
    if (downloads->m_pending)
        downloads->GiveUp();
    else
        downloads->Release();
}

void PictureDownloads::Release()
{
    // Makes IsHolding false, so that messages applied from here are not held again behind the rest
    // of the queue.
    m_replaying = true;
    try {
        // With a drawing, a ticket and a second drawing queued, the first is applied, the ticket
        // sets m_pending and the loop ends with the second still held.
        while (!m_pending && !m_held.empty()) {
            HeldMessage held = std::move(m_held.front());
            // Taken off before it is applied, so a message that throws is not tried again.
            m_held.pop_front();
            m_heldBytes -= held.payload.size();
            if (held.picture) {
                DrawOwnPicture(*held.picture);
                continue;
            }
            if (!m_messages.HandleMessage(
                    held.sender, {held.type, held.payload.data(), uint32_t(held.payload.size())})) {
                m_replaying = false;
                m_manager.Disconnect();
                return;
            }
        }
    } catch (...) {
        // A ticket whose side connection could not start: what followed it goes on next.
        m_replaying = false;
        ScheduleRelease();
        throw;
    }
    m_replaying = false;
}
