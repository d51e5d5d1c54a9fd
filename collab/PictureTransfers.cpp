/*
 * Moves picture pixels over side links, apart from the main links, for hosts and guests. A host
 * makes a Transfer with an id and two random keys, sends them in a ticket, and PresentTicket
 * matches them when a side link shows them; pixels then flow in or out. A guest keeps an
 * OutgoingImage from Paste until the host's ticket reaches StartUpload, then opens a side link
 * that connects, greets and presents the ticket before any pixels. SendNextChunk serves both ends.
 * Records go when their pixels are through or their link ends, and a timer removes tickets that
 * were not presented in time.
 */
#include "collab/PictureTransfers.h"

#include "collab/CollaborationEvents.h"
#include "collab/ConnectionManager.h"
#include "collab/LinkRecord.h"
#include "collab/MessageHandler.h"
#include "collab/WireProtocol.h"
#include "framework/data/SError.h"
#include "framework/transport/UTransport.h"
#include "framework/window/UApplication.h"
#include "platform/random/SystemRandom.h"
#include "shared/SharedNumbers.h"

#include <algorithm>
#include <new>

// A host's record of one side transfer. An upload's pixels grow as bytes arrive; a download's are
// complete from the start.
struct PictureTransfers::Transfer
{
    uint32_t transferId = 0;
    uint32_t key1 = 0, key2 = 0;
    uint32_t direction = Upload;
    PictureDescription description;
    // Shared, so that a picture forwarded to several guests is kept once, however many download
    // records point at it.
    std::shared_ptr<std::vector<uint8_t>> pixels = std::make_shared<std::vector<uint8_t>>();
    uint32_t createdAt = 0;
    // Once set, the ticket cannot be used a second time and no longer expires; the side link then
    // decides how long the record lives.
    bool presented = false;
    uint32_t uploader = 0;      // the guest whose picture this is; 0 for a download
    bool uploaderWaits = false; // the uploader's drawings wait for this picture
    uint32_t downloader = 0;    // the guest a download's ticket went to
    uint64_t sent = 0;          // downloads: bytes handed to the side link
};

// A picture pasted on a guest, kept because the host asks for the pixels only later, with an
// upload ticket.
struct PictureTransfers::OutgoingImage
{
    // Numbered by this guest; the host sends it back in the upload ticket, and StartUpload finds
    // the picture by it.
    uint32_t imageId = 0;
    PictureDescription description;
    std::vector<uint8_t> pixels;
    bool ticketTaken = false; // a side link uploads it
};

namespace {

constexpr uint32_t announcementHeaderLength = 4;
// Transfer id, two keys and the guest's image id, four bytes each. The side ticket leaves out the
// image id.
constexpr uint32_t uploadTicketLength = 16;
constexpr uint32_t sideTicketLength = 12;
constexpr uint32_t ticketCheckMilliseconds = 1000;
constexpr uint32_t featuresLength = 4;
// Sixteen bytes of ticket fields, then a description with the largest palette.
constexpr size_t maximumTicketLength =
    16 + PictureDescription::encodedHeaderLength + 4 * PictureDescription::maximumPaletteEntries;
constexpr uint32_t downloadKindPicture = 0;
constexpr uint32_t downloadKindBoard = 1;

} // namespace

PictureTransfers::PictureTransfers(ConnectionManager& manager, CollaborationEvents& events)
    : m_manager(manager), m_events(events)
{
    m_ticketTimer = UTimer::NewStopped(&PictureTransfers::OnTicketTimer, this);
}

PictureTransfers::~PictureTransfers()
{
    UTimer::Dispose(m_ticketTimer);
}

PictureTransfers::Transfer* PictureTransfers::FindTransfer(uint32_t transferId)
{
    auto found = std::find_if(m_transfers.begin(), m_transfers.end(),
                              [transferId](auto& t) { return t->transferId == transferId; });
    return found == m_transfers.end() ? nullptr : found->get();
}

void PictureTransfers::FreeTransfer(uint32_t transferId)
{
    std::erase_if(m_transfers, [transferId](auto& t) { return t->transferId == transferId; });
}

PictureTransfers::OutgoingImage* PictureTransfers::FindOutgoing(uint32_t imageId)
{
    auto found = std::find_if(m_outgoing.begin(), m_outgoing.end(),
                              [imageId](auto& image) { return image->imageId == imageId; });
    return found == m_outgoing.end() ? nullptr : found->get();
}

PictureTransfers::Transfer& PictureTransfers::NewTransfer(uint32_t direction,
                                                          const PictureDescription& description)
{
    auto transfer = std::make_unique<Transfer>();
    transfer->transferId = m_nextTransferId++;
    // Ids simply count up, so the id alone would be easy to foretell; a side link has to show both
    // keys as well.
    transfer->key1 = platform::SystemRandom32();
    transfer->key2 = platform::SystemRandom32();
    transfer->direction = direction;
    transfer->description = description;
    transfer->createdAt = UApplication::GetTickCount();
    // Records are held by pointer, so the reference returned here stays good while m_transfers
    // grows, until this record itself is removed.
    m_transfers.push_back(std::move(transfer));
    StartTicketTimer();
    return *m_transfers.back();
}

void PictureTransfers::Announce(LinkRecord& link, const Message& message)
{
    // Each waiting picture holds memory on this host until its ticket is presented or expires.
    auto waiting = std::count_if(m_transfers.begin(), m_transfers.end(),
                                 [&link](auto& t) { return t->uploader == link.userId; });
    // Uploads already under way count too, not just unpresented tickets. Past the limit the
    // announcement is neither relayed nor answered.
    if (size_t(waiting) >= mostUploadsPerGuest)
        return;
    PictureDescription description;
    uint32_t used = 0;
    // The length is tested first, since the subtraction below is unsigned and would wrap for a
    // payload under four bytes.
    if (message.length < announcementHeaderLength ||
        !PictureDescription::Decode(message.payload + announcementHeaderLength,
                                    message.length - announcementHeaderLength, description, used))
        return;
    std::vector<uint8_t> relayed;
    // The payload goes on unchanged, under the id of the guest that pasted.
    wire::AppendMessage(relayed, link.userId, MessageType::PastedImage, message.payload,
                        uint16_t(message.length));
    m_manager.RelayToGuests(link.userId, relayed.data(), uint32_t(relayed.size()),
                            Privilege::ViewWhiteboard);

    Transfer& transfer = NewTransfer(Upload, description);
    transfer.uploader = link.userId;
    // When the canvas refuses the picture no ticket is sent, so the guest is not asked for pixels
    // that have nowhere to go.
    if (!m_events.BeginIncomingPicture(transfer.transferId, description)) {
        FreeTransfer(transfer.transferId);
        return;
    }
    std::vector<uint8_t> payload;
    wire::AppendBig32(payload, transfer.transferId);
    wire::AppendBig32(payload, transfer.key1);
    wire::AppendBig32(payload, transfer.key2);
    // The guest's image id is copied back without being interpreted; it completes the sixteen
    // bytes that StartUpload requires.
    payload.insert(payload.end(), message.payload, message.payload + announcementHeaderLength);
    std::vector<uint8_t> ticket;
    wire::AppendMessage(ticket, 1, MessageType::UploadTicket, payload.data(),
                        uint16_t(payload.size()));
    m_manager.SendTo(link.transport, ticket);
    // A guest that takes part in forwarded pictures has drawn its paste already and keeps
    // drawing on top; one that knows only the plain transfer is relayed as it always was. A full
    // group refuses the side connection: this picture will not come, and nothing waits for it.
    if (!(link.features & Feature::PictureDownloads) || m_manager.IsGroupFullFor(nullptr))
        return;
    // Remembers that UploadStarted was called, so that EndUpload makes the matching call for this
    // record and for no other.
    transfer.uploaderWaits = true;
    m_manager.Uploads().UploadStarted(link.userId);
}

// Has to run before an upload's record is freed, whether the picture arrived, broke off or
// expired; otherwise the uploader's drawings would go on waiting.
void PictureTransfers::EndUpload(const Transfer& transfer)
{
    if (transfer.uploaderWaits)
        m_manager.Uploads().UploadEnded(transfer.uploader);
}

// Side links carry their bytes straight to the transport, so that the greeting, the ticket and
// the chunks keep their order and each chunk's send notice means what it says.
void PictureTransfers::GreetSideLink(LinkRecord& link)
{
    UTransport::Send(link.transport, wire::sideGreeting, wire::greetingSize);
}

void PictureTransfers::PresentTicket(LinkRecord& link, const uint8_t* payload, uint32_t length)
{
    // A payload too short for the id and both keys counts as an unknown transfer, so none of it is
    // read.
    Transfer* transfer =
        length >= sideTicketLength ? FindTransfer(wire::ReadBig32(payload)) : nullptr;
    if (!transfer || transfer->presented || transfer->key1 != wire::ReadBig32(payload + 4) ||
        transfer->key2 != wire::ReadBig32(payload + 8)) {
        m_manager.DropLink(&link);
        return;
    }
    // From here a second link with the same ticket is dropped, and the expiry check passes this
    // record by.
    transfer->presented = true;
    link.transferId = transfer->transferId;
    link.transferKey1 = transfer->key1;
    link.transferKey2 = transfer->key2;
    // What follows on this link is plain pixel bytes without message headers.
    link.frames.ExpectBytes();
    if (transfer->direction == Upload) {
        link.state = LinkRecord::SideReceivingPicture;
        link.uploading = false;
        try {
            // Takes the memory for the whole picture at once. The limits on a description bound
            // it: 4096 rows of 16384 bytes make exactly 64 MiB.
            transfer->pixels->reserve(size_t(transfer->description.ExpectedBytes()));
        } catch (const std::bad_alloc&) {
            ThrowOutOfMemory();
        }
        return;
    }
    link.state = LinkRecord::SideSendingPicture;
    link.uploading = true;
    link.sent = 0;
    // A picture that fits in one chunk is finished by this call and its record freed, so transfer
    // must not be used afterwards.
    SendNextChunk(link);
}

void PictureTransfers::ReceivePixels(LinkRecord& link, const uint8_t* bytes, uint32_t length)
{
    Transfer* transfer = FindTransfer(link.transferId);
    if (!transfer)
        return;
    std::vector<uint8_t>& pixels = *transfer->pixels;
    uint64_t expected = transfer->description.ExpectedBytes();
    // Takes no more than the picture still lacks: with 4800 bytes expected and 4000 here, a block
    // of 1000 gives 800 and the rest is ignored.
    uint32_t taken = uint32_t(std::min<uint64_t>(length, expected - pixels.size()));
    pixels.insert(pixels.end(), bytes, bytes + taken);
    uint32_t transferId = transfer->transferId;
    m_events.AddPictureData(transferId, bytes, taken);
    if (pixels.size() < expected)
        return;
    // Leaves SideReceivingPicture before the link is dropped; LinkEnded would otherwise treat a
    // finished upload as broken off and abandon its picture.
    link.state = LinkRecord::SidePictureComplete;
    // The canvas has drawn it; the record and the side link have served their purpose.
    Forward(transfer->description, transfer->pixels, transfer->uploader);
    // Comes after Forward, so that the download tickets go out before the uploader's waiting
    // drawings are let go. A receiver holds back only what follows a ticket.
    EndUpload(*transfer);
    // The downloads that Forward made share the pixels, which outlive this record for as long as
    // one of them needs them.
    FreeTransfer(transferId);
    m_manager.DropLink(&link);
}

void PictureTransfers::NoteGuestFeatures(LinkRecord& link, const Message& message)
{
    if (message.length < featuresLength)
        return;
    // Every valid announcement updates the features and is answered, but only the first can bring
    // the board, so repeats do not cost another copy of it.
    bool first = !link.featuresAnnounced;
    link.featuresAnnounced = true;
    link.features = wire::ReadBig32(message.payload);
    std::vector<uint8_t> answer;
    wire::AppendValueMessage(answer, 1, MessageType::Features, Feature::All);
    m_manager.SendTo(link.transport, answer);
    if (!first || !(link.features & Feature::BoardSnapshot) ||
        !(link.privileges & Privilege::ViewWhiteboard))
        return;
    auto pixels = std::make_shared<std::vector<uint8_t>>();
    // The board is taken as it stands now, and the ticket goes out on the main link, so the guest
    // can hold later drawings until this picture is in.
    PictureDescription board = m_events.BoardPicture(*pixels);
    SendDownloadTicket(link, downloadKindBoard, board, pixels);
}

void PictureTransfers::Share(const PictureDescription& description, std::vector<uint8_t> pixels)
{
    // A guest has its picture passed on by the host; otherwise the tickets go straight to the
    // guests.
    if (!m_manager.NotGuest()) {
        Paste(description, std::move(pixels));
        return;
    }
    // Uploader 0 marks a picture that no guest uploaded.
    Forward(description, std::make_shared<std::vector<uint8_t>>(std::move(pixels)), 0);
}

void PictureTransfers::Forward(const PictureDescription& description,
                               const std::shared_ptr<std::vector<uint8_t>>& pixels,
                               uint32_t uploader)
{
    // The uploader is passed over because it has drawn its own paste. Guests without the download
    // feature get no ticket, as they could not answer one.
    for (auto& link : m_manager.Links()) {
        if (link->IsGreetedGuest() && link->userId != uploader &&
            (link->features & Feature::PictureDownloads) &&
            (link->privileges & Privilege::ViewWhiteboard))
            SendDownloadTicket(*link, downloadKindPicture, description, pixels);
    }
}

void PictureTransfers::SendDownloadTicket(LinkRecord& link, uint32_t kind,
                                          const PictureDescription& description,
                                          const std::shared_ptr<std::vector<uint8_t>>& pixels)
{
    Transfer& transfer = NewTransfer(Download, description);
    // Replaces the empty vector that NewTransfer made with the caller's, adding an owner rather
    // than a copy.
    transfer.pixels = pixels;
    transfer.downloader = link.userId;
    // Reserved first: g++ 12 misjudges the first small insert into an empty vector.
    std::vector<uint8_t> payload;
    // With the largest palette this comes to 16 + 24 + 4 * 256 = 1064 bytes.
    payload.reserve(maximumTicketLength);
    wire::AppendBig32(payload, transfer.transferId);
    wire::AppendBig32(payload, transfer.key1);
    wire::AppendBig32(payload, transfer.key2);
    wire::AppendBig32(payload, kind);
    description.AppendTo(payload);
    std::vector<uint8_t> ticket;
    wire::AppendMessage(ticket, 1, MessageType::DownloadTicket, payload.data(),
                        uint16_t(payload.size()));
    m_manager.SendTo(link.transport, ticket);
}

void PictureTransfers::Paste(const PictureDescription& description, std::vector<uint8_t> pixels)
{
    // Drawn here already; a download still to come would cover it unless it is drawn again.
    m_manager.Downloads().HoldOwnPicture(description, pixels);
    auto image = std::make_unique<OutgoingImage>();
    image->imageId = m_nextImageId++;
    image->description = description;
    // Moved only now, because HoldOwnPicture above still had to read the pixels.
    image->pixels = std::move(pixels);
    std::vector<uint8_t> payload;
    payload.reserve(maximumTicketLength);
    wire::AppendBig32(payload, image->imageId);
    description.AppendTo(payload);
    std::vector<uint8_t> announcement;
    wire::AppendMessage(announcement, 1, MessageType::PastedImage, payload.data(),
                        uint16_t(payload.size()));
    // A host that never answers would otherwise have every picture kept until the link goes;
    // it takes no more than this many waiting from one guest anyway.
    auto waiting = [](auto& kept) { return !kept->ticketTaken; };
    // Drops the oldest picture still without a ticket, as new ones join at the back. One whose
    // ticket was taken is spared, since its side link reads from it. A late ticket for a dropped
    // picture finds nothing in StartUpload and is ignored.
    if (size_t(std::count_if(m_outgoing.begin(), m_outgoing.end(), waiting)) >= mostUploadsPerGuest)
        m_outgoing.erase(std::find_if(m_outgoing.begin(), m_outgoing.end(), waiting));
    // Stored before the announcement goes out, so that the host's ticket finds it.
    m_outgoing.push_back(std::move(image));
    m_manager.SendTo(m_manager.HostLink(), announcement);
}

bool PictureTransfers::StartUpload(const Message& message)
{
    // Only a short payload is reported as malformed. A ticket for a picture that is gone or
    // already being uploaded is well formed and simply has no effect.
    if (message.length < uploadTicketLength)
        return false;
    OutgoingImage* image = FindOutgoing(wire::ReadBig32(message.payload + 12));
    // One side connection per picture, however often the host repeats its ticket.
    if (!image || image->ticketTaken || !m_manager.HostLink())
        return true;
    image->ticketTaken = true;
    LinkRecord& link =
        OpenSideLink(wire::ReadBig32(message.payload), wire::ReadBig32(message.payload + 4),
                     wire::ReadBig32(message.payload + 8), true);
    // PixelsToSend finds the picture by this id once the link has been greeted, and LinkEnded
    // removes it by the same id.
    link.imageId = image->imageId;
    return true;
}

// Used for uploads and for PictureDownloads' fetches alike. The link is returned while still
// connecting; SideLinkConnected and SideLinkGreeted carry it further.
LinkRecord& PictureTransfers::OpenSideLink(uint32_t transferId, uint32_t key1, uint32_t key2,
                                           bool uploading)
{
    std::string address = m_manager.HostAddressText();
    Transport* transport = UTransport::NewTransport(transport_Stream);
    LinkRecord& link = m_manager.AddSideLink(transport);
    // State, ticket fields and direction are in place before connecting starts, because the later
    // steps read them from the link alone.
    link.state = LinkRecord::PasterSideOpening;
    link.transferId = transferId;
    link.transferKey1 = key1;
    link.transferKey2 = key2;
    link.uploading = uploading;
    try {
        m_manager.ConnectTransport(transport, address.data(), uint32_t(address.size()));
    } catch (...) {
        // A link that could not start to connect is not left behind, and the caller still learns
        // of the failure.
        m_manager.DropLink(&link);
        throw;
    }
    return link;
}

void PictureTransfers::SideLinkConnected(LinkRecord& link)
{
    // Connect notices for links in other states are not for this step.
    if (link.state != LinkRecord::PasterSideOpening)
        return;
    UTransport::GetConnectStatus(link.transport);
    link.state = LinkRecord::PasterSideAwaitingGreeting;
    // Set before our own greeting goes out, so that the host's reply is read as a greeting.
    link.frames.ExpectGreeting();
    UTransport::Send(link.transport, wire::sideGreeting, wire::greetingSize);
}

void PictureTransfers::SideLinkGreeted(LinkRecord& link)
{
    link.state = LinkRecord::PasterSideGreeted;
    // Whatever the host sends after its greeting is read and discarded.
    link.frames.ExpectBytes();
    std::vector<uint8_t> payload;
    wire::AppendBig32(payload, link.transferId);
    wire::AppendBig32(payload, link.transferKey1);
    wire::AppendBig32(payload, link.transferKey2);
    std::vector<uint8_t> ticket;
    wire::AppendMessage(ticket, 1, MessageType::SideTicket, payload.data(),
                        uint16_t(payload.size()));
    // The ticket must be sent ahead of the first chunk: the host reads this link as messages until
    // PresentTicket has accepted it.
    UTransport::Send(link.transport, ticket.data(), uint32_t(ticket.size()));
    // On a download the host sends the pixels once it has matched the ticket, so there is nothing
    // more to send from here.
    if (link.uploading)
        SendNextChunk(link);
}

// Returns null when the link is not in a sending state or its record has gone. The pointer is
// borrowed and lasts only as long as that record.
const std::vector<uint8_t>* PictureTransfers::PixelsToSend(const LinkRecord& link)
{
    if (link.state == LinkRecord::SideSendingPicture) {
        Transfer* transfer = FindTransfer(link.transferId);
        return transfer ? transfer->pixels.get() : nullptr;
    }
    if (link.state == LinkRecord::PasterSideGreeted && link.uploading) {
        OutgoingImage* image = FindOutgoing(link.imageId);
        return image ? &image->pixels : nullptr;
    }
    return nullptr;
}

void PictureTransfers::SendNextChunk(LinkRecord& link)
{
    const std::vector<uint8_t>* pixels = PixelsToSend(link);
    // A send notice that comes after the last chunk, or after the record was forgotten, ends here.
    if (!pixels || link.sent >= pixels->size())
        return;
    // A picture of two and a half chunks takes three calls: two full chunks that each ask for a
    // notice, then the half, after which the record is removed.
    uint32_t count = uint32_t(std::min<size_t>(chunkSize, pixels->size() - link.sent));
    UTransport::Send(link.transport, pixels->data() + link.sent, count);
    link.sent += count;
    // The state is checked as well, because on a guest's link the id was issued by the host and
    // could equal that of an unrelated record here.
    if (Transfer* transfer = FindTransfer(link.transferId);
        transfer && link.state == LinkRecord::SideSendingPicture)
        transfer->sent = link.sent;
    if (link.sent < pixels->size()) {
        // The next chunk waits for this notice, so the transport does not have to queue the whole
        // picture at once.
        UTransport::RequestSendNotice(link.transport);
        return;
    }
    // The transport holds its own copy of what is still queued: the picture can go. The
    // receiving end closes the side link once it has every byte.
    if (link.state == LinkRecord::SideSendingPicture)
        FreeTransfer(link.transferId);
    else
        std::erase_if(m_outgoing, [&link](auto& image) { return image->imageId == link.imageId; });
}

void PictureTransfers::LinkEnded(const LinkRecord& link)
{
    // Reached in this state only when the upload is incomplete, as ReceivePixels changes the state
    // before it drops a finished one.
    if (link.state == LinkRecord::SideReceivingPicture) {
        if (Transfer* transfer = FindTransfer(link.transferId))
            EndUpload(*transfer);
        FreeTransfer(link.transferId);
        m_events.AbandonIncomingPicture(link.transferId);
    } else if (link.state == LinkRecord::SideSendingPicture) {
        FreeTransfer(link.transferId);
    } else if (link.state >= LinkRecord::PasterSideOpening && link.uploading) {
        // After a complete upload SendNextChunk has already removed the picture, and this finds
        // nothing.
        std::erase_if(m_outgoing, [&link](auto& image) { return image->imageId == link.imageId; });
    } else if (link.IsGreetedGuest()) {
        // Nobody will fetch what was kept for a guest that has gone; a guest that joins and
        // leaves over and over would otherwise pile up copies of the board.
        std::erase_if(m_transfers, [&link](auto& t) {
            // A presented download is left to its own side link, which frees it on finishing or
            // ending. Unpresented uploads are not matched here and go when their tickets expire.
            return t->direction == Download && !t->presented && t->downloader == link.userId;
        });
    }
}

void PictureTransfers::ForgetOutgoing()
{
    // Uploads in progress lose their pixels too: PixelsToSend then returns null and their links
    // send no more.
    m_outgoing.clear();
}

void PictureTransfers::ForgetTransfers()
{
    for (auto& transfer : m_transfers) {
        // Only uploads were begun on this canvas and can have drawings waiting on them; for
        // downloads it is enough to drop the record.
        if (transfer->direction == Upload) {
            m_events.AbandonIncomingPicture(transfer->transferId);
            EndUpload(*transfer);
        }
    }
    m_transfers.clear();
}

void PictureTransfers::StartTicketTimer()
{
    // A running timer is left alone, since starting it afresh for each ticket could keep putting
    // the check off.
    if (!UTimer::IsRunning(m_ticketTimer))
        UTimer::Start(m_ticketTimer, ticketCheckMilliseconds, true);
}

void PictureTransfers::OnTicketTimer(void* context, void*, uint32_t, const void*, uint32_t)
{
    static_cast<PictureTransfers*>(context)->ForgetUnpresentedTickets();
}

void PictureTransfers::ForgetUnpresentedTickets()
{
    uint32_t now = UApplication::GetTickCount();
    std::erase_if(m_transfers, [this, now](auto& t) {
        // The unsigned difference stays right when the tick count wraps: created at 0xFFFFFF00 and
        // checked at 0x100, a ticket is 0x200, or 512, milliseconds old.
        if (t->presented || uint32_t(now - t->createdAt) < ticketLifetimeMilliseconds)
            return false;
        // Announce began this picture on the canvas before sending the ticket, so it has to be
        // abandoned there as well.
        if (t->direction == Upload) {
            m_events.AbandonIncomingPicture(t->transferId);
            EndUpload(*t);
        }
        return true;
    });
    bool waiting =
        std::any_of(m_transfers.begin(), m_transfers.end(), [](auto& t) { return !t->presented; });
    // Presented transfers do not expire and need no check; NewTransfer starts the timer again with
    // the next ticket.
    if (!waiting)
        UTimer::Stop(m_ticketTimer);
}

std::vector<PictureTransfers::TransferState> PictureTransfers::Transfers() const
{
    // Progress is bytes received for an upload, but for a download bytes handed to the transport,
    // which may not have arrived yet.
    std::vector<TransferState> states;
    for (auto& t : m_transfers)
        states.push_back({t->transferId, t->direction,
                          t->direction == Upload ? t->pixels->size() : t->sent,
                          t->description.ExpectedBytes()});
    return states;
}
