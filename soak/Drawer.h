#pragma once

#include "tests/support/WirePeer.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <set>
#include <string>

// A guest that draws numbered pencil strokes at a steady rate and checks the numbered strokes
// the host relays from every other drawer: each sender's numbers must arrive once each, in
// order.
class Drawer
{
public:
    struct FromSender
    {
        uint32_t next = 0; // the number expected next
        std::set<uint32_t> seen;
        uint32_t duplicated = 0;
        uint32_t reordered = 0;
    };

    bool Join(const std::string& address, const std::string& name);
    // Sends messagesPerSecond strokes until stop is set, reading all the while.
    void Draw(int messagesPerSecond, const std::atomic<bool>& stop);
    // Reads what is still on its way, for that long.
    void Drain(int milliseconds);

    uint32_t Sent() const { return m_sent; }
    // The identifier the host gave this drawer, 0 until its privileges message came.
    uint32_t UserId() const { return m_userId; }
    bool WasDropped() const { return m_peer.Closed(); }
    const std::map<uint32_t, FromSender>& Received() const { return m_received; }

private:
    void ReadArrived();

    WirePeer m_peer;
    bool m_greeted = false;
    uint32_t m_sent = 0;
    uint32_t m_userId = 0;
    std::map<uint32_t, FromSender> m_received; // by the sender's user identifier
};
