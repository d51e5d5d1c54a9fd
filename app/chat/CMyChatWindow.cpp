/*
 * Builds a window of two scrolling text views, a read-only one above an editable one, and gives
 * its owner calls to fill, read, empty and style them. Incoming text enters through AppendLine;
 * typed text is fetched with EntryText and then removed with ClearEntry, since reading leaves it
 * in place. The window keeps no copy of text or settings: the getters ask the views themselves.
 */
#include "app/chat/CMyChatWindow.h"

#include "framework/data/CountedString.h"
#include "framework/graphics/UFontIdentifier.h"
#include "framework/views/CBoxView.h"
#include "framework/views/CContainerView.h"
#include "framework/views/CScrollerView.h"
#include "framework/views/CTextView.h"
#include "framework/views/UTextEdit.h"
#include "framework/views/ViewRects.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int32_t chatFontSize = 10;
constexpr uint16_t scrollerOptions_Conversation = 10;
constexpr uint16_t scrollerOptions_Entry = 8;
// Resizable, and a bit of the window's own that nothing reads.
constexpr uint16_t chatWindowFlags = windowFlag_Resizable | 0x1;
constexpr uint8_t stretches = sizing_RightFollowsRight | sizing_BottomFollowsBottom;

CScrollerView* AddTextView(CContainerView* root, const Rect& bounds, uint16_t options,
                           uint8_t sizing, CTextView*& text)
{
    CScrollerView* scroller = NewScrollingTextView(root, bounds, options, text);
    scroller->sizingFlags = sizing;
    text->SetTextFont(FontIdentifier(fontId_Fixed), chatFontSize, 0);
    scroller->SetVisible(true);
    return scroller;
}

std::string TextOf(CTextView* view, uint32_t maximum)
{
    // Sized to the shorter of the text and the maximum. The string is then built from the count
    // that GetEditText returns, so unfilled bytes of the buffer stay out of it.
    uint32_t length = std::min(UTextEdit::GetTextLength(view->Edit()), maximum);
    std::vector<char> text(length);
    length = UTextEdit::GetEditText(view->Edit(), text.data(), length);
    return std::string(text.data(), length);
}

} // namespace

CMyChatWindow::CMyChatWindow(const Rect& bounds)
    : CWindow(bounds, windowKind_Document, chatWindowFlags)
{
    const int32_t w = RectWidth(bounds), h = RectHeight(bounds);
    UWindow::SetSizeLimits(NativeWindow(), 200, 130, 30000, 30000);
    uint8_t title[CountedString::bufferSize];
    CountedString::FromText(title, "Chat");
    UWindow::SetTitle(NativeWindow(), title);

    m_root = new CContainerView(this, {0, 0, w, h});
    m_root->SetVisible(true);
    auto* box = new CBoxView(m_root, {0, 0, w, h});
    box->SetStyle(boxStyle_RaisedPanel);
    box->sizingFlags = stretches;
    box->SetVisible(true);
    // The conversation ends at h - 53 and the entry starts at h - 48, a gap of 5. At the least
    // height, 130, they take 5 to 77 and 82 to 125.
    m_conversationScroller = AddTextView(m_root, {5, 5, w - 5, h - 53},
                                         scrollerOptions_Conversation, stretches, m_conversation);
    m_conversation->SetEditable(false);
    m_entryScroller = AddTextView(
        m_root, {5, h - 48, w - 5, h - 5}, scrollerOptions_Entry,
        sizing_RightFollowsRight | sizing_TopFollowsBottom | sizing_BottomFollowsBottom, m_entry);
    m_entry->identifier = entryIdentifier;
    m_entry->SetReturnReports(true);
    m_root->SetFocusView(m_entryScroller);
}

void CMyChatWindow::AppendLine(const char* line, uint32_t length, uint32_t droppedFromFront)
{
    EditRecord* edit = m_conversation->Edit();
    // The front is cut before the length is read for the insertion: with 1000 bytes held and 100
    // dropped, the line goes in at 900. The other order would need the offset corrected.
    if (droppedFromFront)
        UTextEdit::DeleteText(edit, 0, droppedFromFront, false);
    m_conversation->InsertTextAt(UTextEdit::GetTextLength(edit), line, length, false);
    // When the entry lacks the focus no scrolling is asked for, so someone reading back keeps
    // their place.
    if (m_entry->State() == viewState_Focused)
        m_conversationScroller->ScrollTo(0, -1);
}

void CMyChatWindow::ClearConversation()
{
    m_conversation->SetText("", 0);
}

std::string CMyChatWindow::EntryText() const
{
    return TextOf(m_entry, 255);
}

void CMyChatWindow::ClearEntry()
{
    m_entry->SetText("", 0);
}

void CMyChatWindow::SetFontSize(int32_t size)
{
    // Sizes out of range are moved to the nearest limit: 0 becomes 1 and 72 becomes 50.
    for (CTextView* view : {m_conversation, m_entry})
        view->SetTextFontSize(std::clamp(size, 1, 50));
}

void CMyChatWindow::SetTextColour(const Colour& colour)
{
    for (CTextView* view : {m_conversation, m_entry}) {
        // The colour is written directly into the edit's font record, past the view, so the redraw
        // must be requested here.
        view->Edit()->font->colour = colour;
        view->Refresh(view->Bounds());
    }
}

void CMyChatWindow::SetBackgroundColour(const Colour& colour)
{
    // The background belongs to the scrollers, not to the text views inside them.
    for (CScrollerView* scroller : {m_conversationScroller, m_entryScroller}) {
        scroller->SetBackground(colour);
        scroller->Refresh(scroller->Bounds());
    }
}

int32_t CMyChatWindow::FontSize() const
{
    // The conversation can answer for both views because the constructor and SetFontSize give both
    // the same size.
    return UGraphics::GetFontRecordSize(m_conversation->Edit()->font);
}

Colour CMyChatWindow::TextColour() const
{
    return UGraphics::GetFontRecordColour(m_conversation->Edit()->font);
}

Colour CMyChatWindow::BackgroundColour() const
{
    return m_conversationScroller->Background();
}

std::string CMyChatWindow::ConversationText() const
{
    return TextOf(m_conversation, UTextEdit::GetTextLength(m_conversation->Edit()));
}
