#include "tests/app/ApplicationDesktop.h"

#include "app/chat/CMyChatWindow.h"

namespace {

class ChatWindowTest : public ApplicationDesktop
{
protected:
    ChatWindowTest()
    {
        UWindow::SetVisibility(chat.NativeWindow(), windowVisibility_ShowOnTop);
        RunUntilIdle();
    }
    CMyChatWindow& chat = windows->Chat();
};

TEST_F(ChatWindowTest, ConversationDropsWhatTheCapDroppedAndAddsAtTheEnd)
{
    chat.AppendLine("\rone", 4, 0);
    chat.AppendLine("\rtwo", 4, 0);
    chat.AppendLine("\rsix", 4, 4);
    EXPECT_EQ(chat.ConversationText(), "\rtwo\rsix");
    chat.ClearConversation();
    EXPECT_EQ(chat.ConversationText(), "");
}

// Return reports the entry's hit instead of breaking the line; the conversation takes no typing.
TEST_F(ChatWindowTest, ReturnInTheEntryFieldReportsItsHit)
{
    Key("h");
    Key("i");
    Key("Return");
    // Each edit reports a change (type 3); Return reports type 1.
    ASSERT_FALSE(application.hits.empty());
    EXPECT_EQ(application.hits.back().identifier, CMyChatWindow::entryIdentifier);
    EXPECT_EQ(application.hits.back().type, 1u);
    EXPECT_EQ(chat.EntryText(), "hi");
    EXPECT_EQ(chat.ConversationText(), "");
    chat.ClearEntry();
    EXPECT_EQ(chat.EntryText(), "");
}

TEST_F(ChatWindowTest, BackgroundColourFillsBothFields)
{
    chat.SetBackgroundColour({0xFFFF, 0, 0});
    EXPECT_EQ(ShownPixel(chat, 150, 20), 0xFF0000u);  // the conversation, below its text
    EXPECT_EQ(ShownPixel(chat, 150, 125), 0xFF0000u); // the entry field
}

} // namespace
