#pragma once

#include <cstdint>

// How much one guest may send a host: allowances of messages and bytes that refill with time,
// up to one second's worth, far above what any person draws. A guest that uses them up is not
// read until they refill, so TCP holds back its flood while everyone else is served; nothing it
// sent is dropped.
class ReceiveBudget
{
public:
    static constexpr uint32_t defaultMessagesPerSecond = 2000;
    static constexpr uint32_t defaultBytesPerSecond = 4 * 1024 * 1024;

    explicit ReceiveBudget(uint32_t messagesPerSecond = defaultMessagesPerSecond,
                           uint32_t bytesPerSecond = defaultBytesPerSecond);

    void Refill(uint32_t nowMilliseconds);
    // Not even one message or one byte may be read.
    bool Exhausted() const;
    uint32_t MessageAllowance() const;
    uint32_t ByteAllowance() const;
    void Spend(uint32_t messages, uint32_t bytes);
    // How long until both allowances hold at least one again; 0 when they do.
    uint32_t MillisecondsUntilRefilled() const;

private:
    uint32_t m_messagesPerSecond;
    uint32_t m_bytesPerSecond;
    int64_t m_messages; // thousandths
    int64_t m_bytes;    // thousandths
    uint32_t m_lastRefill = 0;
    bool m_started = false;
};
