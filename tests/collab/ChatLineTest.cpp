/*
 * Checks how a chat line is laid out from a name and a text, and how a conversation drops its
 * oldest lines to stay within its capacity.
 */
#include "collab/Chat.h"
#include "collab/ChatConversation.h"

#include <gtest/gtest.h>

namespace {

struct LineCase
{
    // Starts with a length byte, so the empty name is a single zero.
    const char* countedName;
    std::string text;
    std::string line;
};

// A full line is a carriage return, ten places for the name, three for the colon and spaces, and
// 255 of text: 269.
TEST(ChatLine, NameIsPaddedOrCutToTenAndTextTo255)
{
    const LineCase cases[] = {
        {"\x02"
         "Al",
         "hi", "\r        Al:  hi"},
        {"\x0C"
         "Christophers",
         "yo", "\rChristophe:  yo"},
        {"\x00", "", "\r          :  "},
        {"\x02"
         "Al",
         std::string(300, 'x'), "\r        Al:  " + std::string(255, 'x')},
    };
    for (const auto& c : cases) {
        std::string line = FormatChatLine(reinterpret_cast<const unsigned char*>(c.countedName),
                                          c.text.data(), uint32_t(c.text.size()));
        EXPECT_EQ(line, c.line) << c.countedName + 1;
        EXPECT_LE(line.size(), maximumChatLineLength);
    }
}

TEST(ChatConversation, OldestLinesGoWholeOnceTheCapacityIsPassed)
{
    ChatConversation conversation(20);
    EXPECT_EQ(conversation.Append("\rone 1", 6), 0u);
    EXPECT_EQ(conversation.Append("\rtwo 22", 7), 0u);
    // 6 + 7 + 8 is 21, one over 20, so the whole first line goes and 6 is returned.
    EXPECT_EQ(conversation.Append("\rsix 666", 8), 6u);
    EXPECT_EQ(conversation.Text(), "\rtwo 22\rsix 666");
    // A line that fills the whole capacity leaves only itself.
    EXPECT_EQ(conversation.Append("\r234567890123456789", 19), 15u);
    EXPECT_EQ(conversation.Text(), "\r234567890123456789");
}

TEST(ChatConversation, KeepsAtMostOneMebibyteOfTheNewestLines)
{
    ChatConversation conversation;
    std::string line = "\r    Flood:  " + std::string(256, 'f');
    // 5000 lines of 269 characters are 1,345,000, well past 1,048,576.
    for (int i = 0; i < 5000; ++i)
        conversation.Append(line.data(), uint32_t(line.size()));
    EXPECT_LE(conversation.Text().size(), 1024u * 1024u);
    EXPECT_GT(conversation.Text().size(), 1024u * 1024u - line.size());
    EXPECT_EQ(conversation.Text().front(), '\r');
}

} // namespace
