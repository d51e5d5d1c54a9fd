#include "tests/views/FocusedRoot.h"

#include "framework/views/CScrollerView.h"
#include "framework/views/CTextView.h"
#include "framework/views/ViewRects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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

    // Numbered lines, far more than the view area shows.
    void FillWithLines(int count)
    {
        std::string text;
        for (int n = 0; n < count; ++n)
            text += "line " + std::to_string(n) + "\r";
        field->SetText(text.data(), uint32_t(text.size()));
    }
    // The offset under a point of the root, wherever the field is scrolled to.
    uint32_t OffsetUnder(Point point) const
    {
        const Rect& content = scroller->ContentRect();
        return UTextEdit::PointToOffset(field->Edit(),
                                        {point.h - content.left, point.v - content.top});
    }
    void MoveTo(Point point) { root->MouseMove(MouseAt(point.h, point.v, 0)); }
    uint32_t SelectionStart() const { return field->Edit()->selectionStart; }
    uint32_t SelectionEnd() const { return field->Edit()->selectionEnd; }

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

// A press in the text, then the pointer taken past the scroller's top or bottom edge: the
// field scrolls by the arrow repeat's step on each timer tick, and the selection runs from the
// press to the text under the pointer.
TEST_F(TextViewTest, DraggingPastAnEdgeScrollsByTimerTicksAndSelectsUpToThePointer)
{
    struct Case
    {
        const char* edge;
        bool fromTheEnd;
    };
    for (const Case& test : {Case{"below", false}, Case{"above", true}}) {
        SCOPED_TRACE(test.edge);
        Make(10);
        FillWithLines(200);
        if (test.fromTheEnd)
            scroller->ScrollTo(0, -1);
        const int32_t start = scroller->VerticalValue();
        const Rect area = scroller->ViewArea();
        const Point pressed{area.left + 20, area.top + RectHeight(area) / 2};
        const uint32_t anchor = OffsetUnder(pressed);
        Press(pressed.h, pressed.v);
        const Point away{area.left + 30, test.fromTheEnd ? scroller->Bounds().top - 15
                                                         : scroller->Bounds().bottom + 15};
        MoveTo(away);
        EXPECT_EQ(scroller->VerticalValue(), start) << "moving alone does not scroll";
        EXPECT_EQ(std::min(SelectionStart(), SelectionEnd()), std::min(anchor, OffsetUnder(away)));
        EXPECT_EQ(std::max(SelectionStart(), SelectionEnd()), std::max(anchor, OffsetUnder(away)));

        RunFor(180);
        const int32_t travelled = std::abs(scroller->VerticalValue() - start);
        EXPECT_GE(travelled, 2 * CScrollerView::arrowRepeatStep) << "about 7 ticks of 25 ms";
        EXPECT_EQ(travelled % CScrollerView::arrowRepeatStep, 0);
        EXPECT_EQ(scroller->VerticalValue() > start, !test.fromTheEnd);
        const uint32_t under = OffsetUnder(away);
        EXPECT_EQ(test.fromTheEnd ? SelectionEnd() : SelectionStart(), anchor);
        EXPECT_EQ(test.fromTheEnd ? SelectionStart() : SelectionEnd(), under);

        Release(away.h, away.v);
        const int32_t released = scroller->VerticalValue();
        RunFor(80);
        EXPECT_EQ(scroller->VerticalValue(), released) << "the release stops the scrolling";
        EXPECT_EQ(test.fromTheEnd ? SelectionStart() : SelectionEnd(), under);
        delete scroller;
    }
}

TEST_F(TextViewTest, ScrollingStopsWhenThePointerComesBackAndTheSelectionFollowsIt)
{
    Make(10);
    FillWithLines(200);
    const Rect area = scroller->ViewArea();
    const uint32_t anchor = OffsetUnder({area.left + 2, area.top + 2});
    Press(area.left + 2, area.top + 2);
    MoveTo({area.left + 30, scroller->Bounds().bottom + 15});
    RunFor(80);
    ASSERT_GT(scroller->VerticalValue(), 0);
    const Point back{area.left + 10, area.top + 5};
    MoveTo(back);
    const int32_t returned = scroller->VerticalValue();
    RunFor(80);
    EXPECT_EQ(scroller->VerticalValue(), returned);
    EXPECT_EQ(SelectionStart(), anchor);
    EXPECT_EQ(SelectionEnd(), OffsetUnder(back));
    Release(back.h, back.v);
}

TEST_F(TextViewTest, ScrollingStopsAtTheEndOfTheText)
{
    Make(10);
    FillWithLines(20);
    const Rect area = scroller->ViewArea();
    Press(area.left + 2, area.top + 2);
    MoveTo({area.left + 30, scroller->Bounds().bottom + 15});
    RunFor(500);
    EXPECT_EQ(scroller->VerticalValue(), scroller->VerticalMaximum());
    EXPECT_EQ(SelectionEnd(), UTextEdit::GetTextLength(field->Edit()));
    Release(area.left + 30, scroller->Bounds().bottom + 15);
}

} // namespace
