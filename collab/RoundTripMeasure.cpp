#include "collab/ConnectionManager.h"

#include "framework/transport/UTransport.h"

void ConnectionManager::MeasureRoundTrips()
{
    if (!m_notGuest) {
        bool greeted =
            m_hostLinkState == AwaitingHostHeader || m_hostLinkState == AwaitingHostPayload;
        m_connections.SetEntryRoundTrip(1, greeted ? UTransport::GetRoundTripTime(m_hostLink) : -1);
        return;
    }
    for (auto& link : m_links) {
        if (link->IsGreetedGuest())
            m_connections.SetEntryRoundTrip(link->userId,
                                            UTransport::GetRoundTripTime(link->transport));
    }
}
