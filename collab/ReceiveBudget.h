#pragma once

#include <cstdint>

// How much one guest may send a host: allowances of messages and bytes that refill with time,
// up to one second's worth, far above what any person draws. A guest that uses them up is not
// read until they refill, so TCP holds back its flood while everyone else is served; nothing it
// sent is dropped.
class ReceiveBudget
{
public:
    static constexpr uint32_t messagesPerSecond = 2000;
    static constexpr uint32_t bytesPerSecond = 4 * 1024 * 1024;

    void Refill(uint32_t nowMilliseconds);
    bool Exhausted() const { return m_messages <= 0 || m_bytes <= 0; }
    uint32_t MessageAllowance() const { return m_messages > 0 ? uint32_t(m_messages) : 0; }
    uint32_t ByteAllowance() const { return m_bytes > 0 ? uint32_t(m_bytes) : 0; }
    void Spend(uint32_t messages, uint32_t bytes);
    // How long until both allowances are above zero again; 0 when they are.
    uint32_t MillisecondsUntilRefilled() const;

private:
    int64_t m_messages = messagesPerSecond;
    int64_t m_bytes = bytesPerSecond;
    uint32_t m_lastRefill = 0;
    bool m_started = false;
};
