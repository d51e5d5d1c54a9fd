// A scrolling text field in a real window of the headless frame, driven by injected keys and
// clicks, with the in-process system clipboard behind copy, cut and paste.

#include "tests/window/HeadlessDesktop.h"

#include "framework/graphics/UGraphicsColour.h"
#include "framework/views/CContainerView.h"
#include "framework/views/CScrollerView.h"
#include "framework/views/CTextView.h"
#include "framework/views/CWindow.h"
#include "platform/clipboard/Clipboard.h"

#include <memory>
#include <string>

namespace {

class QuietWindow : public CWindow
{
public:
    using CWindow::CWindow;
    // Hits that reach the window end here, so what the field reports while it is edited sets off
    // nothing in these tests.
    void WindowHit(const HitRecord&) override {}
};

// The keysym of a Latin letter equals its character code, so the other lower-case letters are
// found by adding their distance from 'a'.
constexpr uint32_t keysymLetterA = 0x61;

class TextFieldTest : public HeadlessDesktop
{
protected:
    TextFieldTest()
    {
        // The frame runs from 100 to 400 and from 100 to 300, which leaves the 300 x 200 area that
        // root fills.
        window = std::make_unique<QuietWindow>(Rect{100, 100, 400, 300}, windowKind_Document);
        root = new CContainerView(window.get(), {0, 0, 300, 200});
        root->SetVisible(true);
        // The factory returns the scroller and stores the text view inside it in field, which is
        // null until this call.
        scroller = NewScrollingTextView(root, {10, 10, 290, 90}, 10, field);
        scroller->SetVisible(true);
        // The focus goes to the scroller and not to the field. The scroller passes keys and
        // activity on to the text view it holds.
        root->SetFocusView(scroller);
        UWindow::SetVisibility(window->NativeWindow(), windowVisibility_ShowOnTop);
        RunUntilIdle();
    }
    ~TextFieldTest() override
    {
        // The window has to go while the desktop of the base class still exists, and the loop then
        // runs once more to finish what closing it left behind. root, scroller and field must not
        // be used after this.
        window.reset();
        RunUntilIdle();
    }

    // The text is set before the selection because start and end are offsets into the new text.
    // Equal offsets give a caret without a selection.
    void SetText(const std::string& text, uint32_t start, uint32_t end)
    {
        field->SetText(text.data(), uint32_t(text.size()));
        UTextEdit::SetSelection(field->Edit(), start, end);
    }
    std::string Text() const { return field->Edit()->text; }

    void ControlKey(char letter)
    {
        // Only lower-case letters work here: 'c' gives 0x61 + 2 = 0x63, while a capital would make
        // the difference negative.
        uint32_t keysym = keysymLetterA + uint32_t(letter - 'a');
        Screen().InjectKey(keysym, true, modifier_Control);
        Screen().InjectKey(keysym, false, modifier_Control);
        RunUntilIdle();
    }
    void TypeKeys(const std::string& keys)
    {
        for (char key : keys) {
            // Return has its own keysym, 0xFF0D. Other characters stand for themselves, and the
            // cast to uint8_t keeps a char above 127 from turning into a huge number by sign
            // extension.
            uint32_t keysym = key == '\r' ? 0xFF0D : uint8_t(key);
            Screen().InjectKey(keysym, true);
            Screen().InjectKey(keysym, false);
        }
        RunUntilIdle();
    }
    platform::Clipboard& Clipboard() { return Screen().SystemClipboard(); }

    // Takes a point in window content coordinates. ContentToFrame changes x and y in place, so the
    // row and column read below are frame positions. A frame is composed on each call, so the
    // pixel shows the current state.
    uint32_t FramePixel(int32_t x, int32_t y)
    {
        ContentToFrame(window->NativeWindow(), x, y);
        const platform::Surface& frame = UWindow::TheWindowManager().ComposeNow();
        return frame.Row(y)[x];
    }

    std::unique_ptr<CWindow> window;
    CContainerView* root;
    CScrollerView* scroller;
    CTextView* field = nullptr;
};

TEST_F(TextFieldTest, TypedKeysReachTheFocusedField)
{
    TypeKeys("Hi there\rok");
    EXPECT_EQ(Text(), "Hi there\rok");
}

TEST_F(TextFieldTest, AClickInAnotherFieldGivesItTheFocusTheCaretAndTheKeys)
{
    CTextView* second = nullptr;
    // This field starts at y = 100, below the first one, which ends at 90, so the click can only
    // land in the second.
    CScrollerView* other = NewScrollingTextView(root, {10, 100, 290, 124}, 8, second);
    other->SetVisible(true);
    second->SetText("second", 6);
    RunUntilIdle();
    ASSERT_TRUE(field->Edit()->active);
    // Four pixels from the right edge is well past the short word "second", so the caret has to
    // settle at offset 6.
    int32_t x = other->ViewArea().right - 4, y = other->ViewArea().top + 4;
    ContentToFrame(window->NativeWindow(), x, y);
    Click(x, y);
    EXPECT_EQ(root->FocusView(), other);
    EXPECT_FALSE(field->Edit()->active);
    EXPECT_TRUE(second->Edit()->active);
    EXPECT_TRUE(second->HasCaretTimer());
    EXPECT_EQ(second->Edit()->selectionStart, 6u)
        << "a click right of the text puts the caret at its end";
    TypeKeys("!");
    EXPECT_EQ(second->Edit()->text, "second!");
    EXPECT_EQ(Text(), "");
}

TEST_F(TextFieldTest, ControlCCopiesTheSelectionWithLineEndPairs)
{
    SetText("one\rtwo three", 0, 7);
    // Offsets 0 to 7 cover "one", the line end and "two". The field holds a line end as a single
    // '\r', and the clipboard gets "\r\n" for it.
    ControlKey('c');
    EXPECT_EQ(Clipboard().GetText(), "one\r\ntwo");
    EXPECT_EQ(Text(), "one\rtwo three");

    // The marker text would be overwritten if copying with only a caret at offset 2 still touched
    // the clipboard.
    Clipboard().SetText("kept");
    UTextEdit::SetSelection(field->Edit(), 2, 2);
    ControlKey('c');
    EXPECT_EQ(Clipboard().GetText(), "kept") << "an empty selection copies nothing";
}

TEST_F(TextFieldTest, ControlVReplacesTheSelectionWithTheClipboardText)
{
    struct Case
    {
        std::string clipboard;
        std::string expected;
        uint32_t caret;
    };
    // "there" replaces offsets 6 to 11 and leaves the caret at 6 + 5 = 11. The second text shrinks
    // from four characters to three, because "\r\n" becomes '\r', so its caret stands at 6 + 3 =
    // 9.
    const Case cases[] = {
        {"there", "hello there", 11},
        {"a\r\nb", "hello a\rb", 9},
    };
    for (const Case& test : cases) {
        SetText("hello world", 6, 11);
        Clipboard().SetText(test.clipboard);
        ControlKey('v');
        EXPECT_EQ(Text(), test.expected);
        EXPECT_EQ(field->Edit()->selectionStart, test.caret);
        EXPECT_EQ(field->Edit()->selectionEnd, test.caret);
    }
}

TEST_F(TextFieldTest, PastingFromAClipboardWithoutTextOrWithAnEmptyOneChangesNothing)
{
    // A clipboard that holds no text at all is a different state from one that holds an empty
    // text, which is set further down. Both must leave the selected word in place.
    ASSERT_FALSE(Clipboard().GetText());
    SetText("hello world", 6, 11);
    ControlKey('v');
    EXPECT_EQ(Text(), "hello world");
    Clipboard().SetText("");
    ControlKey('v');
    EXPECT_EQ(Text(), "hello world");
    EXPECT_EQ(field->Edit()->selectionStart, 6u) << "an empty text is no text";
}

TEST_F(TextFieldTest, ControlXCutsFromAnEditableFieldOnly)
{
    SetText("cut this", 4, 8);
    ControlKey('x');
    EXPECT_EQ(Text(), "cut ");
    EXPECT_EQ(Clipboard().GetText(), "this");

    Clipboard().SetText("before");
    // Switching editing off stops keys and pasting, but SetText still replaces the contents, as
    // the next line relies on.
    field->SetEditable(false);
    SetText("read only", 0, 4);
    ControlKey('x');
    EXPECT_EQ(Text(), "read only");
    EXPECT_EQ(Clipboard().GetText(), "before");
    ControlKey('v');
    EXPECT_EQ(Text(), "read only");
    ControlKey('c');
    EXPECT_EQ(Clipboard().GetText(), "read") << "copying is still allowed";
}

TEST_F(TextFieldTest, TheSelectionIsPaintedInTheHighlightColourOnlyWhileFocused)
{
    SetText("WWWW WWWW", 0, 4);
    RunUntilIdle();
    Colour highlight;
    UGraphics::GetHighlightColours(&highlight, nullptr);
    const Rect area = scroller->ViewArea();
    Point start, end;
    UTextEdit::OffsetToPoint(field->Edit(), 0, start);
    UTextEdit::OffsetToPoint(field->Edit(), 4, end);
    // Counts highlighted pixels along one row, one pixel below the top of the view area. from and
    // to are relative to the left edge of that area, and to is not included.
    auto highlightedAcross = [&](int32_t from, int32_t to) {
        int count = 0;
        for (int32_t x = from; x < to; ++x)
            count += FramePixel(area.left + x, area.top + 1) == DeviceColour(highlight);
        return count;
    };
    EXPECT_GT(highlightedAcross(start.h, end.h), 0);
    // These 40 pixels start just after the fourth character, where the text is not selected.
    EXPECT_EQ(highlightedAcross(end.h + 1, end.h + 40), 0);

    root->SetFocusView(nullptr);
    RunUntilIdle();
    EXPECT_FALSE(field->Edit()->active);
    // Without the focus the selection keeps only an outline. One pixel is left out at each end to
    // skip the side lines of that frame.
    EXPECT_LT(highlightedAcross(start.h + 1, end.h - 1), 2) << "only framed";
}

TEST_F(TextFieldTest, OnlyAnEditableFieldShowsACaret)
{
    const uint32_t white = DeviceColour(Colours::White);
    for (bool editable : {true, false}) {
        field->SetEditable(editable);
        SetText("abc", 0, 0);
        UTextEdit::SetSelection(field->Edit(), 2, 2);
        RunUntilIdle();
        ASSERT_TRUE(field->Edit()->active);
        Point caret;
        UTextEdit::OffsetToPoint(field->Edit(), 2, caret);
        const Rect area = scroller->ViewArea();
        const uint32_t pixel = FramePixel(area.left + caret.h, area.top + caret.v + 2);
        EXPECT_EQ(pixel != white, editable) << "editable " << editable;
    }
}

} // namespace
