// Offsets and points, the selection, its region and the caret.

#include "framework/data/UText.h"
#include "framework/graphics/UGraphicsFont.h"
#include "framework/graphics/UGraphicsRegion.h"
#include "framework/views/TextEditMeasure.h"
#include "framework/views/TextEditRefresh.h"
#include "framework/views/UTextEdit.h"

#include <algorithm>

namespace UTextEdit {

using TextEditMeasure::Check;
using TextEditMeasure::LineEnd;
using TextEditMeasure::LineStart;
using TextEditMeasure::LineTop;

int32_t LineOfOffset(EditRecord* record, uint32_t offset)
{
    Check(record);
    EnsureLines(record);
    const auto& table = record->lineEnds;
    auto first = table.begin() + 1, last = table.begin() + record->lineCount + 1;
    auto found = std::upper_bound(first, last, int32_t(offset));
    if (found == last)
        return record->lineCount;
    return int32_t(found - table.begin());
}

int32_t GetLineCount(EditRecord* record)
{
    Check(record);
    EnsureLines(record);
    return record->lineCount;
}

uint32_t GetLineEnd(EditRecord* record, int32_t line)
{
    Check(record);
    EnsureLines(record);
    line = std::clamp(line, 0, record->lineCount);
    return uint32_t(record->lineEnds[size_t(line)]);
}

// Gives the top of the line and the left edge of the character at offset. An offset where a line
// wraps is placed at the start of the following line, as LineOfOffset decides.
void OffsetToPoint(EditRecord* record, uint32_t offset, Point& point)
{
    Check(record);
    offset = std::min<uint32_t>(offset, uint32_t(record->text.size()));
    int32_t line = LineOfOffset(record, offset);
    GraphicsContext* context = TextEditMeasure::Context(record);
    uint32_t start = LineStart(record, line);
    point.v = LineTop(record, line);
    point.h = TextEditMeasure::LineLeft(record, context, line) +
              UGraphics::TextWidth(context, record->text.data() + start, int32_t(offset - start));
}

uint32_t PointToOffset(EditRecord* record, Point point)
{
    Check(record);
    EnsureLines(record);
    int32_t line = 1;
    if (record->lineHeight > 0 && point.v >= record->textRect.top)
        line = (point.v - record->textRect.top) / record->lineHeight + 1;
    line = std::clamp(line, 1, record->lineCount);
    GraphicsContext* context = TextEditMeasure::Context(record);
    const uint32_t start = LineStart(record, line), end = LineEnd(record, line);
    uint32_t length = TextEditMeasure::VisibleLength(record, line);
    // The caret may not stand after a wrapped line's last blank: that offset is drawn at the
    // start of the next line.
    if (line < record->lineCount && length == end - start && length > 0 &&
        UText::IsBlank(uint8_t(record->text[end - 1])))
        --length;
    int32_t x = point.h - TextEditMeasure::LineLeft(record, context, line);
    TextHit hit = UGraphics::HitText(context, record->text.data() + start, int32_t(length), x);
    // The hit is held within the line, so points far to the left or right give the nearest end of
    // that line and not an offset in a neighbour.
    return start + std::min<uint32_t>(uint32_t(std::max(hit.offset, 0)), length);
}

// Returns false and leaves rect untouched while a range is selected. The rectangle is cached, so a
// change that moves the caret on screen must clear caretRectValid.
bool GetCaretRect(EditRecord* record, Rect& rect)
{
    Check(record);
    if (record->selectionStart != record->selectionEnd)
        return false;
    if (!record->caretRectValid) {
        Point point;
        OffsetToPoint(record, record->selectionStart, point);
        record->caretRect = {point.h, point.v, point.h + 1, point.v + record->lineHeight};
        record->caretRectValid = true;
    }
    rect = record->caretRect;
    return true;
}

void GetSelection(EditRecord* record, uint32_t& start, uint32_t& end)
{
    Check(record);
    start = record->selectionStart;
    end = record->selectionEnd;
}

// The arguments may come in either order: start is the anchor and end the moving end. A call with
// 20 and 5 stores anchor 20 and movingEnd 5, but selectionStart 5 and selectionEnd 20. Offsets
// past the text are cut to its size, and changed may be null.
bool SetSelection(EditRecord* record, uint32_t start, uint32_t end, Rect* changed)
{
    Check(record);
    const uint32_t size = uint32_t(record->text.size());
    uint32_t anchor = std::min(start, size), moving = std::min(end, size);
    start = std::min(anchor, moving);
    end = std::max(anchor, moving);
    // Stored before the early return, because going from 5, 20 to 20, 5 leaves the range alone but
    // swaps the end that Shift moves.
    record->anchor = anchor;
    record->movingEnd = moving;
    if (start == record->selectionStart && end == record->selectionEnd) {
        if (changed)
            *changed = {};
        return false;
    }
    // The old area has to be taken before the fields change. The new one is taken after the caches
    // are marked stale, and the union covers both what to erase and what to draw.
    Rect area = TextEditRefresh::SelectionArea(record);
    record->selectionStart = start;
    record->selectionEnd = end;
    record->selectionRegionValid = false;
    record->caretRectValid = false;
    if (start == end)
        TextEditRefresh::RestartBlink(record);
    UGraphics::UnionRect(area, TextEditRefresh::SelectionArea(record));
    if (changed)
        *changed = area;
    return true;
}

void BlinkCaret(EditRecord* record)
{
    Check(record);
    if (!record->active || !record->editable || record->selectionStart != record->selectionEnd)
        return;
    // A caret that has just been placed stays shown for a whole interval; ticks a little late
    // or early still blink.
    const uint32_t now = UApplication::GetTickCount();
    const uint32_t interval = UMouse::GetCaretTime();
    // The signed difference stays right when the tick count wraps. With an interval of 500, a tick
    // up to 125 early still blinks, and an earlier one is ignored.
    if (int32_t(now - record->caretBlinkDeadline) < -int32_t(interval / 4))
        return;
    record->caretShown = !record->caretShown;
    // Counted from now, not from the old deadline, so a long delay does not cause a run of quick
    // blinks.
    record->caretBlinkDeadline = now + interval;
    Rect caret;
    // The result can be ignored, as a selected range was ruled out above.
    GetCaretRect(record, caret);
    TextEditRefresh::Area(record, caret);
}

} // namespace UTextEdit
