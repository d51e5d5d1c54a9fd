#pragma once

#include "framework/views/CWindow.h"

#include <cstdint>
#include <string>

class CContainerView;
class CScrollerView;
class CTextView;

// "Chat": the conversation above, which the user reads but cannot edit, and the entry field
// below, where Return sends the line instead of breaking it. Both use the fixed-width font.
class CMyChatWindow : public CWindow
{
public:
    static constexpr uint32_t entryIdentifier = 295;

    // bounds is the content rectangle; the window is resizable, at least 200 x 130.
    explicit CMyChatWindow(const Rect& bounds);

    // Drops that many bytes of the oldest lines, then adds the line at the end; the end stays
    // in view while the user is typing.
    void AppendLine(const char* line, uint32_t length, uint32_t droppedFromFront);
    void ClearConversation();
    // At most 255 characters.
    std::string EntryText() const;
    void ClearEntry();

    std::string ConversationText() const;

    // The chat settings: the text's size (1 to 50) and colour apply to both text views, the
    // background to both of their boxes.
    void SetFontSize(int32_t size);
    void SetTextColour(const Colour& colour);
    void SetBackgroundColour(const Colour& colour);
    int32_t FontSize() const;
    Colour TextColour() const;
    Colour BackgroundColour() const;

private:
    CContainerView* m_root = nullptr;
    CScrollerView* m_conversationScroller = nullptr;
    CTextView* m_conversation = nullptr;
    CScrollerView* m_entryScroller = nullptr;
    CTextView* m_entry = nullptr;
};
