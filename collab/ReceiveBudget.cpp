#include "collab/ReceiveBudget.h"

#include <algorithm>

namespace {

// Milliseconds needed for a deficit of `missing` at `perSecond`, rounded up.
uint32_t TimeToRefill(int64_t missing, uint32_t perSecond)
{
    return missing <= 0 ? 0 : uint32_t((missing * 1000 + perSecond - 1) / perSecond);
}

} // namespace

void ReceiveBudget::Refill(uint32_t nowMilliseconds)
{
    if (!m_started) {
        m_started = true;
        m_lastRefill = nowMilliseconds;
        return;
    }
    // Tick counts wrap; the difference does not.
    int64_t elapsed = int64_t(uint32_t(nowMilliseconds - m_lastRefill));
    if (elapsed <= 0)
        return;
    m_lastRefill = nowMilliseconds;
    m_messages =
        std::min<int64_t>(messagesPerSecond, m_messages + elapsed * messagesPerSecond / 1000);
    m_bytes = std::min<int64_t>(bytesPerSecond, m_bytes + elapsed * bytesPerSecond / 1000);
}

void ReceiveBudget::Spend(uint32_t messages, uint32_t bytes)
{
    m_messages -= messages;
    m_bytes -= bytes;
}

uint32_t ReceiveBudget::MillisecondsUntilRefilled() const
{
    return std::max(TimeToRefill(1 - m_messages, messagesPerSecond),
                    TimeToRefill(1 - m_bytes, bytesPerSecond));
}
