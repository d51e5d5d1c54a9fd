// Keyboard editing and navigation, and the clipboard.

#include "framework/data/UMemory.h"
#include "framework/data/UText.h"
#include "framework/views/CView.h"
#include "framework/views/TextEditMeasure.h"
#include "framework/views/TextEditRefresh.h"
#include "framework/views/UTextEdit.h"
#include "framework/window/UClipboard.h"

#include <string>

namespace UTextEdit {

namespace {

constexpr uint16_t keyCode_Clear = 0x1A;
constexpr char carriageReturn = '\r';
constexpr const char* clipboardType = "text/plain";

bool HasControl(uint16_t modifiers)
{
    return modifiers & (modifier_Control | modifier_Command);
}

// When the range stays the same, as with Left at offset 0, nothing needs redrawing, but the blink
// still starts afresh.
void Select(EditRecord* record, uint32_t anchor, uint32_t moving)
{
    Rect changed;
    if (SetSelection(record, anchor, moving, &changed))
        TextEditRefresh::Area(record, changed);
    else
        TextEditRefresh::RestartBlink(record);
}

// Moves the caret, or with Shift the selection's moving end, to target.
void MoveTo(EditRecord* record, uint32_t target, bool extend)
{
    // Extending keeps the anchor and moves the other end. Otherwise both ends go to target, which
    // collapses the selection to a caret.
    if (extend)
        Select(record, record->anchor, target);
    else
        Select(record, target, target);
}

// Goes through a point so that the horizontal position is kept. With a line top at 40 and a height
// of 12, Up looks at v 39 and Down at v 52. The column is measured from the current offset each
// time, so passing through a short line loses the earlier one.
uint32_t VerticalStep(EditRecord* record, uint32_t from, int32_t direction)
{
    Point point;
    OffsetToPoint(record, from, point);
    point.v = direction < 0 ? point.v - 1 : point.v + record->lineHeight;
    uint32_t target = PointToOffset(record, point);
    // PointToOffset clamps to the first and last lines, so a step beyond them can land on the same
    // offset. The caret then goes to the start or end of the text.
    if (target == from)
        return direction < 0 ? 0 : uint32_t(record->text.size());
    return target;
}

// Where a navigation key takes the caret; false for keys that do not navigate.
bool NavigationTarget(EditRecord* record, const KeyEvent& event, uint32_t& target)
{
    const bool control = HasControl(event.modifiers);
    const bool extend = event.modifiers & modifier_Shift;
    const uint32_t size = uint32_t(record->text.size());
    // With Shift both are the moving end. Without it, Up and Left work from the front of the
    // selection, Down and Right from its back.
    const uint32_t from = extend ? record->movingEnd : record->selectionStart;
    const uint32_t fromEnd = extend ? record->movingEnd : record->selectionEnd;
    switch (event.keyCode) {
    case KeyCode::Home:
        target = 0;
        return true;
    case KeyCode::End:
        target = size;
        return true;
    case KeyCode::Up:
        target = control ? 0 : VerticalStep(record, from, -1);
        return true;
    case KeyCode::Down:
        target = control ? size : VerticalStep(record, fromEnd, 1);
        return true;
    case KeyCode::Left:
        // Control goes to the start of the display line. Plain Left on a range only collapses it
        // to its start, without a further step.
        if (control)
            target = TextEditMeasure::LineStart(record, LineOfOffset(record, from));
        else if (!extend && record->selectionStart != record->selectionEnd)
            target = record->selectionStart;
        else
            target = from > 0 ? from - 1 : 0;
        return true;
    case KeyCode::Right:
        if (control) {
            Point point;
            OffsetToPoint(record, fromEnd, point);
            // A point just past the right edge hits the end of the line. PointToOffset keeps it
            // before the last blank of a wrapped line, so the caret does not jump to the next
            // line.
            point.h = record->textRect.right + 1;
            target = PointToOffset(record, point);
        } else {
            target = fromEnd < size ? fromEnd + 1 : size;
        }
        return true;
    default:
        return false;
    }
}

// Direction widens a bare caret by one character: at offset 5, -1 deletes [4, 5) and 1 deletes [5,
// 6). Zero deletes nothing but an existing selection. At the edges of the text the range stays
// empty and no edit is made.
void DeleteSelectionOr(EditRecord* record, int32_t direction)
{
    uint32_t start = record->selectionStart, end = record->selectionEnd;
    if (start == end) {
        if (direction < 0 && start > 0)
            --start;
        else if (direction > 0 && end < record->text.size())
            ++end;
    }
    if (start != end)
        DeleteText(record, start, end - start, true);
}

// With no selection the old length is zero, so this is a plain insertion at the caret.
void ReplaceSelection(EditRecord* record, const char* characters, uint32_t length)
{
    uint32_t start = record->selectionStart;
    ReplaceText(record, start, record->selectionEnd - start, characters, length, true);
}

void CommandKey(EditRecord* record, uint16_t character)
{
    switch (UText::lowerCaseTable[uint8_t(character)]) {
    case 'c':
        CopySelection(record);
        break;
    case 'a':
        Select(record, 0, uint32_t(record->text.size()));
        break;
    case 'x':
        // The copy must come before the deletion. With a bare caret both steps do nothing, so the
        // clipboard keeps its contents.
        if (record->editable) {
            CopySelection(record);
            DeleteSelectionOr(record, 0);
        }
        break;
    case 'v':
        if (record->editable)
            PasteText(record);
        break;
    default:
        break;
    }
}

} // namespace

// The order of the tests sets what each kind of edit accepts: a read-only but selectable one still
// navigates, selects and copies, while an unselectable one ignores every key, typing included.
void EditKey(EditRecord* record, const KeyEvent& event)
{
    TextEditMeasure::Check(record);
    EnsureLines(record);
    if (!record->selectable)
        return;
    uint32_t target;
    if (NavigationTarget(record, event, target)) {
        MoveTo(record, target, event.modifiers & modifier_Shift);
        return;
    }
    // Navigation was tried first, so Control with an arrow never gets here. Combinations that
    // CommandKey does not know are swallowed rather than typed.
    if (HasControl(event.modifiers)) {
        // CommandKey looks at the low byte alone, so without this test character 0x163 would act
        // as 0x63, the letter c.
        if (event.character < 256)
            CommandKey(record, event.character);
        return;
    }
    if (!record->editable)
        return;
    switch (event.keyCode) {
    case KeyCode::Backspace:
        DeleteSelectionOr(record, -1);
        return;
    case KeyCode::Delete:
        DeleteSelectionOr(record, 1);
        return;
    case keyCode_Clear:
        DeleteSelectionOr(record, 0);
        return;
    default:
        break;
    }
    const uint16_t character = event.character;
    // Carriage return is the one control character let in by name, as it breaks lines. Tab is kept
    // out whatever IsPrintable says, and characters from 256 up do not fit the single byte stored.
    if (character == carriageReturn ||
        (character < 256 && character != '\t' && UText::IsPrintable(uint8_t(character)))) {
        const char typed = char(character);
        ReplaceSelection(record, &typed, 1);
    }
}

void CopySelection(EditRecord* record)
{
    TextEditMeasure::Check(record);
    uint32_t start = record->selectionStart, end = record->selectionEnd;
    if (start == end)
        return;
    UClipboard::SetClipboardText(clipboardType, record->text.data() + start, end - start);
}

void PasteText(EditRecord* record)
{
    TextEditMeasure::Check(record);
    Handle block = UClipboard::GetClipboardText(clipboardType);
    if (!block)
        return;
    // The length comes from the handle, not from a terminator. The bytes are copied out so that
    // the block can be unlocked and disposed of before the edit begins.
    std::string text(reinterpret_cast<const char*>(UMemory::LockHandle(block)),
                     UMemory::GetHandleSize(block));
    UMemory::UnlockHandle(block);
    UMemory::DisposeHandle(block);
    // An empty clipboard text must not count as a replacement, or pasting it would delete the
    // selection.
    if (!text.empty())
        ReplaceSelection(record, text.data(), uint32_t(text.size()));
}

} // namespace UTextEdit
