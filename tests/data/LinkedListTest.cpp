/*
 * Exercises the list functions on nodes that carry their own link, so linking a record allocates
 * nothing. Each test gets a fresh fixture whose records hold their own indexes as values, links
 * the first few with Fill, then checks order through Values and single links through next. The
 * records belong to the fixture, so no test frees a node.
 */
#include "framework/data/LinkedList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Record : ListNode
{
    explicit Record(int value) : value(value) {}
    int value;
};

std::vector<int> Values(const LinkedList& list)
{
    std::vector<int> values;
    ListForEach<Record>(list, [&](Record* record) { values.push_back(record->value); });
    return values;
}

class LinkedListTest : public testing::Test
{
protected:
    void Fill(int count)
    {
        for (int i = 0; i < count; ++i)
            ListAppend(list, &records[i]);
    }

    Record records[4] = {Record(0), Record(1), Record(2), Record(3)};
    LinkedList list;
};

} // namespace

TEST_F(LinkedListTest, AppendLinksAtTheEndAndClearsTheNodesNext)
{
    // Plants a stale link to record 3, which is never appended. Appending record 0 has to drop it,
    // or a walk of the list could reach record 3.
    records[0].next = &records[3];
    Fill(3);
    ListAppend(list, nullptr);
    EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(records[2].next, nullptr);
    EXPECT_EQ(ListCount(list), 3u);
    EXPECT_EQ(ListLast<Record>(list), &records[2]);
}

TEST_F(LinkedListTest, EmptyList)
{
    EXPECT_EQ(ListPopFront(list), nullptr);
    EXPECT_EQ(ListPopBack(list), nullptr);
    EXPECT_EQ(ListLast(list), nullptr);
    EXPECT_EQ(ListNth(list, 0), nullptr);
    EXPECT_EQ(ListCount(list), 0u);
    EXPECT_FALSE(ListRemove(list, &records[0]));
}

TEST_F(LinkedListTest, PopsUnlinkTheirNode)
{
    Fill(3);
    Record* front = ListPopFront<Record>(list);
    EXPECT_EQ(front, &records[0]);
    EXPECT_EQ(front->next, nullptr);
    EXPECT_EQ(ListPopBack<Record>(list), &records[2]);
    // Record 1 pointed at record 2 until the pop from the back, so as the new last node it must
    // end the list.
    EXPECT_EQ(records[1].next, nullptr);
    EXPECT_EQ(Values(list), (std::vector<int>{1}));
}

TEST_F(LinkedListTest, PopBackOfTheOnlyNodeEmptiesTheList)
{
    Fill(1);
    EXPECT_EQ(ListPopBack(list), &records[0]);
    EXPECT_EQ(list.first, nullptr);
}

TEST_F(LinkedListTest, RemoveUnlinksOnlyNodesInTheList)
{
    Fill(3);
    EXPECT_TRUE(ListRemove(list, &records[1]));
    EXPECT_EQ(records[1].next, nullptr);
    EXPECT_EQ(Values(list), (std::vector<int>{0, 2}));
    // A second removal finds nothing, because the first one already took record 1 out of the
    // chain.
    EXPECT_FALSE(ListRemove(list, &records[1]));
    EXPECT_FALSE(ListRemove(list, &records[3]));
    EXPECT_FALSE(ListRemove(list, nullptr));
    EXPECT_TRUE(ListRemove(list, &records[0]));
    EXPECT_TRUE(ListRemove(list, &records[2]));
    EXPECT_EQ(list.first, nullptr);
}

TEST_F(LinkedListTest, NthCountsFromZeroAndEndsAtTheCount)
{
    Fill(4);
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(ListNth<Record>(list, i), &records[i]);
    // With four nodes the valid indexes are 0 to 3, so the count itself is the first index that
    // gives null.
    EXPECT_EQ(ListNth(list, ListCount(list)), nullptr);
}
