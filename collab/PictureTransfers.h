#pragma once

#include "collab/PictureDescription.h"
#include "framework/window/UTimer.h"

#include <cstdint>
#include <memory>
#include <vector>

class CollaborationEvents;
class ConnectionManager;
struct LinkRecord;
struct Message;

// Pasted pictures between a host and its guests. A picture is announced on the main link
// (type 50), the host answers with a ticket (type 51), and the paster opens a side connection,
// presents the ticket (type 60) and streams the raw pixels in chunks paced by send notices.
// The host hands the bytes to its canvas as they arrive. A side link is closed by the end that
// received the last byte, and a ticket not presented in time is forgotten.
class PictureTransfers
{
public:
    static constexpr uint32_t chunkSize = 51200;
    // Pictures one guest may have announced and not yet uploaded.
    static constexpr size_t mostUploadsPerGuest = 16;

    enum Direction : uint32_t
    {
        Upload = 1,   // the picture comes to this host
        Download = 2, // this host sends the picture to one guest
    };

    PictureTransfers(ConnectionManager& manager, CollaborationEvents& events);
    ~PictureTransfers();
    PictureTransfers(const PictureTransfers&) = delete;
    PictureTransfers& operator=(const PictureTransfers&) = delete;

    // Host: an announcement from a guest that may paste.
    void Announce(LinkRecord& link, const Message& message);
    // Host: the side greeting arrived on an accepted link; it is answered.
    void GreetSideLink(LinkRecord& link);
    // Host: the ticket presented on a side link. May drop the link.
    void PresentTicket(LinkRecord& link, const uint8_t* payload, uint32_t length);
    // Host: bytes on a side link receiving a picture. May drop the link.
    void ReceivePixels(LinkRecord& link, const uint8_t* bytes, uint32_t length);

    // Host: a guest says what it understands; it hears what this host understands, and a
    // guest that wants it, and may view the board, is sent a ticket for the board as it is.
    void NoteGuestFeatures(LinkRecord& link, const Message& message);

    // A picture pasted here and already drawn: a guest announces it to its host and uploads
    // it; a host sends a download ticket for it to every guest that understands them.
    void Share(const PictureDescription& description, std::vector<uint8_t> pixels);
    // Paster: a picture pasted here, announced to the host and kept until it is uploaded.
    void Paste(const PictureDescription& description, std::vector<uint8_t> pixels);
    // Paster: the host's ticket; false when malformed.
    bool StartUpload(const Message& message);
    // Paster or downloading guest: a side link to the host for that ticket, connecting.
    LinkRecord& OpenSideLink(uint32_t transferId, uint32_t key1, uint32_t key2, bool uploading);
    void SideLinkConnected(LinkRecord& link);
    // Paster: the host's side greeting arrived; the ticket goes out and the upload starts.
    void SideLinkGreeted(LinkRecord& link);

    // Either end: the next chunk of the picture this side link sends, once the previous one
    // has left the queue.
    void SendNextChunk(LinkRecord& link);
    // A side link is about to go: what belongs to it goes too.
    void LinkEnded(const LinkRecord& link);
    // The guest role ended: nothing pasted here is still to go out.
    void ForgetOutgoing();
    // The host role ended: no ticket it gave out is good any more.
    void ForgetTransfers();

    struct TransferState
    {
        uint32_t transferId;
        uint32_t direction;
        uint64_t bytesSoFar;
        uint64_t expected;
    };
    std::vector<TransferState> Transfers() const;
    size_t OutgoingImageCount() const { return m_outgoing.size(); }

    // How long a ticket waits for its side connection before its transfer is freed.
    uint32_t ticketLifetimeMilliseconds = 30000;

private:
    struct Transfer;
    struct OutgoingImage;

    static void OnTicketTimer(void* context, void* object, uint32_t type, const void* payload,
                              uint32_t size);
    void ForgetUnpresentedTickets();
    Transfer* FindTransfer(uint32_t transferId);
    // An upload is over, its picture drawn or not: what its guest drew may go on.
    void EndUpload(const Transfer& transfer);
    void FreeTransfer(uint32_t transferId);
    OutgoingImage* FindOutgoing(uint32_t imageId);
    // The bytes a side link sends, or none.
    const std::vector<uint8_t>* PixelsToSend(const LinkRecord& link);
    void StartTicketTimer();
    Transfer& NewTransfer(uint32_t direction, const PictureDescription& description);
    // Download tickets for a completed picture to the guests that understand them, but the one
    // that uploaded it.
    void Forward(const PictureDescription& description,
                 const std::shared_ptr<std::vector<uint8_t>>& pixels, uint32_t uploader);
    // A download transfer of the picture for that guest, and its ticket on the main link.
    void SendDownloadTicket(LinkRecord& link, uint32_t kind, const PictureDescription& description,
                            const std::shared_ptr<std::vector<uint8_t>>& pixels);

    ConnectionManager& m_manager;
    CollaborationEvents& m_events;
    std::vector<std::unique_ptr<Transfer>> m_transfers;
    std::vector<std::unique_ptr<OutgoingImage>> m_outgoing;
    uint32_t m_nextTransferId = 1;
    uint32_t m_nextImageId = 1;
    UTimerRef m_ticketTimer = nullptr;
};
