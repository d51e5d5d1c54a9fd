/*
 * Records round-trip times: a guest stores its host's under entry 1, or -1 while the host has not
 * greeted it, and a host stores one for each greeted guest under that guest's identifier.
 */
#include "collab/ConnectionManager.h"

#include "framework/transport/UTransport.h"

void ConnectionManager::MeasureRoundTrips()
{
    if (!m_notGuest) {
        uint32_t state = HostLinkStateValue();
        bool greeted =
            state == ReceivePath::AwaitingHostHeader || state == ReceivePath::AwaitingHostPayload;
        m_connections.SetEntryRoundTrip(1, greeted ? UTransport::GetRoundTripTime(m_hostLink) : -1);
        return;
    }
    for (auto& link : m_links) {
        if (link->IsGreetedGuest())
            m_connections.SetEntryRoundTrip(link->userId,
                                            UTransport::GetRoundTripTime(link->transport));
    }
}
