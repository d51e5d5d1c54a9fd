/*
 * Exercises a scrolling text field by passing key and mouse events directly to a root container,
 * then reading the text, the selection and what the handler named top has recorded. Make has to
 * run first in each test, since the scroller and the field are null until then. Redraw areas and
 * hits pile up in top, so tests clear them just before the step they want to observe. The checks
 * cover layout and wrapping, reported hits, scrolling to the caret, the caret timer, redraw areas
 * and selecting with the mouse.
 */
#include "tests/views/FocusedRoot.h"

#include "framework/views/CScrollerView.h"
#include "framework/views/CTextView.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A scrolling text field, focused in a focused root, as the program's dialogs build them.
class TextViewTest : public FocusedRoot
{
protected:
    void Make(uint16_t options = 8, const Rect& bounds = {20, 20, 220, 120})
    {
        scroller = NewScrollingTextView(root.get(), bounds, options, field);
        scroller->SetVisible(true);
        root->SetFocusView(scroller);
        // Building and focusing the field asks for redraws too. Dropping them leaves a test with
        // the ones it causes itself.
        top.refreshed.clear();
    }

    // Sends a press and its release with the same data. A key code of 0 together with a character
    // stands for ordinary typing, while keys such as Backspace are given by code alone.
    void PressKey(uint16_t keyCode, uint16_t character = 0, uint16_t modifiers = 0)
    {
        root->KeyDown(Key(keyCode, character, modifiers));
        root->KeyUp(Key(keyCode, character, modifiers));
    }
    void Type(const std::string& text)
    {
        for (char c : text)
            PressKey(0, uint8_t(c));
    }
    std::string Text() const { return field->Edit()->text; }
    std::vector<uint32_t> HitTypes() const
    {
        std::vector<uint32_t> types;
        for (const HitRecord& hit : top.hits)
            types.push_back(hit.type);
        return types;
    }

    CScrollerView* scroller = nullptr;
    CTextView* field = nullptr;
};

TEST_F(TextViewTest, TheFactoryFillsTheViewAreaAndTheFieldGrowsWithItsText)
{
    Make();
    EXPECT_TRUE(scroller->IsFocusable());
    EXPECT_EQ(field->sizingFlags, 0x14);
    EXPECT_EQ(field->Bounds().right, scroller->ViewAreaWidth());
    const int32_t line = field->Edit()->lineHeight;
    field->SetText("one", 3);
    EXPECT_EQ(field->Bounds().bottom, line);
    // The two '\r' characters split the text into three lines, and the field grows to three line
    // heights without a call from the test.
    Type("\rtwo\rthree");
    EXPECT_EQ(field->Bounds().bottom, 3 * line);
}

TEST_F(TextViewTest, ANarrowerScrollerWrapsTheTextAgainAndTheFieldFollowsItsHeight)
{
    Make(10);
    const std::string text = "several words that wrap onto more lines when the field is narrow";
    field->SetText(text.data(), uint32_t(text.size()));
    const int32_t wide = field->Bounds().bottom;
    // The scroller shrinks from 200 to 70 pixels in width at the same height, so any growth of the
    // field comes from wrapping alone.
    scroller->SetBounds({20, 20, 90, 120});
    EXPECT_EQ(field->Bounds().right, scroller->ViewAreaWidth());
    EXPECT_GT(field->Bounds().bottom, wide);
    EXPECT_EQ(field->Bounds().bottom, UTextEdit::GetContentHeight(field->Edit()));
}

TEST_F(TextViewTest, ReturnReportsAHitInsteadOfBeingTypedOnlyWhenAsked)
{
    struct Case
    {
        bool reports;
        bool editable;
        uint16_t modifiers;
        std::vector<uint32_t> hits;
        std::string text;
    };
    // With reporting on, Return leaves "ab" alone and gives a hit that depends on Alt. With
    // reporting off it is typed and counts as a change, unless the field is read-only, where it
    // does nothing.
    const Case cases[] = {
        {true, true, 0, {hit_Activated}, "ab"},
        {true, true, modifier_Alt, {hit_ActivatedWithAlt}, "ab"},
        {false, true, 0, {hit_ValueChanged}, "ab\r"},
        {false, false, 0, {}, "ab"},
    };
    for (const Case& test : cases) {
        Make();
        field->SetText("ab", 2);
        // The caret goes behind "ab", so a typed Return is appended and gives "ab\r".
        UTextEdit::SetSelection(field->Edit(), 2, 2);
        field->SetReturnReports(test.reports);
        field->SetEditable(test.editable);
        top.hits.clear();
        PressKey(KeyCode::Return, '\r', test.modifiers);
        EXPECT_EQ(HitTypes(), test.hits) << test.reports << test.editable << test.modifiers;
        EXPECT_EQ(Text(), test.text);
        if (!test.hits.empty()) {
            EXPECT_EQ(top.hits[0].view, field);
            EXPECT_EQ(top.hits[0].part, 1u);
        }
        // The next case builds a new field in the same root, so this scroller has to be gone
        // first.
        delete scroller;
    }
}

TEST_F(TextViewTest, TheFirstKeyReportsAChangeOnceAndAgainAfterTheFlagIsCleared)
{
    Make();
    // Three keys give one hit, because the first sets the changed flag and the others find it
    // already set.
    Type("abc");
    EXPECT_EQ(HitTypes(), (std::vector<uint32_t>{hit_ValueChanged}));
    EXPECT_TRUE(field->IsChanged());
    field->SetChanged(false);
    // With the flag cleared, the first Backspace reports again and the second stays silent. That
    // makes two hits in all, and "abc" is down to "a".
    PressKey(KeyCode::Backspace);
    PressKey(KeyCode::Backspace);
    EXPECT_EQ(HitTypes(), (std::vector<uint32_t>{hit_ValueChanged, hit_ValueChanged}));
    EXPECT_EQ(Text(), "a");
}

TEST_F(TextViewTest, TypingPastTheBottomScrollsTheCaretIntoSight)
{
    Make(10);
    const int32_t line = field->Edit()->lineHeight;
    for (int n = 0; n < 20; ++n)
        Type("line\r");
    Rect caret;
    ASSERT_TRUE(UTextEdit::GetCaretRect(field->Edit(), caret));
    EXPECT_EQ(caret.top, 20 * line);
    EXPECT_GT(scroller->VerticalValue(), 0);
    EXPECT_LE(caret.bottom, scroller->VerticalValue() + scroller->ViewAreaHeight());
    EXPECT_GE(caret.top, scroller->VerticalValue());
}

TEST_F(TextViewTest, TheCaretTimerRunsOnlyWhileTheFieldIsFocusedEnabledAndEditable)
{
    Make();
    EXPECT_TRUE(field->HasCaretTimer());
    EXPECT_TRUE(field->Edit()->active);
    field->SetEditable(false);
    EXPECT_FALSE(field->HasCaretTimer());
    field->SetEditable(true);
    scroller->SetEnabled(false);
    EXPECT_FALSE(field->HasCaretTimer());
    EXPECT_FALSE(field->Edit()->active);
    scroller->SetEnabled(true);
    // An active root without the focus is enough to stop the timer, although the field is still
    // enabled, editable and the focus view of its root.
    root->SetState(viewState_Active);
    EXPECT_FALSE(field->HasCaretTimer());
    root->SetState(viewState_Focused);
    ASSERT_TRUE(field->HasCaretTimer());

    const bool shown = field->Edit()->caretShown;
    top.refreshed.clear();
    // The wait is one caret interval plus a margin of 100, so that the blink has happened when the
    // state is compared.
    RunFor(UMouse::GetCaretTime() + 100);
    EXPECT_NE(field->Edit()->caretShown, shown) << "one blink";
    ASSERT_FALSE(top.refreshed.empty());
    EXPECT_EQ(top.refreshed.back().right - top.refreshed.back().left, 1) << "only the caret";
}

TEST_F(TextViewTest, AppendingALineRedrawsOnlyTheBandOfTheNewLine)
{
    // The view is taller than in the other tests, so the few lines fit and appending does not
    // scroll the earlier ones.
    Make(10, {20, 20, 220, 320});
    field->SetEditable(false);
    field->SetText("first\rsecond\r", 13);
    top.refreshed.clear();
    // "first\r" and "second\r" take 6 + 7 = 13 characters, so offset 13 is the end of the text.
    // The insertion works although the field is not editable.
    field->InsertTextAt(13, "third\r", 6, false);
    ASSERT_FALSE(top.refreshed.empty());
    const int32_t line = field->Edit()->lineHeight;
    const Rect area = scroller->ViewArea();
    for (const Rect& rect : top.refreshed) {
        if (rect.left >= area.right)
            continue; // the scroll bar, whose range changed
        EXPECT_GE(rect.top, area.top + 2 * line) << "the first two lines stay as they are";
        // The new text stands on the third line and its '\r' opens an empty fourth one, so a
        // redraw may reach down to four line heights.
        EXPECT_LE(rect.bottom, area.top + 4 * line);
    }
}

TEST_F(TextViewTest, AClickAndADragThroughTheScrollerSelect)
{
    Make();
    field->SetText("hello world", 11);
    const Rect area = scroller->ViewArea();
    Press(area.left + 1, area.top + 2);
    EXPECT_EQ(field->Edit()->selectionEnd, 0u);
    // The move carries no button. It extends the selection because of the press before it, and its
    // end near the right edge lies past the text, at offset 11.
    root->MouseMove(MouseAt(area.right - 2, area.top + 2, 0));
    Release(area.right - 2, area.top + 2);
    EXPECT_EQ(field->Edit()->selectionStart, 0u);
    EXPECT_EQ(field->Edit()->selectionEnd, 11u);
}

} // namespace
