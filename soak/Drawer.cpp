/*
 * Sends numbered pencil strokes at a steady rate and counts, for each sender, the strokes that
 * arrive twice or out of order. Join must succeed first; Draw then alternates sending and reading,
 * and Drain goes on reading for strokes still under way.
 */
#include "soak/Drawer.h"

#include <chrono>
#include <thread>

namespace {

constexpr uint16_t pencilType = 0;
constexpr uint16_t yourPrivilegesType = 31;

// A two-point stroke whose first point carries the number: 15 bits in x, the rest in y. The
// points lie off the board, so drawing them costs the host nothing but the decoding.
std::vector<uint8_t> NumberedStroke(uint32_t number)
{
    // Number 40000 gives x = 7232 and y = 0x4001; StrokeNumber masks off the 0x4000 and gets 1 <<
    // 15 | 7232 = 40000. Numbers below 2^29 survive the round trip.
    auto x = uint16_t(number & 0x7FFF);
    auto y = uint16_t(0x4000 | (number >> 15));
    return {1,
            0,
            0,
            0,
            0,
            0,
            0,
            0,
            uint8_t(x >> 8),
            uint8_t(x),
            uint8_t(y >> 8),
            uint8_t(y),
            uint8_t(x >> 8),
            uint8_t(x),
            uint8_t(y >> 8),
            uint8_t(y)};
}

// Needs at least 12 payload bytes, which ReadArrived checks before calling.
uint32_t StrokeNumber(const std::vector<uint8_t>& payload)
{
    uint32_t x = uint32_t(payload[8]) << 8 | payload[9];
    uint32_t y = (uint32_t(payload[10]) << 8 | payload[11]) & 0x3FFF;
    return y << 15 | x;
}

} // namespace

bool Drawer::Join(const std::string& address, const std::string& name)
{
    if (!m_peer.Connect(address, 2007))
        return false;
    m_peer.SendGreeting();
    m_peer.SendName(name);
    return true;
}

void Drawer::Draw(int messagesPerSecond, const std::atomic<bool>& stop)
{
    // messagesPerSecond must be above zero.
    auto period = std::chrono::microseconds(1000000 / messagesPerSecond);
    auto due = std::chrono::steady_clock::now();
    while (!stop && !m_peer.Closed()) {
        m_peer.SendMessage(1, pencilType, NumberedStroke(m_sent++));
        ReadArrived();
        due += period;
        std::this_thread::sleep_until(due);
    }
}

void Drawer::Drain(int milliseconds)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        ReadArrived();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void Drawer::ReadArrived()
{
    m_peer.Pump();
    std::vector<uint8_t> greeting;
    // The greeting comes ahead of the messages in the stream, so no message is taken until it has
    // been read.
    if (!m_greeted)
        m_greeted = m_peer.TakeGreeting(greeting);
    WirePeer::Message message;
    while (m_greeted && m_peer.TakeMessage(message)) {
        if (message.type == yourPrivilegesType)
            m_userId = message.userId;
        if (message.type != pencilType || message.payload.size() < 12)
            continue;
        uint32_t number = StrokeNumber(message.payload);
        FromSender& sender = m_received[message.userId];
        // Arrivals 0, 1, 3, 2, 3 count one reordered (2, when next is already 4) and one
        // duplicated (the second 3). The gap before the first 3 is not counted by itself.
        if (!sender.seen.insert(number).second)
            ++sender.duplicated;
        else if (number < sender.next)
            ++sender.reordered;
        // Never moves back, so a late stroke does not hide the lateness of those after it.
        sender.next = std::max(sender.next, number + 1);
    }
}
