/*
 * Pins down the message queue's rules: ordering by priority, replacing, flushing, filtering by
 * type, and what becomes of errors thrown by handlers. Handlers append to one shared list of
 * deliveries, and each test compares that list with what it posted. A message posted without a
 * procedure goes to the default handler, which the fixture sets to the recording one, so error
 * messages turn up in the same list.
 */
#include "framework/data/SError.h"
#include "framework/window/UApplication.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

struct Delivery
{
    uint32_t type;
    std::string payload;
    void* object;
};

std::vector<Delivery> s_deliveries;

void Record(void*, void* object, uint32_t type, const void* data, uint32_t size)
{
    s_deliveries.push_back({type, std::string(static_cast<const char*>(data), size), object});
}

// Records itself before throwing, so a test can count the call as well as the error that follows.
void RaiseError(void*, void*, uint32_t type, const void*, uint32_t)
{
    s_deliveries.push_back({type, "raised", nullptr});
    ThrowError(ErrorClass::Network, 104);
}

void RaiseBadAlloc(void*, void*, uint32_t type, const void*, uint32_t)
{
    s_deliveries.push_back({type, "raised", nullptr});
    throw std::bad_alloc();
}

class MessageQueueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UApplication::CreateQueue();
        // Messages left by an earlier test are run off before the recorder becomes the default
        // handler. The list is cleared last because those messages may name the recorder
        // themselves.
        while (UApplication::DispatchNextMessage()) {
        }
        UApplication::SetDefaultHandler(Record, nullptr);
        s_deliveries.clear();
    }
    void TearDown() override { UApplication::SetDefaultHandler(nullptr, nullptr); }

    static void Post(uint32_t type, const std::string& payload, int16_t priority,
                     MessageProc proc = Record, void* object = nullptr)
    {
        UApplication::PostMessage(type, payload.data(), uint32_t(payload.size()), priority, proc,
                                  nullptr, object);
    }

    // Runs the queue empty, then joins everything recorded since the list was last cleared. It
    // does not clear the list, so a second call repeats the earlier payloads.
    static std::string DeliveredPayloads()
    {
        while (UApplication::DispatchNextMessage()) {
        }
        std::string all;
        for (auto& delivery : s_deliveries)
            all += delivery.payload + ";";
        return all;
    }
};

TEST_F(MessageQueueTest, EqualPrioritiesKeepPostingOrderAndHigherOvertakes)
{
    Post(100, "first", 0);
    Post(100, "second", 0);
    Post(100, "urgent", 10);
    Post(100, "late", -20);
    EXPECT_EQ(DeliveredPayloads(), "urgent;first;second;late;");
}

TEST_F(MessageQueueTest, PayloadIsCopiedWhenPosted)
{
    char buffer[] = "abc";
    UApplication::PostMessage(100, buffer, 3, 0, Record, nullptr, nullptr);
    buffer[0] = 'x';
    EXPECT_EQ(DeliveredPayloads(), "abc;");
}

TEST_F(MessageQueueTest, ReplaceOfSameSizeKeepsItsPlaceAndTakesNewPriorityAndPayload)
{
    Post(100, "aa", 0);
    Post(200, "bb", 0);
    // With priority -5 the replacement falls behind "bb" at 0, yet stays ahead of "dd", which
    // joins later at the same -5.
    UApplication::PostReplaceMessage(100, "cc", 2, -5, Record, nullptr, nullptr);
    Post(300, "dd", -5);
    EXPECT_EQ(DeliveredPayloads(), "bb;cc;dd;");
}

TEST_F(MessageQueueTest, ReplaceOfOtherSizeTakesTheOldPlace)
{
    Post(100, "aa", 0);
    Post(200, "bb", 0);
    // Posted after "bb" at equal priority but delivered before it, so the longer message stands
    // where "aa" stood.
    UApplication::PostReplaceMessage(100, "longer", 6, 0, Record, nullptr, nullptr);
    EXPECT_EQ(DeliveredPayloads(), "longer;bb;");
}

TEST_F(MessageQueueTest, ReplaceWithAnObjectOnlyMatchesThatObject)
{
    // Only the addresses matter, as object identities; the values are not read.
    int first, second;
    Post(100, "one", 0, Record, &first);
    UApplication::PostReplaceMessage(100, "two", 3, 0, Record, nullptr, &second);
    EXPECT_EQ(DeliveredPayloads(), "one;two;");
}

TEST_F(MessageQueueTest, FlushRemovesOnlyMatchingHandlerAndObject)
{
    int mine, other;
    Post(100, "mine", 0, Record, &mine);
    Post(100, "other", 0, Record, &other);
    UApplication::FlushMessages(Record, nullptr, &mine);
    EXPECT_EQ(DeliveredPayloads(), "other;");
    Post(100, "a", 0, Record, &mine);
    Post(100, "b", 0, Record, &other);
    // A null object matches messages for any object, so both "a" and "b" go. The "other;" expected
    // below is the delivery from before, still in the list.
    UApplication::FlushMessages(Record, nullptr, nullptr);
    EXPECT_EQ(DeliveredPayloads(), "other;");
}

TEST_F(MessageQueueTest, TypeFilterSelectsAmongListedTypesOnly)
{
    Post(100, "skipped", 10);
    Post(200, "chosen", 0);
    // Zero ends the list. "skipped" has the higher priority but its type is not listed, so the
    // second dispatch returns false although that message is still queued.
    const uint32_t filter[] = {200, 300, 0};
    EXPECT_TRUE(UApplication::DispatchNextMessage(filter));
    EXPECT_FALSE(UApplication::DispatchNextMessage(filter));
    ASSERT_EQ(s_deliveries.size(), 1u);
    EXPECT_EQ(s_deliveries[0].payload, "chosen");
}

TEST_F(MessageQueueTest, ErrorInHandlerBecomesErrorMessageForDefaultHandler)
{
    struct Case
    {
        MessageProc handler;
        int16_t errorClass;
        int16_t id;
    };
    // A refused allocation is the memory error, like any error the framework raises.
    const Case cases[] = {{RaiseError, 8, 104}, {RaiseBadAlloc, 3, 101}};
    for (const Case& test : cases) {
        s_deliveries.clear();
        Post(100, "x", 0, test.handler);
        DeliveredPayloads();
        // First the handler's own entry, then the error message that reached the default handler.
        ASSERT_EQ(s_deliveries.size(), 2u);
        EXPECT_EQ(s_deliveries[1].type, msg_Error);
        SError error;
        // Checked before the copy, which reads a whole SError from the payload.
        ASSERT_EQ(s_deliveries[1].payload.size(), sizeof error);
        std::memcpy(&error, s_deliveries[1].payload.data(), sizeof error);
        EXPECT_EQ(error.errorClass, test.errorClass);
        EXPECT_EQ(error.id, test.id);
    }
}

TEST_F(MessageQueueTest, ErrorWhileHandlingErrorIsDropped)
{
    UApplication::SetDefaultHandler(RaiseError, nullptr);
    // With no procedure given, the message goes to the default handler, which throws in turn. Were
    // that error queued as well, each dispatch would create the next one and the loop below would
    // not end.
    Post(msg_Error, "", 10, nullptr);
    while (UApplication::DispatchNextMessage()) {
    }
    EXPECT_EQ(s_deliveries.size(), 1u);
    EXPECT_FALSE(UApplication::HasQueuedMessages());
}

TEST_F(MessageQueueTest, SendMessageCallsAtOnceAndQueuesItsError)
{
    UApplication::SendMessage(100, "now", 3, 0, RaiseError, nullptr, nullptr);
    // The handler has run without any dispatch, and its error did not reach the caller; it waits
    // in the queue until the next line that dispatches.
    ASSERT_EQ(s_deliveries.size(), 1u);
    EXPECT_TRUE(UApplication::HasQueuedMessages());
    DeliveredPayloads();
    EXPECT_EQ(s_deliveries.back().type, msg_Error);
}

TEST_F(MessageQueueTest, MessageWithoutAnyHandlerIsDroppedQuietly)
{
    UApplication::SetDefaultHandler(nullptr, nullptr);
    Post(100, "nobody", 0, nullptr);
    // True means that a message was taken off the queue, not that anyone handled it.
    EXPECT_TRUE(UApplication::DispatchNextMessage());
    EXPECT_TRUE(s_deliveries.empty());
}

} // namespace
