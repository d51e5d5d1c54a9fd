/*
 * Limits how fast messages and bytes are taken in, with two allowances that refill over time up to
 * one second's worth. The caller passes the current tick count to Refill, consults the allowances,
 * and reports what it took through Spend; either allowance running short exhausts the budget.
 */
#include "collab/ReceiveBudget.h"

#include <algorithm>

namespace {

// Allowances are kept in thousandths, so that every millisecond adds its share however small.
constexpr int64_t scale = 1000;

// Milliseconds until an allowance of `held` thousandths is above zero at `perSecond`.
uint32_t TimeToRefill(int64_t held, uint32_t perSecond)
{
    // Counts up to one whole unit and rounds up. Holding 990 at 3 per second, 10 are missing,
    // giving 4 milliseconds, which add 12.
    int64_t missing = scale - held;
    return held >= scale ? 0 : uint32_t((missing + perSecond - 1) / perSecond);
}

} // namespace

// Both allowances start full. Rates are at least 1, which keeps TimeToRefill from dividing by
// zero.
ReceiveBudget::ReceiveBudget(uint32_t messagesPerSecond, uint32_t bytesPerSecond)
    : m_messagesPerSecond(std::max(messagesPerSecond, 1u)),
      m_bytesPerSecond(std::max(bytesPerSecond, 1u)), m_messages(m_messagesPerSecond * scale),
      m_bytes(m_bytesPerSecond * scale)
{
}

bool ReceiveBudget::Exhausted() const
{
    return m_messages < scale || m_bytes < scale;
}

uint32_t ReceiveBudget::MessageAllowance() const
{
    // Whole units only: 2999 thousandths allow 2, and a debt reads as 0.
    return uint32_t(std::max<int64_t>(m_messages / scale, 0));
}

uint32_t ReceiveBudget::ByteAllowance() const
{
    return uint32_t(std::max<int64_t>(m_bytes / scale, 0));
}

void ReceiveBudget::Refill(uint32_t nowMilliseconds)
{
    // The first call only sets the starting point, as there is no earlier time to measure from.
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
    // A rate per second equals thousandths per millisecond, so 20 milliseconds at 50 per second
    // add 1000, one message.
    m_messages = std::min(m_messagesPerSecond * scale, m_messages + elapsed * m_messagesPerSecond);
    m_bytes = std::min(m_bytesPerSecond * scale, m_bytes + elapsed * m_bytesPerSecond);
}

void ReceiveBudget::Spend(uint32_t messages, uint32_t bytes)
{
    // May go below zero; the debt is kept and must be refilled before more is allowed.
    m_messages -= messages * scale;
    m_bytes -= bytes * scale;
}

uint32_t ReceiveBudget::MillisecondsUntilRefilled() const
{
    // The slower allowance decides, since both must hold a whole unit.
    return std::max(TimeToRefill(m_messages, m_messagesPerSecond),
                    TimeToRefill(m_bytes, m_bytesPerSecond));
}
