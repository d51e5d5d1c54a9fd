/*
 * Checks a budget of messages and bytes that Spend draws down, even below zero, and Refill tops up
 * by the milliseconds since the previous Refill, to at most one second's worth.
 */
#include "collab/ReceiveBudget.h"

#include <gtest/gtest.h>

namespace {

TEST(ReceiveBudgetTest, UsedUpAllowanceRefillsWithTimeUpToOneSecondsWorth)
{
    ReceiveBudget budget;
    budget.Refill(1000);
    EXPECT_EQ(budget.MessageAllowance(), ReceiveBudget::defaultMessagesPerSecond);
    budget.Spend(ReceiveBudget::defaultMessagesPerSecond, 100);
    EXPECT_TRUE(budget.Exhausted());
    EXPECT_EQ(budget.MillisecondsUntilRefilled(), 1u);
    budget.Refill(1010);
    EXPECT_FALSE(budget.Exhausted());
    // Ten milliseconds bring 20 messages, a rate of about 2000 a second.
    EXPECT_EQ(budget.MessageAllowance(), 20u);
    budget.Refill(60000);
    EXPECT_EQ(budget.MessageAllowance(), ReceiveBudget::defaultMessagesPerSecond);
    EXPECT_EQ(budget.ByteAllowance(), ReceiveBudget::defaultBytesPerSecond);
}

TEST(ReceiveBudgetTest, ByteDeficitSetsTheWaitAndTheTickCountMayWrap)
{
    ReceiveBudget budget;
    budget.Refill(UINT32_MAX - 5);
    budget.Spend(1,
                 ReceiveBudget::defaultBytesPerSecond + ReceiveBudget::defaultBytesPerSecond / 2);
    EXPECT_TRUE(budget.Exhausted());
    // Half a second's worth is owed: 500 ms reach zero and one more gives something to spend.
    EXPECT_EQ(budget.MillisecondsUntilRefilled(), 501u);
    budget.Refill(600); // 606 ms later, across the wrap
    EXPECT_FALSE(budget.Exhausted());
}

} // namespace

namespace {

TEST(ReceiveBudgetTest, SlowRatesRefillEvenWhenAskedEveryMillisecond)
{
    ReceiveBudget budget(500, 1000);
    budget.Refill(0);
    budget.Spend(500, 0);
    for (uint32_t now = 1; now <= 4; ++now)
        budget.Refill(now);
    // Half a message per millisecond must add up across calls: 4 x 0.5 = 2, where rounding down
    // each time would give 0.
    EXPECT_EQ(budget.MessageAllowance(), 2u);
}

} // namespace
