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

    // A greeted guest link receives relayed and broadcast messages.
    bool IsGreetedGuest() const
    {
        return state >= GuestAwaitingFirstHeader && state <= GuestAwaitingPayload;
    }
};
