#include "collab/ReceiveBudget.h"

#include <gtest/gtest.h>

namespace {

TEST(ReceiveBudgetTest, UsedUpAllowanceRefillsWithTimeUpToOneSecondsWorth)
{
    ReceiveBudget budget;
    budget.Refill(1000);
    EXPECT_EQ(budget.MessageAllowance(), ReceiveBudget::messagesPerSecond);
    budget.Spend(ReceiveBudget::messagesPerSecond, 100);
    EXPECT_TRUE(budget.Exhausted());
    EXPECT_EQ(budget.MillisecondsUntilRefilled(), 1u);
    budget.Refill(1010);
    EXPECT_FALSE(budget.Exhausted());
    EXPECT_EQ(budget.MessageAllowance(), 20u);
    budget.Refill(60000);
    EXPECT_EQ(budget.MessageAllowance(), ReceiveBudget::messagesPerSecond);
    EXPECT_EQ(budget.ByteAllowance(), ReceiveBudget::bytesPerSecond);
}

TEST(ReceiveBudgetTest, ByteDeficitSetsTheWaitAndTheTickCountMayWrap)
{
    ReceiveBudget budget;
    budget.Refill(UINT32_MAX - 5);
    budget.Spend(1, ReceiveBudget::bytesPerSecond + ReceiveBudget::bytesPerSecond / 2);
    EXPECT_TRUE(budget.Exhausted());
    EXPECT_EQ(budget.MillisecondsUntilRefilled(), 501u);
    budget.Refill(600); // 606 ms later, across the wrap
    EXPECT_FALSE(budget.Exhausted());
}

} // namespace
