/*
 * Checks the text editing routines on records whose lines hold exactly ten fixed-width characters,
 * so line breaks, caret places and clicks can be worked out by counting. SetText loads a text and
 * lays it out; a test then edits, selects, types or clicks and compares the text, the selection
 * and the table of line ends. Entry 0 of that table is 0 and entry n is where line n ends, with
 * lines counted from 1. FreshLayout gives the reference for edits: a table patched after a change
 * must equal the one made from scratch.
 */
#include "framework/data/SError.h"
#include "framework/graphics/UGraphicsFont.h"
#include "framework/views/UTextEdit.h"
#include "framework/window/UApplication.h"
#include "tests/views/ViewProbe.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Edit records in a fixed-width font, exactly ten characters wide, with what they ask to have
// redrawn recorded.
class TextEditTest : public ::testing::Test
{
protected:
    // The graphics have to be set up before the record is made, because MakeRecord measures a
    // character with the screen's context.
    TextEditTest()
    {
        UApplication::CreateQueue();
        UGraphics::InitGraphics();
        record = MakeRecord();
    }
    ~TextEditTest() override
    {
        for (EditRecord* made : m_records)
            UTextEdit::DisposeEditRecord(made);
    }

    // The record starts wide and is narrowed to ten characters only once the font is set and its
    // width measured. The refresh function captures nothing and finds the test through the owner
    // field. Every record made here is kept until the test ends, including those made for
    // comparison.
    EditRecord* MakeRecord()
    {
        EditRecord* made = UTextEdit::NewEditRecord({0, 0, 1000, 1000}, 0);
        m_records.push_back(made);
        UTextEdit::SetEditFontByName(made, FontIdentifier(fontId_Fixed), 12, 0);
        GraphicsContext* context = UGraphics::GetScreenGraphics();
        // The width must be measured in the record's own font, or ten characters would not fill a
        // line exactly.
        UGraphics::SetTextStyle(context, made->font);
        charWidth = UGraphics::TextWidth(context, "x", 1);
        UTextEdit::SetEditRect(made, {0, 0, 10 * charWidth, 1000});
        made->owner = this;
        made->refresh = [](EditRecord* edited, const Rect& area) {
            static_cast<TextEditTest*>(edited->owner)->refreshed.push_back(area);
        };
        return made;
    }

    void SetText(const std::string& text)
    {
        UTextEdit::SetEditText(record, text.data(), uint32_t(text.size()));
        // Makes sure the line table exists before a test reads it directly; redraw requests from
        // the set-up are then thrown away.
        UTextEdit::EnsureLines(record);
        refreshed.clear();
    }

    std::string Text() const { return record->text; }

    // The line ends, as a fresh layout of the same text makes them.
    std::vector<int32_t> FreshLayout(const std::string& text)
    {
        EditRecord* fresh = MakeRecord();
        UTextEdit::SetEditText(fresh, text.data(), uint32_t(text.size()));
        UTextEdit::EnsureLines(fresh);
        return fresh->lineEnds;
    }

    std::vector<int32_t> Ends() const { return record->lineEnds; }

    // This member hides the free function that builds a key event, hence the :: inside. Typed text
    // passes key code 0 and only a character.
    void Key(uint16_t keyCode, uint16_t character = 0, uint16_t modifiers = 0)
    {
        UTextEdit::EditKey(record, ::Key(keyCode, character, modifiers));
    }
    void Type(const std::string& text)
    {
        for (char c : text)
            Key(0, uint8_t(c));
    }
    std::pair<uint32_t, uint32_t> Selection() const
    {
        return {record->selectionStart, record->selectionEnd};
    }
    Point PointOf(uint32_t offset)
    {
        Point point;
        UTextEdit::OffsetToPoint(record, offset, point);
        return point;
    }

    EditRecord* record;
    int32_t charWidth = 0;
    std::vector<Rect> refreshed;

private:
    std::vector<EditRecord*> m_records;
};

TEST_F(TextEditTest, LinesBreakAfterTheLastBlankThatFitsAndAfterCarriageReturns)
{
    struct Case
    {
        std::string text;
        std::vector<int32_t> ends;
    };
    // The blank stays with the line it ends, so "bbbbbbbbb " fills ten places and ends at 15. A
    // return at the end opens an empty last line, giving 5 twice, and a word longer than a line is
    // cut every ten characters. Empty text still has one line.
    const Case cases[] = {
        {"", {0, 0}},
        {"short", {0, 5}},
        {"aaaa bbbbbbbbb cccc", {0, 5, 15, 19}},
        {"one\rtwo", {0, 4, 7}},
        {"ends\r", {0, 5, 5}},
        {"\r\r", {0, 1, 2, 2}},
        {"abcdefghijklmnopqrstuvwxy", {0, 10, 20, 25}},
    };
    for (const Case& test : cases) {
        SetText(test.text);
        EXPECT_EQ(Ends(), test.ends) << test.text;
        EXPECT_EQ(UTextEdit::GetContentHeight(record),
                  int32_t(test.ends.size() - 1) * record->lineHeight);
    }
}

TEST_F(TextEditTest, ATypedBlankPullsAWordBackAndRewrappingStopsAtTheFirstUnchangedEnd)
{
    // "aaaa " / "bbbbbbbbb " / "cccc dddd " / "eeee ffff"
    SetText("aaaa bbbbbbbbb cccc dddd eeee ffff");
    UTextEdit::ChangedLines changed = UTextEdit::LowInsert(record, 8, " ", 1);
    EXPECT_EQ(Text(), "aaaa bbb bbbbbb cccc dddd eeee ffff");
    EXPECT_EQ(Ends(), (std::vector<int32_t>{0, 9, 16, 26, 35}));
    EXPECT_EQ(changed.first, 1);
    EXPECT_EQ(changed.last, 2) << "line 3 ends where it did, so it and the rest were kept";
}

TEST_F(TextEditTest, AnEditInsideOneLineRewrapsAndReportsOnlyThatLine)
{
    SetText("aaaa bbbb cccc dddd eeee ffff");
    UTextEdit::ChangedLines changed = UTextEdit::LowReplace(record, 11, 1, "x", 1);
    EXPECT_EQ(Text(), "aaaa bbbb cxcc dddd eeee ffff");
    EXPECT_EQ(changed.first, 2);
    EXPECT_EQ(changed.last, 2);
    changed = UTextEdit::LowReplace(record, 1, 1, "y", 1);
    EXPECT_EQ(changed.first, 1) << "the first line has no line before it to skip";
    EXPECT_EQ(changed.last, 1);
}

TEST_F(TextEditTest, AppendingReWrapsOnlyTheLastLineAndTheNewOnes)
{
    std::string text;
    for (int line = 0; line < 200; ++line)
        text += "abcd efgh ";
    SetText(text);
    // Each "abcd efgh " is ten characters with its blank, so it fills one line. A final blank,
    // unlike a final return, opens no new line.
    ASSERT_EQ(record->lineCount, 200);
    UTextEdit::ChangedLines changed =
        UTextEdit::LowInsert(record, uint32_t(text.size()), "ijkl mnop qrst", 14);
    EXPECT_EQ(record->lineCount, 202);
    EXPECT_EQ(changed.first, 200) << "the line the end belongs to, not the one before it";
    EXPECT_EQ(changed.last, 202);
    EXPECT_EQ(Ends(), FreshLayout(Text()));
}

TEST_F(TextEditTest, EveryEditLeavesTheTableAFreshLayoutWouldMake)
{
    struct Case
    {
        std::string text;
        uint32_t offset, oldCount;
        std::string inserted;
    };
    // Covers joining words, emptying the text, adding and removing a final return, several returns
    // at once, and an edit that swallows lines: taking 6 bytes from offset 1 of the ninth text's
    // predecessor, "a\rb\rc\rd\re", leaves "a\re".
    const Case cases[] = {
        {"aaaa bbbb cccc dddd", 4, 1, ""},
        {"aaaa bbbb cccc dddd", 0, 19, ""},
        {"aaaa bbbb cccc dddd", 19, 0, "\r"},
        {"aaaa bbbb\r", 9, 1, ""},
        {"aaaa bbbb\r", 10, 0, "x"},
        {"aaaa bbbb cccc dddd", 7, 0, "\r\r\r"},
        {"a\rb\rc\rd\re", 1, 6, ""},
        {"aaaa bbbb cccc dddd eeee", 3, 12, "zzzzzzzzzzzzzzzzzzzzzz"},
        {"abcdefghijklmnopqrstuvwxyz", 12, 1, " "},
        {"", 0, 0, "hello world, hello"},
        {"x", 0, 1, ""},
    };
    for (const Case& test : cases) {
        SetText(test.text);
        UTextEdit::ReplaceText(record, test.offset, test.oldCount, test.inserted.data(),
                               uint32_t(test.inserted.size()), true);
        std::string expected = test.text;
        expected.replace(test.offset, test.oldCount, test.inserted);
        ASSERT_EQ(Text(), expected);
        EXPECT_EQ(Ends(), FreshLayout(expected)) << test.text << " -> " << expected;
        // The table holds one entry more than there are lines, because of the leading 0.
        EXPECT_EQ(record->lineCount + 1, int32_t(record->lineEnds.size()));
    }
}

TEST_F(TextEditTest, RandomEditsKeepTheTableEqualToAFreshLayout)
{
    // A fixed seed makes a failing step come up again on the next run. The alphabet has two blanks
    // and a return among its eleven characters, so breaks are frequent.
    std::mt19937 random(12);
    const std::string alphabet = "ab  cdefgh\r";
    SetText("the quick brown fox jumps over the lazy dog\rand runs away again");
    for (int step = 0; step < 400; ++step) {
        const uint32_t size = uint32_t(Text().size());
        uint32_t offset = size ? random() % (size + 1) : 0;
        // The count never reaches past the end and is at most 14; an offset at the very end gets a
        // count of 0, a pure insertion.
        uint32_t count = offset < size ? random() % std::min<uint32_t>(size - offset + 1, 15) : 0;
        std::string inserted;
        for (uint32_t n = random() % 12; n > 0; --n)
            inserted += alphabet[random() % alphabet.size()];
        UTextEdit::ReplaceText(record, offset, count, inserted.data(), uint32_t(inserted.size()),
                               false);
        // Stops at the first difference, since every later step would build on a table that is
        // already wrong.
        ASSERT_EQ(Ends(), FreshLayout(Text())) << "step " << step;
    }
}

TEST_F(TextEditTest, DeletingTheWholeTextLeavesOneEmptyLineAndTheCaretAtZero)
{
    SetText("aaaa bbbb cccc\rdddd");
    // An end of uint32_t(-1) is cut to the text's length and so selects everything.
    UTextEdit::SetSelection(record, 0, uint32_t(-1));
    Key(KeyCode::Backspace);
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(Ends(), (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(Selection(), std::make_pair(0u, 0u));
    EXPECT_EQ(UTextEdit::GetContentHeight(record), record->lineHeight);
}

TEST_F(TextEditTest, ATextEndingInACarriageReturnHasAnEmptyLastLineForTheCaret)
{
    SetText("abc\r");
    UTextEdit::SetSelection(record, 4, 4);
    Rect caret;
    ASSERT_TRUE(UTextEdit::GetCaretRect(record, caret));
    // Offset 4 lies after the return, so the caret, one pixel wide, stands at the left of the
    // second line.
    EXPECT_EQ(caret, (Rect{0, record->lineHeight, 1, 2 * record->lineHeight}));
    EXPECT_EQ(UTextEdit::LineOfOffset(record, 4), 2);
}

TEST_F(TextEditTest, UpAndDownKeepTheColumnAndStopAtTheStartAndTheEnd)
{
    SetText("abcdefghi\rabcdefghi\rabcdefghi");
    struct Case
    {
        uint32_t from;
        uint16_t key;
        uint16_t modifiers;
        uint32_t to;
    };
    // The lines start at 0, 10 and 20. Offset 14 is column 4 of the middle line, so up gives 4 and
    // down gives 24. From the first line up goes to 0, from the last down goes to 29, and with
    // Control either jump is made at once.
    const Case cases[] = {
        {14, KeyCode::Up, 0, 4},
        {4, KeyCode::Up, 0, 0},
        {0, KeyCode::Up, 0, 0},
        {14, KeyCode::Down, 0, 24},
        {24, KeyCode::Down, 0, 29},
        {29, KeyCode::Down, 0, 29},
        {14, KeyCode::Up, modifier_Control, 0},
        {14, KeyCode::Down, modifier_Control, 29},
    };
    for (const Case& test : cases) {
        UTextEdit::SetSelection(record, test.from, test.from);
        Key(test.key, 0, test.modifiers);
        EXPECT_EQ(Selection(), std::make_pair(test.to, test.to)) << test.from << " " << test.key;
    }
}

TEST_F(TextEditTest, ShiftRightExtendsOneByteAtATimeAndRightWithoutShiftCollapses)
{
    SetText("abcdef");
    UTextEdit::SetSelection(record, 2, 2);
    struct Step
    {
        uint16_t key;
        uint16_t modifiers;
        uint32_t start, end;
    };
    // The steps run on from each other. Shift moves one end and keeps the other, so after 2 to 4 a
    // shifted Left gives 2 to 3. A plain Right from 2 to 3 lands on 4, one past the selection's
    // end, while a plain Left from 2 to 4 lands on its start.
    const Step steps[] = {
        {KeyCode::Right, modifier_Shift, 2, 3},
        {KeyCode::Right, modifier_Shift, 2, 4},
        {KeyCode::Left, modifier_Shift, 2, 3},
        {KeyCode::Right, 0, 4, 4},
        {KeyCode::Left, modifier_Shift, 3, 4},
        {KeyCode::Left, modifier_Shift, 2, 4},
        {KeyCode::Left, 0, 2, 2},
        {KeyCode::End, modifier_Shift, 2, 6},
        {KeyCode::Right, modifier_Shift, 2, 6},
        {KeyCode::Home, 0, 0, 0},
        {KeyCode::Left, 0, 0, 0},
    };
    for (const Step& step : steps) {
        Key(step.key, 0, step.modifiers);
        EXPECT_EQ(Selection(), std::make_pair(step.start, step.end))
            << step.key << " " << step.modifiers;
    }
}

TEST_F(TextEditTest, ControlLeftAndRightGoToTheEndsOfTheDisplayLine)
{
    SetText("aaaa bbbb cccc dddd");
    UTextEdit::SetSelection(record, 12, 12);
    Key(KeyCode::Left, 0, modifier_Control);
    EXPECT_EQ(Selection(), std::make_pair(10u, 10u));
    UTextEdit::SetSelection(record, 2, 2);
    // Offset 10 would already belong to the second line, so the end of the first is 9, in front of
    // its blank.
    Key(KeyCode::Right, 0, modifier_Control);
    EXPECT_EQ(Selection(), std::make_pair(9u, 9u)) << "before the blank the line wrapped at";
}

TEST_F(TextEditTest, TypingReplacesTheSelectionAndControlAndTabCharactersAreIgnored)
{
    SetText("hello world");
    UTextEdit::SetSelection(record, 0, 5);
    // Only the first letter meets a selection and replaces it; the other two are inserted at the
    // caret.
    Type("bye");
    EXPECT_EQ(Text(), "bye world");
    EXPECT_EQ(Selection(), std::make_pair(3u, 3u));
    Key(KeyCode::Tab, '\t');
    Key(0, 7);
    Key(KeyCode::LetterA + ('q' - 'a'), 'q', modifier_Control);
    EXPECT_EQ(Text(), "bye world");
    // The return makes "bye\r world" with the caret at 4. Delete then takes the blank after the
    // caret and Backspace the return before it, which leaves "byeworld" and the caret at 3.
    Key(KeyCode::Return, '\r');
    Key(KeyCode::Delete);
    Key(KeyCode::Backspace);
    EXPECT_EQ(Text(), "byeworld");
    EXPECT_EQ(Selection(), std::make_pair(3u, 3u));
}

TEST_F(TextEditTest, ANotEditableRecordNavigatesButNeverChanges)
{
    SetText("read only");
    UTextEdit::SetEditable(record, false);
    EXPECT_TRUE(UTextEdit::IsSelectable(record));
    Type("x");
    Key(KeyCode::Backspace);
    Key(KeyCode::Return, '\r');
    EXPECT_EQ(Text(), "read only");
    Key(KeyCode::Right, 0, modifier_Shift);
    EXPECT_EQ(Selection(), std::make_pair(0u, 1u));
    // Selecting everything changes no text, so it still works in a record that cannot be edited.
    Key(KeyCode::LetterA, 'a', modifier_Control);
    EXPECT_EQ(Selection(), std::make_pair(0u, 9u));
    UTextEdit::SetSelectable(record, false);
    // If Home still worked, the selection would collapse to 0.
    Key(KeyCode::Home);
    EXPECT_EQ(Selection(), std::make_pair(0u, 9u)) << "no navigation without selecting";
}

TEST_F(TextEditTest, OffsetsAndPointsConvertBothWays)
{
    SetText("aaaa bbbb cccc");
    struct Case
    {
        uint32_t offset;
        Point point;
    };
    const int32_t w = charWidth, h = record->lineHeight;
    const Case cases[] = {
        {0, {0, 0}},
        {3, {3 * w, 0}},
        {10, {0, h}},
        {14, {4 * w, h}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(PointOf(test.offset), test.point) << test.offset;
        EXPECT_EQ(UTextEdit::PointToOffset(record, test.point), test.offset);
    }
    // The answer is 9 and not 10, because 10 would put the caret on the next line, away from the
    // click.
    EXPECT_EQ(UTextEdit::PointToOffset(record, {500, 2}), 9u) << "beyond a wrapped line";
    EXPECT_EQ(UTextEdit::PointToOffset(record, {500, 500}), 14u) << "below the text";
    EXPECT_EQ(UTextEdit::PointToOffset(record, {-5, -5}), 0u);
}

TEST_F(TextEditTest, MouseClicksPlaceTheCaretDoubleClicksSelectWordsAndShiftClicksExtend)
{
    SetText("one two three");
    const int32_t w = charWidth;
    auto press = [&](int32_t column, uint32_t time, uint16_t modifiers = 0) {
        // One pixel into the column, so that the point falls clearly on that character. The time
        // is set by hand, which lets the test decide what counts as a repeated click without
        // waiting.
        MouseEvent event = MouseAt(column * w + 1, 2, button_Left, modifiers);
        event.time = time;
        UTextEdit::EditMouseDown(record, event);
        UTextEdit::EditMouseUp(record, event);
    };
    press(5, 1000);
    EXPECT_EQ(Selection(), std::make_pair(5u, 5u));
    press(5, 1200);
    EXPECT_EQ(Selection(), std::make_pair(4u, 7u)) << "the word around the click";
    press(5, 1300);
    // The first display line is "one two " with its blank, 0 to 8, since "three" does not fit in
    // the ten places.
    EXPECT_EQ(Selection(), std::make_pair(0u, 8u)) << "the third click takes the display line";
    press(5, 5000);
    EXPECT_EQ(Selection(), std::make_pair(5u, 5u)) << "too late to count as a repeat";
    press(1, 9000, modifier_Shift);
    // The caret left at 5 is the anchor, and a shifted click before it extends backwards to 1.
    EXPECT_EQ(Selection(), std::make_pair(1u, 5u));

    MouseEvent down = MouseAt(1, 2);
    down.time = 20000;
    UTextEdit::EditMouseDown(record, down);
    UTextEdit::EditMouseMove(record, MouseAt(3 * w + 1, 2, 0));
    EXPECT_EQ(Selection(), std::make_pair(0u, 3u)) << "dragging selects from the anchor";
    UTextEdit::EditMouseUp(record, MouseAt(3 * w + 1, 2));
    UTextEdit::EditMouseMove(record, MouseAt(8 * w + 1, 2, 0));
    EXPECT_EQ(Selection(), std::make_pair(0u, 3u)) << "moves after the release select nothing";
}

TEST_F(TextEditTest, ChangingTheSelectionAsksForTheOldAndNewCaretToBeRedrawn)
{
    SetText("abc def");
    UTextEdit::SetSelection(record, 1, 1);
    Rect changed;
    EXPECT_TRUE(UTextEdit::SetSelection(record, 5, 5, &changed));
    // One rectangle covers both carets: from the old one at column 1 to the right edge of the new
    // one, a pixel past column 5.
    EXPECT_EQ(changed, (Rect{charWidth, 0, 5 * charWidth + 1, record->lineHeight}));
    // Setting the same selection again reports that nothing changed.
    EXPECT_FALSE(UTextEdit::SetSelection(record, 5, 5, &changed));
    EXPECT_TRUE(UTextEdit::SetSelection(record, 7, 2));
    EXPECT_EQ(Selection(), std::make_pair(2u, 7u)) << "reversed bounds are swapped";
    EXPECT_TRUE(UTextEdit::SetSelection(record, 0, uint32_t(-1)));
    EXPECT_EQ(Selection(), std::make_pair(0u, 7u));
}

TEST_F(TextEditTest, MovingTextPutsTheRangeAtItsDestination)
{
    struct Case
    {
        uint32_t offset, length, destination;
        std::string expected;
        uint32_t at;
    };
    // The destination is an offset in the text before the move. Taking "ab" from 0 to 4 therefore
    // puts it at 4 - 2 = 2, and that is the value returned. A destination inside the range, or an
    // empty range, changes nothing and returns the old offset.
    const Case cases[] = {
        {0, 2, 4, "cdabef", 2}, {4, 2, 0, "efabcd", 0}, {1, 2, 6, "adefbc", 4},
        {1, 3, 2, "abcdef", 1}, {2, 0, 5, "abcdef", 2},
    };
    for (const Case& test : cases) {
        SetText("abcdef");
        EXPECT_EQ(UTextEdit::MoveText(record, test.offset, test.length, test.destination, true),
                  test.at);
        EXPECT_EQ(Text(), test.expected);
        EXPECT_EQ(Ends(), FreshLayout(test.expected));
    }
}

TEST_F(TextEditTest, ANewCaretStaysShownForAWholeIntervalBeforeItBlinks)
{
    SetText("abc");
    UTextEdit::SetActive(record, true);
    UTextEdit::SetSelection(record, 2, 2);
    ASSERT_TRUE(record->caretShown);
    UTextEdit::BlinkCaret(record);
    EXPECT_TRUE(record->caretShown) << "a tick right after the caret moved";
    // Setting the deadline to the present makes the caret due to blink at once, without waiting
    // for a real interval.
    record->caretBlinkDeadline = UApplication::GetTickCount();
    refreshed.clear();
    UTextEdit::BlinkCaret(record);
    EXPECT_FALSE(record->caretShown);
    ASSERT_EQ(refreshed.size(), 1u);
    EXPECT_EQ(refreshed[0], (Rect{2 * charWidth, 0, 2 * charWidth + 1, record->lineHeight}));
    UTextEdit::SetSelection(record, 0, 3);
    record->caretBlinkDeadline = UApplication::GetTickCount();
    UTextEdit::BlinkCaret(record);
    EXPECT_FALSE(record->caretShown) << "no caret to blink in a selection";
}

TEST_F(TextEditTest, TheLowRoutinesRefuseATableSmallerThanItsLineCount)
{
    SetText("abc def ghi jkl");
    // Claims 40 lines while the table holds entries for two. Each routine has to notice this
    // before it uses the count to index the table.
    record->lineCount = 40;
    EXPECT_THROW(UTextEdit::LowInsert(record, 0, "x", 1), SError);
    EXPECT_THROW(UTextEdit::LowDelete(record, 0, 1), SError);
    EXPECT_THROW(UTextEdit::LowReplace(record, 0, 1, "x", 1), SError);
    // Puts back the true count, "abc def " and "ghi jkl", so the next error can only come from the
    // range: one byte from offset 15 of a text 15 long.
    record->lineCount = 2;
    EXPECT_THROW(UTextEdit::CopyTextRange(record, 15, 1, nullptr, 0), SError);
    EXPECT_THROW(UTextEdit::LineOfOffset(nullptr, 0), SError);
}

} // namespace
