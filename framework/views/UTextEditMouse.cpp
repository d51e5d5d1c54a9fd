// Selecting with the mouse: clicks, Shift-clicks, double clicks by word, triple clicks by line,
// and dragging from the anchor.

#include "framework/data/UText.h"
#include "framework/views/TextEditMeasure.h"
#include "framework/views/TextEditRefresh.h"
#include "framework/views/UTextEdit.h"

#include <algorithm>

namespace UTextEdit {

namespace {

struct Unit
{
    uint32_t start;
    uint32_t end;
};

// The word (or run of blanks) around offset after a double click, the display line after a
// triple click.
Unit UnitAt(EditRecord* record, uint32_t offset, int32_t clicks)
{
    const uint32_t size = uint32_t(record->text.size());
    if (clicks >= 3) {
        int32_t line = LineOfOffset(record, offset);
        return {TextEditMeasure::LineStart(record, line), TextEditMeasure::LineEnd(record, line)};
    }
    // An offset at the end of the text has no character of its own, so the last one is looked up:
    // with size 5, offset 5 becomes 4.
    uint32_t position = offset < size ? offset : (size > 0 ? size - 1 : 0);
    uint32_t start = 0, length = 0;
    if (!UText::WordAt(record->text.data(), size, position, start, length))
        return {offset, offset};
    return {start, start + length};
}

// The first offset stays put and the second follows the mouse, so extending backwards means
// passing the larger offset first. Nothing is refreshed when SetSelection returns false.
void Select(EditRecord* record, uint32_t anchor, uint32_t moving)
{
    Rect changed;
    if (SetSelection(record, anchor, moving, &changed))
        TextEditRefresh::Area(record, changed);
}

bool CanSelect(const EditRecord* record)
{
    return record->selectable && !record->text.empty();
}

} // namespace

void EditMouseDown(EditRecord* record, const MouseEvent& event)
{
    TextEditMeasure::Check(record);
    if (!CanSelect(record))
        return;
    const uint32_t offset = PointToOffset(record, {event.h, event.v});
    // A repeat needs the same text offset, not the same pixel, and is timed from the previous
    // press, not the first of the series. Unsigned subtraction keeps the interval right when the
    // clock wraps.
    const bool repeated = record->clickCount > 0 && offset == record->lastClickOffset &&
                          event.time - record->lastClickTime <= UMouse::GetDoubleClickTime();
    record->lastClickTime = event.time;
    record->lastClickOffset = offset;
    record->tracking = true;
    // A fourth quick press falls through and starts again at 1.
    if (repeated && record->clickCount < 3) {
        ++record->clickCount;
        Unit unit = UnitAt(record, offset, record->clickCount);
        record->wordAnchorStart = unit.start;
        record->wordAnchorEnd = unit.end;
        Select(record, unit.start, unit.end);
        return;
    }
    record->clickCount = 1;
    if (event.modifiers & modifier_Shift) {
        // With 4 to 9 selected, a Shift-click at 2 keeps 9 fixed and selects back to 2; one at 6
        // or 12 keeps 4 fixed.
        uint32_t anchor =
            offset <= record->selectionStart ? record->selectionEnd : record->selectionStart;
        Select(record, anchor, offset);
        return;
    }
    Select(record, offset, offset);
}

void EditMouseMove(EditRecord* record, const MouseEvent& event)
{
    TextEditMeasure::Check(record);
    if (!record->tracking || !CanSelect(record))
        return;
    const uint32_t offset = PointToOffset(record, {event.h, event.v});
    if (record->clickCount < 2) {
        Select(record, record->anchor, offset);
        return;
    }
    Unit unit = UnitAt(record, offset, record->clickCount);
    // The unit first clicked stays selected whichever way the drag goes: with 4 to 9 clicked,
    // reaching a word at 0 to 3 selects from 9 back to 0, and one at 10 to 15 selects 4 to 15.
    if (unit.start < record->wordAnchorStart)
        Select(record, record->wordAnchorEnd, unit.start);
    else
        Select(record, record->wordAnchorStart, std::max(unit.end, record->wordAnchorEnd));
}

void EditMouseUp(EditRecord* record, const MouseEvent&)
{
    TextEditMeasure::Check(record);
    if (!record->tracking)
        return;
    record->tracking = false;
    if (record->selectionStart == record->selectionEnd)
        TextEditRefresh::RestartBlink(record);
}

bool IsTracking(EditRecord* record)
{
    TextEditMeasure::Check(record);
    return record->tracking;
}

} // namespace UTextEdit
