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
    };

    Transport* transport = nullptr;
    uint32_t state = 0;
    FrameReader frames;
    ReceiveBudget budget;
    uint32_t userId = 0;
    std::string userName;
    uint32_t privileges = 0;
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
};
