/*
 * Plays picture transfers against a real manager, first as the host that takes uploads and gives
 * out the board, then as the guest that pastes and downloads. A picture is announced on the main
 * link and answered with a ticket; the ticket's number and two keys are then presented on a
 * separate side connection, after both ends have exchanged greetings, and the pixels follow there
 * as bare bytes. Much of the rest is about order: drawings that arrive while a picture is on its
 * way may have to wait for it. The test's peers take in data when pumped, so waits on a peer pump
 * it inside the RunUntil condition.
 */
#include "collab/WireProtocol.h"
#include "tests/collab/CollabFixture.h"

#include <algorithm>

namespace {

// Writes each value with its highest byte first, as the protocol's messages carry them: 0x1B
// becomes 0, 0, 0, 0x1B.
std::vector<uint8_t> Big32(std::initializer_list<uint32_t> values)
{
    std::vector<uint8_t> bytes;
    for (uint32_t value : values) {
        // The shift has to be signed: the loop ends when it goes from 0 to -8, which an unsigned
        // counter could never reach.
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(uint8_t(value >> shift));
    }
    return bytes;
}

// An announcement of a depth-32 picture with its top-left at (0, 0).
std::vector<uint8_t> Announcement(uint32_t imageId, int32_t width, int32_t height,
                                  uint32_t rowBytes, uint32_t depth = 32)
{
    // The image identifier comes first and takes four bytes; the description follows it, so
    // offsets in the payload are four more than in the description.
    std::vector<uint8_t> payload = Big32({imageId});
    PictureDescription description;
    description.right = width;
    description.bottom = height;
    description.depth = depth;
    description.rowBytes = rowBytes;
    description.AppendTo(payload);
    return payload;
}

// The four numbers of an upload ticket in the order they are sent. The first three are what the
// side connection must present; the last tells the paster which of its pictures is meant. A
// download ticket has the picture's kind in that last place.
struct Ticket
{
    uint32_t transferId, key1, key2, imageId;
};

// Reads 16 bytes without looking at the payload's size, so the message must hold at least that
// many.
Ticket ReadTicket(const WirePeer::Message& message)
{
    const uint8_t* p = message.payload.data();
    return {wire::ReadBig32(p), wire::ReadBig32(p + 4), wire::ReadBig32(p + 8),
            wire::ReadBig32(p + 12)};
}

// The manager is the host here and one guest has joined. That guest has not sent a Features
// message, which matters for whether its drawings are held.
class PictureHostTest : public HostTest
{
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        Join(paster, "Paster");
    }

    // Announces a picture the host is expected to accept and waits for its ticket, so it does not
    // suit announcements that should be refused.
    Ticket Announce(uint32_t imageId, int32_t width, int32_t height, uint32_t rowBytes)
    {
        paster.SendMessage(1, MessageType::PastedImage,
                           Announcement(imageId, width, height, rowBytes));
        WirePeer::Message message;
        // EXPECT is used here because the ASSERT macros return without a value and so cannot stand
        // in a function that returns a Ticket. A wrong size gives a ticket of zeros.
        EXPECT_TRUE(ReceiveOfType(paster, MessageType::UploadTicket, message));
        EXPECT_EQ(message.payload.size(), 16u);
        return message.payload.size() == 16 ? ReadTicket(message) : Ticket{};
    }

    // Opens a side connection and presents the ticket on it.
    void Present(WirePeer& side, uint32_t transferId, uint32_t key1, uint32_t key2)
    {
        // The greetings go both ways before the ticket is sent. A ticket that is refused therefore
        // still passes these checks, and the caller looks for the closing afterwards.
        ASSERT_TRUE(side.Connect(address, 2007));
        side.SendBytes(std::vector<uint8_t>(wire::sideGreeting, wire::sideGreeting + 8));
        ASSERT_TRUE(RunUntil([&] {
            side.Pump();
            return side.Received().size() >= 8;
        }));
        EXPECT_EQ(side.Received(),
                  std::vector<uint8_t>(wire::sideGreeting, wire::sideGreeting + 8));
        // Dropping the greeting lets a test count what arrives later from zero.
        side.Received().clear();
        side.SendMessage(1, MessageType::SideTicket, Big32({transferId, key1, key2}));
    }

    // Gives the first side link, or null when there is none. The manager owns the link and frees
    // it on closing, so ask again after each wait instead of keeping the pointer.
    LinkRecord* SideLink()
    {
        for (auto& link : manager->Links()) {
            if (link->IsSide())
                return link.get();
        }
        return nullptr;
    }

    // Waits for both ends: the peer has seen the connection close and the manager has dropped its
    // record. It holds only when no other side link is open.
    bool SideLinkCloses(WirePeer& side)
    {
        return RunUntil([&] {
            side.Pump();
            return side.Closed() && !SideLink();
        });
    }

    WirePeer paster;
};

TEST_F(PictureHostTest, PictureInOneChunkIsCompleteAfterExactlyItsBytesAndItsSideLinkCloses)
{
    // 100 rows of 400 bytes make the 40000 bytes the host must expect.
    Ticket ticket = Announce(7, 100, 100, 400);
    EXPECT_EQ(ticket.transferId, 1u);
    EXPECT_EQ(ticket.imageId, 7u);
    ASSERT_EQ(events.pictures.size(), 1u);
    EXPECT_EQ(events.pictures[0].description.ExpectedBytes(), 40000u);

    WirePeer side;
    Present(side, ticket.transferId, ticket.key1, ticket.key2);
    std::vector<uint8_t> pixels(40000);
    // The values run through a pattern instead of repeating one byte, so lost or shifted bytes
    // would make the final comparison fail.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint8_t(i * 7);
    // One byte is held back to show that the picture is not taken as complete at 39999 bytes.
    side.SendBytes(std::vector<uint8_t>(pixels.begin(), pixels.end() - 1));
    ASSERT_TRUE(RunUntil([&] { return events.pictures[0].bytes.size() == 39999; }));
    ASSERT_NE(SideLink(), nullptr);
    EXPECT_EQ(SideLink()->state, LinkRecord::SideReceivingPicture);

    // The last byte and some that no picture expects.
    side.SendBytes({pixels.back(), 1, 2, 3});
    ASSERT_TRUE(SideLinkCloses(side));
    // Equality also shows that the three surplus bytes were not added to the picture.
    EXPECT_EQ(events.pictures[0].bytes, pixels);
    EXPECT_TRUE(manager->Pictures().Transfers().empty());
    EXPECT_FALSE(events.pictures[0].abandoned);
    // The paster is still a guest; the side link was never a user of the group.
    EXPECT_NE(LinkNamed("Paster"), nullptr);
    EXPECT_TRUE(events.sounds.empty() || events.sounds.back() != 139);
}

// Keys belong to one transfer. Presenting the first transfer's number with the second's keys must
// fail although both are valid on their own, and the failed attempt must use up neither ticket.
TEST_F(PictureHostTest, TwoAnnouncementsHaveIndependentKeysAndTheWrongKeysDropTheSideLink)
{
    Ticket first = Announce(1, 10, 10, 40);
    Ticket second = Announce(2, 10, 10, 40);
    EXPECT_EQ(first.transferId, 1u);
    EXPECT_EQ(second.transferId, 2u);
    EXPECT_NE(first.key1, second.key1);
    EXPECT_NE(first.key2, second.key2);
    EXPECT_NE(first.key1, first.key2);

    WirePeer side;
    Present(side, first.transferId, second.key1, second.key2);
    EXPECT_TRUE(SideLinkCloses(side));
    // Both transfers still wait for their rightful tickets.
    EXPECT_EQ(manager->Pictures().Transfers().size(), 2u);
}

// A name is how a guest introduces itself on the main link; on a side link the ticket has to come
// first.
TEST_F(PictureHostTest, FirstMessageOtherThanTheTicketDropsTheSideLink)
{
    Announce(1, 10, 10, 40);
    WirePeer side;
    ASSERT_TRUE(side.Connect(address, 2007));
    side.SendBytes(std::vector<uint8_t>(wire::sideGreeting, wire::sideGreeting + 8));
    side.SendName("Intruder");
    EXPECT_TRUE(SideLinkCloses(side));
}

TEST_F(PictureHostTest, TicketIsGoodForOneSideConnectionOnly)
{
    Ticket ticket = Announce(1, 10, 10, 40);
    WirePeer side;
    Present(side, ticket.transferId, ticket.key1, ticket.key2);
    // The first connection must have been accepted before the second tries, or it would be left to
    // timing which of them gets the ticket.
    ASSERT_TRUE(RunUntil(
        [&] { return SideLink() && SideLink()->state == LinkRecord::SideReceivingPicture; }));
    WirePeer again;
    Present(again, ticket.transferId, ticket.key1, ticket.key2);
    // SideLinkCloses would not do here, because the first side link stays open and SideLink would
    // keep finding it.
    EXPECT_TRUE(RunUntil([&] {
        again.Pump();
        return again.Closed();
    }));
    EXPECT_FALSE(side.Closed());
}

TEST_F(PictureHostTest, TicketNotPresentedInTimeIsFreed)
{
    // A short lifetime, set before the announcement, lets the ticket run out during the test.
    manager->Pictures().ticketLifetimeMilliseconds = 100;
    Ticket ticket = Announce(1, 10, 10, 40);
    ASSERT_EQ(manager->Pictures().Transfers().size(), 1u);
    ASSERT_TRUE(RunUntil([&] { return manager->Pictures().Transfers().empty(); }, 3000));
    EXPECT_TRUE(events.pictures[0].abandoned);
    WirePeer side;
    // The greeting is still answered after the ticket has run out; it is the presented number and
    // keys that no longer match a transfer.
    Present(side, ticket.transferId, ticket.key1, ticket.key2);
    EXPECT_TRUE(SideLinkCloses(side));
}

TEST_F(PictureHostTest, SideLinkClosedMidwayAbandonsThePicture)
{
    Ticket ticket = Announce(1, 10, 10, 40);
    WirePeer side;
    Present(side, ticket.transferId, ticket.key1, ticket.key2);
    side.SendBytes(std::vector<uint8_t>(100, 0));
    // Waiting for the 100 bytes, of the 400 the picture needs, makes sure that the close comes in
    // the middle of the picture and not before it has begun.
    ASSERT_TRUE(RunUntil([&] { return events.pictures[0].bytes.size() == 100; }));
    side.Close();
    ASSERT_TRUE(RunUntil([&] { return !SideLink(); }));
    EXPECT_TRUE(events.pictures[0].abandoned);
    EXPECT_TRUE(manager->Pictures().Transfers().empty());
}

// Covers a transfer in both stages: the first ticket has been presented on a side link, the second
// has only been given out.
TEST_F(PictureHostTest, HostThatGoesToJoinAnotherForgetsTheTicketsItGave)
{
    Ticket ticket = Announce(1, 10, 10, 40);
    WirePeer side;
    Present(side, ticket.transferId, ticket.key1, ticket.key2);
    Announce(2, 10, 10, 40);
    ASSERT_TRUE(RunUntil([&] { return SideLink() != nullptr; }));
    manager->ConnectToHost("127.77.77.77", 12);
    // There is no wait between the call and these checks, so ConnectToHost itself has to clear the
    // transfers and the side link before it returns.
    EXPECT_TRUE(manager->Pictures().Transfers().empty());
    EXPECT_EQ(SideLink(), nullptr);
    ASSERT_EQ(events.pictures.size(), 2u);
    EXPECT_TRUE(events.pictures[0].abandoned);
    EXPECT_TRUE(events.pictures[1].abandoned);
}

struct RefusedAnnouncement
{
    const char* what;
    std::vector<uint8_t> payload;
};

TEST_F(PictureHostTest, AnnouncementsBeyondTheLimitsAreIgnored)
{
    // Each row breaks one rule and keeps the others. The depth 16 picture has the right 20 bytes
    // per row for its depth, and 39 is one short of the 40 that ten depth-32 pixels need. 4096
    // rows of 16384 bytes are exactly 64 MiB, so the four extra bytes per row put the total 16384
    // bytes over, with width and height still allowed.
    const RefusedAnnouncement refused[] = {
        {"too short", Big32({1, 0, 0, 0, 0, 0})},
        {"wider than 4096", Announcement(1, 4097, 1, 4 * 4097)},
        {"empty", Announcement(1, 0, 10, 40)},
        {"depth 16", Announcement(1, 10, 10, 20, 16)},
        {"rows too short", Announcement(1, 10, 10, 39)},
        {"over 64 MiB", Announcement(1, 4096, 4096, 4 * 4096 + 4)},
        {"palette beyond the payload",
         [] {
             auto payload = Announcement(1, 10, 10, 12, 8);
             // Byte 23 of the payload is byte 19 of the description, after the four bytes of the
             // image identifier.
             payload[23] = 2; // two entries, none present
             return payload;
         }()},
    };
    for (const auto& announcement : refused)
        paster.SendMessage(1, MessageType::PastedImage, announcement.payload);
    // A drawing after them shows they were all handled.
    paster.SendMessage(1, 0, std::vector<uint8_t>(8, 0));
    // Messages of one link are handled in the order they were sent, so once the drawing is in, the
    // announcements before it have been dealt with.
    ASSERT_TRUE(RunUntil([&] { return !events.drawings.empty(); }));
    EXPECT_TRUE(events.pictures.empty());
    EXPECT_TRUE(manager->Pictures().Transfers().empty());
    WirePeer::Message message;
    // No ticket is expected, so the wait is kept short; it is always spent in full when the test
    // passes.
    EXPECT_FALSE(ReceiveOfType(paster, MessageType::UploadTicket, message, 200));
}

TEST_F(PictureHostTest, GuestMayHaveOnlySoManyPicturesWaiting)
{
    // Three announcements more than the bound go out without any upload in between, so those three
    // must get no ticket and take up no transfer.
    for (uint32_t image = 1; image <= PictureTransfers::mostUploadsPerGuest + 3; ++image)
        paster.SendMessage(1, MessageType::PastedImage, Announcement(image, 10, 10, 40));
    WirePeer::Message message;
    size_t tickets = 0;
    // The loop ends when no further ticket arrives within the wait, which is how the test knows
    // the host has stopped giving them.
    while (ReceiveOfType(paster, MessageType::UploadTicket, message, 300))
        ++tickets;
    EXPECT_EQ(tickets, PictureTransfers::mostUploadsPerGuest);
    EXPECT_EQ(manager->Pictures().Transfers().size(), PictureTransfers::mostUploadsPerGuest);
}

// The paster drew its picture when it pasted it and drew on top afterwards: the host applies
// what the paster draws meanwhile only once the picture is in. Others' drawings do not wait.
class HeldForUploadTest : public PictureHostTest
{
protected:
    // The barrier does double duty: it also tells the host that this paster understands forwarded
    // pictures, and that is what makes the host hold its drawings.
    void SetUp() override
    {
        PictureHostTest::SetUp();
        Barrier();
    }

    // The paster, one that takes forwarded pictures, says so again: its messages so far have
    // all been handled once the host answers.
    void Barrier()
    {
        // The answer proves that earlier messages were handled, whether applied or held, so a test
        // can then check that something has not happened.
        paster.SendMessage(1, MessageType::Features, Big32({Feature::PictureDownloads}));
        WirePeer::Message message;
        ASSERT_TRUE(ReceiveOfType(paster, MessageType::Features, message));
    }

    // Counts drawings the host has applied for one sender; those still waiting are not in
    // events.drawings and so not counted.
    size_t DrawingsBy(uint32_t sender) const
    {
        return size_t(std::count_if(events.drawings.begin(), events.drawings.end(),
                                    [sender](auto& drawing) { return drawing.sender == sender; }));
    }
};

TEST_F(HeldForUploadTest, PastersDrawingWaitsUntilThePictureIsIn)
{
    WirePeer viewer;
    Join(viewer, "Viewer");
    uint32_t pasterId = LinkNamed("Paster")->userId;
    Ticket ticket = Announce(1, 100, 100, 400);
    paster.SendMessage(1, 0, std::vector<uint8_t>(8, 1));
    // Without this barrier the count of zero below could merely mean that the drawing had not
    // arrived yet.
    Barrier();
    viewer.SendMessage(1, 0, std::vector<uint8_t>(8, 2));
    // The viewer drew after the paster but is applied first, so the hold is kept per guest and not
    // for the whole group.
    ASSERT_TRUE(RunUntil([&] { return DrawingsBy(LinkNamed("Viewer")->userId) == 1; }));
    EXPECT_EQ(DrawingsBy(pasterId), 0u);

    WirePeer side;
    Present(side, ticket.transferId, ticket.key1, ticket.key2);
    side.SendBytes(std::vector<uint8_t>(40000, 7));
    ASSERT_TRUE(RunUntil([&] { return DrawingsBy(pasterId) == 1; }));
    // The drawing has just been let through, and by then the picture must already have its full
    // 40000 bytes.
    EXPECT_EQ(events.pictures[0].bytes.size(), 40000u);
    EXPECT_EQ(events.drawings.back().payload, std::vector<uint8_t>(8, 1));
    // The viewer hears of the drawing too, after the picture's announcement.
    WirePeer::Message relayed;
    ASSERT_TRUE(ReceiveOfType(viewer, 0, relayed));
    // The drawing was held at the host for a while, but it must still go out under the paster's
    // identifier.
    EXPECT_EQ(relayed.userId, pasterId);
    // Nothing waits any more: the next drawing is applied at once.
    paster.SendMessage(1, 0, std::vector<uint8_t>(8, 3));
    EXPECT_TRUE(RunUntil([&] { return DrawingsBy(pasterId) == 2; }));
}

// The paster drew on the first picture, then pasted the second over that drawing.
TEST_F(HeldForUploadTest, NextPictureIsTakenOnlyAfterWhatWasDrawnBeforeIt)
{
    uint32_t pasterId = LinkNamed("Paster")->userId;
    Ticket first = Announce(1, 100, 100, 400);
    paster.SendMessage(1, 0, std::vector<uint8_t>(8, 1));
    paster.SendMessage(1, MessageType::PastedImage, Announcement(2, 10, 10, 40));
    // The same question as Barrier asks, sent by hand so that the messages before the answer can
    // be searched for a ticket that should not be there.
    paster.SendMessage(1, MessageType::Features, Big32({Feature::PictureDownloads}));
    for (const WirePeer::Message& message : MessagesBefore(paster, MessageType::Features))
        EXPECT_NE(message.type, MessageType::UploadTicket);
    // The second announcement waits behind the held drawing and has not started a picture yet.
    EXPECT_EQ(events.pictures.size(), 1u);

    WirePeer side;
    Present(side, first.transferId, first.key1, first.key2);
    side.SendBytes(std::vector<uint8_t>(40000, 7));
    WirePeer::Message message;
    ASSERT_TRUE(ReceiveOfType(paster, MessageType::UploadTicket, message));
    EXPECT_EQ(ReadTicket(message).imageId, 2u);
    // When the second ticket arrives the drawing has already been applied, which gives the order
    // first picture, drawing, second picture.
    EXPECT_EQ(DrawingsBy(pasterId), 1u);
    ASSERT_EQ(events.pictures.size(), 2u);
}

// The side connection would be refused: the picture never comes, and the paster's drawing
// does not wait for it.
TEST_F(HeldForUploadTest, NothingWaitsForAPictureTheFullGroupCannotTake)
{
    // The paster already fills the one place. It still gets its ticket, but a side connection
    // counts as a link too and would find no room.
    manager->maxGuests = 1;
    uint32_t pasterId = LinkNamed("Paster")->userId;
    Announce(1, 10, 10, 40);
    paster.SendMessage(1, 0, std::vector<uint8_t>(8, 1));
    EXPECT_TRUE(RunUntil([&] { return DrawingsBy(pasterId) == 1; }));
}

// This fixture sends no Features message, so the drawing must be applied while the upload is still
// outstanding.
TEST_F(PictureHostTest, PasterKnowingOnlyThePlainTransferIsNotHeld)
{
    uint32_t pasterId = LinkNamed("Paster")->userId;
    Announce(1, 10, 10, 40);
    paster.SendMessage(1, 0, std::vector<uint8_t>(8, 1));
    EXPECT_TRUE(RunUntil([&] { return !events.drawings.empty(); }));
    EXPECT_EQ(events.drawings[0].sender, pasterId);
}

TEST_F(HeldForUploadTest, WhatWaitsGoesOnWhenTheUploadFails)
{
    uint32_t pasterId = LinkNamed("Paster")->userId;
    Ticket ticket = Announce(1, 10, 10, 40);
    paster.SendMessage(1, 0, std::vector<uint8_t>(8, 1));
    paster.SendMessage(1, 0, std::vector<uint8_t>(8, 2));
    // Both drawings have to be waiting before the upload is broken off, or the test would not show
    // that they are released.
    Barrier();
    EXPECT_EQ(DrawingsBy(pasterId), 0u);
    WirePeer side;
    Present(side, ticket.transferId, ticket.key1, ticket.key2);
    // 100 of the picture's 400 bytes, then the close: the picture can no longer be completed.
    side.SendBytes(std::vector<uint8_t>(100, 0));
    side.Close();
    ASSERT_TRUE(RunUntil([&] { return DrawingsBy(pasterId) == 2; }));
    EXPECT_TRUE(events.pictures[0].abandoned);
    // The second drawing sent is the second applied, so releasing what waited keeps its order.
    EXPECT_EQ(events.drawings[1].payload, std::vector<uint8_t>(8, 2));
}

TEST_F(HeldForUploadTest, WhatWaitsGoesOnAfterTheHoldLimitThoughTheUploadIsLate)
{
    // The hold limit is separate from the ticket's lifetime. It ends the waiting of the drawings,
    // but the transfer itself stays and may still be completed.
    manager->Uploads().holdLimitMilliseconds = 200;
    uint32_t pasterId = LinkNamed("Paster")->userId;
    Announce(1, 10, 10, 40);
    paster.SendMessage(1, 0, std::vector<uint8_t>(8, 1));
    Barrier();
    EXPECT_EQ(DrawingsBy(pasterId), 0u);
    ASSERT_TRUE(RunUntil([&] { return DrawingsBy(pasterId) == 1; }, 3000));
    // The transfer is still there, so it was the hold limit that let the drawing through and not a
    // failed upload.
    EXPECT_EQ(manager->Pictures().Transfers().size(), 1u);
    // Past the limit nothing more waits for that upload.
    paster.SendMessage(1, 0, std::vector<uint8_t>(8, 2));
    EXPECT_TRUE(RunUntil([&] { return DrawingsBy(pasterId) == 2; }));
}

TEST_F(PictureHostTest, AnnouncementWithoutCanPasteIsIgnored)
{
    // The right to paste is taken away and the others are left, so nothing else can be the reason
    // for the missing ticket.
    manager->GrantPrivileges(LinkNamed("Paster")->userId, Privilege::All & ~Privilege::Paste);
    paster.SendMessage(1, MessageType::PastedImage, Announcement(1, 10, 10, 40));
    WirePeer::Message message;
    EXPECT_FALSE(ReceiveOfType(paster, MessageType::UploadTicket, message, 300));
    EXPECT_TRUE(events.pictures.empty());
}

TEST_F(PictureHostTest, AnnouncementIsRelayedToTheOtherGuestsThatViewTheBoard)
{
    WirePeer viewer;
    Join(viewer, "Viewer");
    paster.SendMessage(1, MessageType::PastedImage, Announcement(3, 10, 10, 40));
    WirePeer::Message message;
    ASSERT_TRUE(ReceiveOfType(viewer, MessageType::PastedImage, message));
    // The relayed announcement names the paster as its sender and carries the payload unchanged,
    // image identifier included.
    EXPECT_EQ(message.userId, LinkNamed("Paster")->userId);
    EXPECT_EQ(message.payload, Announcement(3, 10, 10, 40));
}

// The side connection is counted against the guest limit and is closed before the host sends its
// greeting. Present cannot be used for this, since it expects a greeting back.
TEST_F(HostTest, FullHostRefusesTheSideConnection)
{
    manager->maxGuests = 1;
    WirePeer paster;
    Join(paster, "Paster");
    paster.SendMessage(1, MessageType::PastedImage, Announcement(1, 10, 10, 40));
    WirePeer::Message message;
    ASSERT_TRUE(ReceiveOfType(paster, MessageType::UploadTicket, message));
    WirePeer side;
    ASSERT_TRUE(side.Connect(address, 2007));
    side.SendBytes(std::vector<uint8_t>(wire::sideGreeting, wire::sideGreeting + 8));
    ASSERT_TRUE(RunUntil([&] {
        side.Pump();
        return side.Closed();
    }));
    // Nothing was received, so the refusal comes before the greeting; the one link left is the
    // paster's own.
    EXPECT_TRUE(side.Received().empty());
    EXPECT_EQ(manager->Links().size(), 1u);
}

// The copy as the paster: a test host hands out tickets and takes the side connection.
class PictureGuestTest : public GuestTest
{
protected:
    void SetUp() override
    {
        GuestTest::SetUp();
        JoinTestHost();
    }

    // Receives the traffic of a watched link and has no fixture object to write to, which is why
    // it is static and keeps its lengths in a static list.
    static void RecordSend(Transport*, const void*, uint32_t length, int direction)
    {
        // Keeps the lengths of what goes out, so the list shows how the sending was cut into
        // pieces.
        if (direction == 1)
            s_sends.push_back(length);
    }

    // Pastes a picture of that many bytes and answers its announcement with a ticket.
    std::vector<uint8_t> PasteAndTicket(uint32_t height, WirePeer& side)
    {
        PictureDescription description;
        description.right = 100;
        description.bottom = int32_t(height);
        description.rowBytes = 400;
        std::vector<uint8_t> pixels(size_t(400) * height);
        // A period of 251 does not divide the chunk size: 51200 is 203 x 251 + 247, so the second
        // chunk starts with 247 where the first starts with 0. A repeated or swapped chunk would
        // be noticed, while a period of 256 would make the chunks look alike.
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = uint8_t(i % 251);
        manager->Pictures().Paste(description, pixels);
        WirePeer::Message announcement;
        EXPECT_TRUE(ReceiveOfType(host, MessageType::PastedImage, announcement));
        // The first picture pasted is given identifier 1.
        std::vector<uint8_t> expected = Big32({1});
        description.AppendTo(expected);
        EXPECT_EQ(announcement.payload, expected);

        // The transfer number and keys are made up by the test. The image identifier is copied
        // from the announcement, as that is how the guest finds the picture the ticket is for.
        std::vector<uint8_t> ticket = Big32({9, 0x11111111, 0x22222222});
        ticket.insert(ticket.end(), announcement.payload.begin(), announcement.payload.begin() + 4);
        // The list is static and would otherwise still hold the lengths from an earlier test.
        s_sends.clear();
        host.SendMessage(1, MessageType::UploadTicket, ticket);
        EXPECT_TRUE(RunUntil([&] {
            // The observer has to be set while the side link is still opening, before its greeting
            // goes out, or the first length would be missing from the list. That is why it is
            // looked for on every pass, ahead of the accept.
            for (auto& link : manager->Links()) {
                if (link->state == LinkRecord::PasterSideOpening)
                    UTransport::SetTrafficObserver(link->transport, &RecordSend);
            }
            return side.AcceptFrom(host);
        }));
        return pixels;
    }

    static std::vector<uint32_t> s_sends;
};

std::vector<uint32_t> PictureGuestTest::s_sends;

TEST_F(PictureGuestTest, PictureIsSentInFullChunksAndTheRestAfterTheTicket)
{
    // 266 rows of 400 bytes are 106400 bytes, which is 2 x 51200 + 4000.
    WirePeer side;
    // Two chunks of 51200 bytes and 4000 more.
    std::vector<uint8_t> pixels = PasteAndTicket(266, side);
    ASSERT_TRUE(RunUntil([&] {
        side.Pump();
        return side.Received().size() >= 8;
    }));
    EXPECT_EQ(std::vector<uint8_t>(side.Received().begin(), side.Received().begin() + 8),
              std::vector<uint8_t>(wire::sideGreeting, wire::sideGreeting + 8));
    side.SendBytes(std::vector<uint8_t>(wire::sideGreeting, wire::sideGreeting + 8));
    // The greeting, the ticket message of an 8-byte header and 12 bytes of numbers, and the
    // pixels: 8 + 20 + 106400 = 106428.
    size_t total = 8 + 20 + pixels.size();
    ASSERT_TRUE(RunUntil([&] {
        side.Pump();
        return side.Received().size() >= total;
    }));
    std::vector<uint8_t>& received = side.Received();
    // The header is 1 in four bytes, the type 60 in two and the length 12 in two. The transfer
    // number 9 and both keys follow; the image identifier is not sent back.
    EXPECT_EQ(std::vector<uint8_t>(received.begin() + 8, received.begin() + 28),
              (std::vector<uint8_t>{0, 0, 0,    1,    0,    60,   0,    12,   0,    0,
                                    0, 9, 0x11, 0x11, 0x11, 0x11, 0x22, 0x22, 0x22, 0x22}));
    EXPECT_EQ(std::vector<uint8_t>(received.begin() + 28, received.end()), pixels);
    // The pixels have no header of their own, and the last chunk is sent at its true length
    // without padding.
    EXPECT_EQ(s_sends, (std::vector<uint32_t>{8, 20, 51200, 51200, 4000}));
    // Everything is handed over: the picture is no longer kept, and the host closes the link.
    EXPECT_EQ(manager->Pictures().OutgoingImageCount(), 0u);
    side.Close();
    // The paster's end must also give up its side link once the host has closed it.
    EXPECT_TRUE(RunUntil([&] {
        for (auto& link : manager->Links()) {
            if (link->IsSide())
                return false;
        }
        return true;
    }));
}

// A picture is kept until a ticket asks for it, so without an answer the store could grow with
// every paste. The count rises to the bound and stays there through four more pastes; which
// pictures are dropped is not tested.
TEST_F(PictureGuestTest, PicturesAHostNeverAnswersAreKeptOnlySoMany)
{
    PictureDescription description;
    description.right = description.bottom = 10;
    description.rowBytes = 40;
    for (size_t pasted = 1; pasted <= PictureTransfers::mostUploadsPerGuest + 4; ++pasted) {
        manager->Pictures().Paste(description, std::vector<uint8_t>(400, 1));
        EXPECT_EQ(manager->Pictures().OutgoingImageCount(),
                  std::min(pasted, PictureTransfers::mostUploadsPerGuest));
    }
}

TEST_F(PictureGuestTest, RepeatedTicketOpensNoSecondSideConnection)
{
    WirePeer side;
    PasteAndTicket(10, side);
    // The very ticket that PasteAndTicket has already sent: transfer 9, the same keys and image 1.
    std::vector<uint8_t> ticket = Big32({9, 0x11111111, 0x22222222, 1});
    host.SendMessage(1, MessageType::UploadTicket, ticket);
    host.SendMessage(1, MessageType::UploadTicket, ticket);
    // The host link stays; what it sent after the tickets shows they have been handled.
    host.SendMessage(1, 0, std::vector<uint8_t>(8, 1));
    ASSERT_TRUE(RunUntil([&] { return !events.drawings.empty(); }));
    // Exactly one side link, the one opened for the first ticket, even with the repeats handled.
    EXPECT_EQ(std::count_if(manager->Links().begin(), manager->Links().end(),
                            [](auto& link) { return link->IsSide(); }),
              1);
}

TEST_F(PictureGuestTest, WrongSideGreetingDropsTheSideLink)
{
    WirePeer side;
    PasteAndTicket(10, side);
    // The greeting of a main link is a valid one in the wrong place, so the guest has to tell the
    // two apart.
    side.SendBytes(WirePeer::MainGreeting());
    EXPECT_TRUE(RunUntil([&] {
        side.Pump();
        return side.Closed();
    }));
}

TEST_F(PictureGuestTest, TicketForAnUnknownImageIsIgnored)
{
    // No picture with identifier 99 was pasted, so this ticket is passed over and the host link
    // stays up.
    host.SendMessage(1, MessageType::UploadTicket, Big32({1, 2, 3, 99}));
    host.SendMessage(1, MessageType::UploadTicket, Big32({1, 2, 3}));
    // The short ticket ends the host link, after the unknown one opened nothing.
    ASSERT_TRUE(RunUntil([&] { return manager->NotGuest(); }));
    // An empty list shows both results at once: the host link is gone and no side link was opened.
    EXPECT_TRUE(manager->Links().empty());
}

// A download ticket for a 10 x 1 depth-32 picture at (0, 0).
std::vector<uint8_t> DownloadTicket(uint32_t transferId, uint32_t kind)
{
    // The kind stands where an upload ticket has the image identifier, and the description follows
    // the 16 bytes so that the guest knows how much to expect.
    std::vector<uint8_t> payload = Big32({transferId, 0xAAAA, 0xBBBB, kind});
    PictureDescription description;
    description.right = 10;
    description.bottom = 1;
    description.rowBytes = 40;
    description.AppendTo(payload);
    return payload;
}

// The manager is the guest here and fetches pictures from a host played by the test, so the side
// connection runs from the guest and the pixels come towards it.
class DownloadGuestTest : public GuestTest
{
protected:
    void SetUp() override
    {
        GuestTest::SetUp();
        JoinTestHost();
    }

    // The host's ticket, then two drawings; the side link is accepted and greeted.
    void TicketThenDrawings(WirePeer& side)
    {
        // The ticket has to be sent ahead of the drawings, since it is the ticket that makes the
        // guest hold what follows on the main link.
        host.SendMessage(1, MessageType::DownloadTicket, DownloadTicket(5, 0));
        host.SendMessage(1, 0, std::vector<uint8_t>(8, 1));
        host.SendMessage(1, 0, std::vector<uint8_t>(8, 2));
        ASSERT_TRUE(RunUntil([&] { return side.AcceptFrom(host); }));
        ASSERT_TRUE(RunUntil([&] {
            side.Pump();
            return side.Received().size() >= 8;
        }));
        side.SendBytes(std::vector<uint8_t>(wire::sideGreeting, wire::sideGreeting + 8));
        ASSERT_TRUE(RunUntil([&] {
            side.Pump();
            return side.Received().size() >= 8 + 20;
        }));
        // Apart from the greeting, the guest has sent nothing but the ticket: header, transfer
        // number 5 and the two keys. On return the host's pixels are still to be sent.
        EXPECT_EQ(std::vector<uint8_t>(side.Received().begin() + 8, side.Received().end()),
                  (std::vector<uint8_t>{0, 0, 0, 1, 0,    60,   0, 12, 0,    0,
                                        0, 5, 0, 0, 0xAA, 0xAA, 0, 0,  0xBB, 0xBB}));
    }
};

// The message goes out while joining, which SetUp has already done, so the test has only to read
// it.
TEST_F(DownloadGuestTest, GuestSaysWhatItUnderstandsAfterItsName)
{
    WirePeer::Message message;
    ASSERT_TRUE(ReceiveOfType(host, MessageType::Features, message));
    EXPECT_EQ(message.payload, Big32({Feature::PictureDownloads | Feature::BoardSnapshot}));
}

TEST_F(DownloadGuestTest, DrawingsAfterTheTicketWaitUntilThePictureIsDrawn)
{
    WirePeer side;
    TicketThenDrawings(side);
    ASSERT_TRUE(RunUntil([&] { return manager->Downloads().HeldCount() == 2; }));
    EXPECT_TRUE(events.drawings.empty());
    // Ten depth-32 pixels in one row need exactly these 40 bytes, so the picture is complete and
    // the drawings are released.
    side.SendBytes(std::vector<uint8_t>(40, 0x77));
    ASSERT_TRUE(RunUntil([&] { return events.drawings.size() == 2; }));
    EXPECT_EQ(events.drawings[0].payload, std::vector<uint8_t>(8, 1));
    EXPECT_EQ(events.drawings[1].payload, std::vector<uint8_t>(8, 2));
    ASSERT_EQ(events.pictures.size(), 1u);
    EXPECT_EQ(events.pictures[0].bytes, std::vector<uint8_t>(40, 0x77));
    // The receiving end closes the side link once the picture is in.
    EXPECT_TRUE(RunUntil([&] {
        side.Pump();
        return side.Closed();
    }));
    // From now on drawings are applied as they come.
    host.SendMessage(1, 0, std::vector<uint8_t>(8, 3));
    ASSERT_TRUE(RunUntil([&] { return events.drawings.size() == 3; }));
}

// A picture pasted here while a download is on its way is drawn again once it is in, after
// what the host drew before it, so the download does not cover it.
TEST_F(DownloadGuestTest, PicturePastedDuringADownloadIsDrawnAgainAfterIt)
{
    WirePeer side;
    TicketThenDrawings(side);
    ASSERT_TRUE(RunUntil([&] { return manager->Downloads().HeldCount() == 2; }));
    PictureDescription pasted;
    pasted.right = pasted.bottom = 2;
    pasted.rowBytes = 8;
    manager->Pictures().Paste(pasted, std::vector<uint8_t>(16, 0x55));
    host.SendMessage(1, 0, std::vector<uint8_t>(8, 3));
    // The count is four because the local paste takes a place in the queue too, between the two
    // earlier drawings and this one.
    ASSERT_TRUE(RunUntil([&] { return manager->Downloads().HeldCount() == 4; }));
    side.SendBytes(std::vector<uint8_t>(40, 0x77));
    ASSERT_TRUE(RunUntil([&] { return events.drawings.size() == 3; }));
    // The pasted picture is recorded after the download, although it was pasted first. Drawn in
    // the other order, the download would cover it.
    ASSERT_EQ(events.pictures.size(), 2u);
    EXPECT_EQ(events.pictures[0].bytes, std::vector<uint8_t>(40, 0x77));
    EXPECT_EQ(events.pictures[1].bytes, std::vector<uint8_t>(16, 0x55));
    EXPECT_EQ(events.pictures[1].description.rowBytes, 8u);
}

TEST_F(DownloadGuestTest, DownloadNotDoneInTimeIsDroppedAndWhatWaitedIsApplied)
{
    // The limit is set before the ticket arrives, so that it applies to this download.
    manager->Downloads().holdLimitMilliseconds = 100;
    WirePeer side;
    TicketThenDrawings(side);
    // Half of the 40 bytes: the download has begun but cannot finish, so only the limit can end
    // it.
    side.SendBytes(std::vector<uint8_t>(20, 0x77));
    ASSERT_TRUE(RunUntil([&] { return events.drawings.size() == 2; }));
    EXPECT_TRUE(events.pictures[0].abandoned);
    EXPECT_FALSE(manager->Downloads().IsDownloading());
    EXPECT_TRUE(RunUntil([&] {
        side.Pump();
        return side.Closed();
    }));
}

// The second ticket waits behind the first download; when its side connection cannot even
// start, its picture is forgotten and later downloads hold what follows them all the same.
TEST_F(DownloadGuestTest, TicketWhoseSideConnectionCannotStartLeavesLaterHoldsWorking)
{
    WirePeer side;
    TicketThenDrawings(side);
    host.SendMessage(1, MessageType::DownloadTicket, DownloadTicket(6, 0));
    host.SendMessage(1, 0, std::vector<uint8_t>(8, 3));
    // Three drawings and the second ticket itself are waiting; the ticket keeps its place in the
    // queue so that its picture would come between the right drawings.
    ASSERT_TRUE(RunUntil([&] { return manager->Downloads().HeldCount() == 4; }));
    // A firewall without an address: no connection can start through it.
    manager->useFirewall = true;
    side.SendBytes(std::vector<uint8_t>(40, 0x77));
    // The third drawing stood behind the second ticket and must come through although that picture
    // never does.
    ASSERT_TRUE(RunUntil([&] { return events.drawings.size() == 3; }));
    ASSERT_EQ(events.pictures.size(), 2u);
    EXPECT_TRUE(events.pictures[1].abandoned);
    EXPECT_FALSE(manager->Downloads().IsDownloading());

    manager->useFirewall = false;
    // A third download shows that the failure left nothing behind: its side connection opens, and
    // the drawing after its ticket is held, with three drawings applied as before.
    WirePeer third;
    host.SendMessage(1, MessageType::DownloadTicket, DownloadTicket(7, 0));
    host.SendMessage(1, 0, std::vector<uint8_t>(8, 4));
    ASSERT_TRUE(RunUntil([&] { return third.AcceptFrom(host); }));
    EXPECT_TRUE(RunUntil([&] { return manager->Downloads().HeldCount() == 1; }));
    EXPECT_EQ(events.drawings.size(), 3u);
}

TEST_F(DownloadGuestTest, SideLinkClosedBeforeThePictureIsInReleasesWhatWaited)
{
    WirePeer side;
    TicketThenDrawings(side);
    // Closed without one pixel sent, so even a download that never got going has to release what
    // waited for it.
    side.Close();
    ASSERT_TRUE(RunUntil([&] { return events.drawings.size() == 2; }));
    EXPECT_TRUE(events.pictures[0].abandoned);
}

// Announcing its features is enough for a guest to be offered the board; it does not ask for the
// picture separately.
TEST_F(HostTest, GuestThatAsksIsAnsweredAndSentATicketForTheBoard)
{
    WirePeer guest;
    Join(guest, "Asker");
    guest.SendMessage(1, MessageType::Features, Big32({Feature::All}));
    WirePeer::Message message;
    ASSERT_TRUE(ReceiveOfType(guest, MessageType::Features, message));
    EXPECT_EQ(message.payload, Big32({Feature::All}));
    ASSERT_TRUE(ReceiveOfType(guest, MessageType::DownloadTicket, message));
    // The four numbers take 16 bytes and a description without palette 24.
    ASSERT_EQ(message.payload.size(), 16u + 24u);
    Ticket ticket = ReadTicket(message);
    EXPECT_EQ(ticket.imageId, 1u); // the kind: the board
    PictureDescription description;
    uint32_t used = 0;
    ASSERT_TRUE(PictureDescription::Decode(message.payload.data() + 16, 24, description, used));
    EXPECT_EQ(description.ExpectedBytes(), events.boardPixels.size());

    WirePeer side;
    ASSERT_TRUE(side.Connect(address, 2007));
    side.SendBytes(std::vector<uint8_t>(wire::sideGreeting, wire::sideGreeting + 8));
    side.SendMessage(1, MessageType::SideTicket,
                     Big32({ticket.transferId, ticket.key1, ticket.key2}));
    ASSERT_TRUE(RunUntil([&] {
        side.Pump();
        // After the greeting the host sends the pixels straight away, with no message header or
        // reply to the ticket in between.
        return side.Received().size() >= 8 + events.boardPixels.size();
    }));
    EXPECT_EQ(std::vector<uint8_t>(side.Received().begin() + 8, side.Received().end()),
              events.boardPixels);
    // Everything is handed over: the transfer is freed.
    EXPECT_TRUE(manager->Pictures().Transfers().empty());
}

TEST_F(HostTest, DownloadsKeptForAGuestGoWithIt)
{
    WirePeer guest;
    Join(guest, "Asker");
    guest.SendMessage(1, MessageType::Features, Big32({Feature::All}));
    WirePeer::Message message;
    ASSERT_TRUE(ReceiveOfType(guest, MessageType::DownloadTicket, message));
    ASSERT_EQ(manager->Pictures().Transfers().size(), 1u);
    // The ticket was never presented, so the transfer is ended by the guest's leaving and not by a
    // side link.
    guest.Close();
    ASSERT_TRUE(RunUntil([&] { return manager->Links().empty(); }));
    EXPECT_TRUE(manager->Pictures().Transfers().empty());
}

TEST_F(HostTest, CompletedUploadIsForwardedToTheGuestsThatUnderstandItButTheUploader)
{
    WirePeer paster, viewer, plain;
    Join(paster, "Paster");
    Join(viewer, "Viewer");
    Join(plain, "Plain");
    // The third guest stays silent about its features and so stands for one that knows only the
    // plain transfer.
    for (WirePeer* asking : {&paster, &viewer})
        asking->SendMessage(1, MessageType::Features, Big32({Feature::PictureDownloads}));
    WirePeer::Message message;
    // The host must know the viewer's features before the upload completes, or it would have no
    // reason to forward the picture to it.
    ASSERT_TRUE(ReceiveOfType(viewer, MessageType::Features, message));
    paster.SendMessage(1, MessageType::PastedImage, Announcement(1, 10, 1, 40));
    ASSERT_TRUE(ReceiveOfType(paster, MessageType::UploadTicket, message));
    Ticket ticket = ReadTicket(message);
    WirePeer side;
    ASSERT_TRUE(side.Connect(address, 2007));
    side.SendBytes(std::vector<uint8_t>(wire::sideGreeting, wire::sideGreeting + 8));
    side.SendMessage(1, MessageType::SideTicket,
                     Big32({ticket.transferId, ticket.key1, ticket.key2}));
    // The pixels go out right behind the ticket without waiting for the greeting, and the host
    // must still take them as the picture.
    side.SendBytes(std::vector<uint8_t>(40, 9));

    ASSERT_TRUE(ReceiveOfType(viewer, MessageType::DownloadTicket, message));
    EXPECT_EQ(wire::ReadBig32(message.payload.data() + 12), 0u); // the kind: a picture
    // The uploader already has the picture on its board, so it gets no download although it
    // announced the same feature as the viewer.
    EXPECT_FALSE(ReceiveOfType(paster, MessageType::DownloadTicket, message, 200));
    EXPECT_FALSE(ReceiveOfType(plain, MessageType::DownloadTicket, message, 200));
}

} // namespace

namespace {

// The picture overwrites what the local user drew meanwhile, which the host applies after it.
TEST_F(DownloadGuestTest, OwnDrawingsMadeWhileWaitingAreDrawnAgainAfterThePicture)
{
    WirePeer side;
    TicketThenDrawings(side);
    ASSERT_TRUE(RunUntil([&] { return manager->Downloads().HeldCount() == 2; }));
    std::vector<uint8_t> own;
    // SendToGroup takes a finished message, header included, so the drawing is framed first; type
    // 0 is a drawing.
    wire::AppendMessage(own, 1, 0, std::vector<uint8_t>(8, 4).data(), 8);
    manager->SendToGroup(own.data(), uint32_t(own.size()), Privilege::ViewWhiteboard);
    side.SendBytes(std::vector<uint8_t>(40, 0x77));
    // Two drawings from the host and the local one, which was held as well and released after
    // them.
    ASSERT_TRUE(RunUntil([&] { return events.drawings.size() == 3; }));
    // Sender 0 is the local user, so the drawing is played back as its own and not as the host's.
    EXPECT_EQ(events.drawings[2].sender, 0u);
    EXPECT_EQ(events.drawings[2].payload, std::vector<uint8_t>(8, 4));
}

} // namespace
