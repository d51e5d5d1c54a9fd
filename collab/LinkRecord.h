#pragma once

#include "collab/FrameReader.h"
#include "collab/ReceiveBudget.h"

#include <cstdint>
#include <string>

struct Transport;

// One accepted connection (or side connection) and its receive state.
struct LinkRecord
{
    // Receive states of a link.
    enum State : uint32_t
    {
        HostAwaitingGreeting = 1,
        NewcomerAwaitingGreeting = 3,
        NewcomerAwaitingHeader = 4,
        NewcomerAwaitingName = 5,
        NewcomerAwaitingDecision = 6,
        GuestAwaitingFirstHeader = 7,
        GuestAwaitingFirstName = 8,
        GuestAwaitingHeader = 9,
        GuestAwaitingPayload = 10,
        SideAwaitingTicketHeader = 11,
        SideAwaitingTicket = 12,
        SideReceivingPicture = 13,
        SidePictureComplete = 15,
        SideSendingPicture = 16,
        PasterSideOpening = 20,
        PasterSideAwaitingGreeting = 21,
        PasterSideGreeted = 22,
    };

    // Never the same for two links of a run, whatever their user identifiers become.
    uint64_t serial = 0;
    Transport* transport = nullptr;
    uint32_t state = 0;
    FrameReader frames;
    ReceiveBudget budget;
    uint32_t userId = 0;
    std::string userName;
    uint32_t privileges = 0;
    // What the guest announced it understands (Feature bits); 0 for a peer that said nothing.
    uint32_t features = 0;
    bool featuresAnnounced = false;
    // Side connections only: the ticket this link presents or was presented, whether this end
    // sends the picture, and how much of it has gone out.
    uint32_t transferId = 0;
    uint32_t transferKey1 = 0;
    uint32_t transferKey2 = 0;
    bool uploading = false;
    uint32_t sent = 0;
    uint32_t imageId = 0;    // paster side: the outgoing image this link uploads
    uint32_t acceptedAt = 0; // tick count when the connection was accepted

    // Not greeted yet: such links do not count towards a full group.
    bool AwaitsGreeting() const
    {
        return state == HostAwaitingGreeting || state == NewcomerAwaitingGreeting;
    }

    // Still to finish its greeting and first name (a side connection: its ticket); a link that
    // stays so for too long is dropped.
    bool IsPending() const
    {
        switch (state) {
        case HostAwaitingGreeting:
        case NewcomerAwaitingGreeting:
        case NewcomerAwaitingHeader:
        case NewcomerAwaitingName:
        case GuestAwaitingFirstHeader:
        case GuestAwaitingFirstName:
        case SideAwaitingTicketHeader:
        case SideAwaitingTicket:
            return true;
        default:
            return false;
        }
    }

    // A greeted guest link receives relayed and broadcast messages.
    bool IsGreetedGuest() const
    {
        return state >= GuestAwaitingFirstHeader && state <= GuestAwaitingPayload;
    }
    bool IsSide() const { return state >= SideAwaitingTicketHeader && state <= PasterSideGreeted; }
};
