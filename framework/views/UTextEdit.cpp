// The edit record: making it, its font, its text and the edits that keep the line table.

#include "framework/views/UTextEdit.h"

#include "framework/data/SError.h"
#include "framework/graphics/UGraphicsFont.h"
#include "framework/graphics/UGraphicsRegion.h"
#include "framework/views/TextEditMeasure.h"
#include "framework/views/TextEditRefresh.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace UTextEdit {

namespace {

using TextEditMeasure::Check;

Rect InsetByMargin(const Rect& rect, uint16_t margin)
{
    return {rect.left + margin, rect.top + margin, rect.right - margin, rect.bottom - margin};
}

// The new line height must be in place before Everything runs, because that lays the invalidated
// lines out again and uses the height to size the area.
void FontChanged(EditRecord* record)
{
    record->lineHeight = UGraphics::GetLineHeight(TextEditMeasure::Context(record));
    record->lineTableValid = false;
    record->selectionRegionValid = false;
    record->caretRectValid = false;
    TextEditRefresh::Everything(record);
}

// Where an offset lands once [offset, offset + oldCount) has become newCount bytes.
uint32_t Follow(uint32_t position, uint32_t offset, uint32_t oldCount, uint32_t newCount)
{
    if (position <= offset)
        return position;
    if (position < offset + oldCount)
        return offset;
    return position - oldCount + newCount;
}

// The common path of inserting, replacing and deleting. It edits the text through the matching Low
// function, carries the selection along and asks for a single refresh covering both the re-wrapped
// lines and any selection change. An offset past the end appends.
void Edit(EditRecord* record, uint32_t offset, uint32_t oldCount, const char* characters,
          uint32_t newCount, bool moveCaret)
{
    Check(record);
    EnsureLines(record);
    offset = std::min<uint32_t>(offset, uint32_t(record->text.size()));
    // The offset is already limited to the size here, so the subtraction cannot wrap.
    oldCount = std::min<uint32_t>(oldCount, uint32_t(record->text.size()) - offset);
    // Taken before the edit, while the line table still describes where the old caret or highlight
    // is on screen.
    const Rect oldSelection = TextEditRefresh::SelectionArea(record);
    const int32_t oldLineCount = record->lineCount;
    ChangedLines changed;
    if (oldCount == 0)
        changed = LowInsert(record, offset, characters, newCount);
    else if (newCount == 0)
        changed = LowDelete(record, offset, oldCount);
    else
        changed = LowReplace(record, offset, oldCount, characters, newCount);

    // Offsets up to the edit stay, those inside the replaced range fall back to its start, and
    // later ones shift. Replacing 3 bytes at 4 with 5 bytes takes 10 to 12 and 5 to 4.
    uint32_t start = Follow(record->selectionStart, offset, oldCount, newCount);
    uint32_t end = Follow(record->selectionEnd, offset, oldCount, newCount);
    if (moveCaret)
        start = end = offset + newCount;
    // Dropped before SelectionArea is asked again below, so that it does not answer with the
    // geometry from before the edit.
    record->selectionRegionValid = false;
    record->caretRectValid = false;
    Rect area = TextEditRefresh::LineBand(record, changed, oldLineCount);
    if (moveCaret || start != record->selectionStart || end != record->selectionEnd) {
        // Both the old and the new selection areas join the band: the first to remove the old
        // look, the second to show the new one.
        UGraphics::UnionRect(area, oldSelection);
        record->selectionStart = record->anchor = start;
        record->selectionEnd = record->movingEnd = end;
        if (start == end)
            TextEditRefresh::RestartBlink(record);
        UGraphics::UnionRect(area, TextEditRefresh::SelectionArea(record));
    }
    TextEditRefresh::Area(record, area);
}

} // namespace

// Lines are not laid out here: the table starts out invalid and EnsureLines fills it on first use.
EditRecord* NewEditRecord(const Rect& rect, uint16_t margin)
{
    auto* record = new (std::nothrow) EditRecord;
    if (!record)
        ThrowOutOfMemory();
    record->margin = margin;
    record->textRect = InsetByMargin(rect, margin);
    record->font = UGraphics::GetDefaultFontRecord();
    // The record is not yet in the caller's hands, so it has to be freed here if the region cannot
    // be made.
    try {
        record->selectionRegion = UGraphics::NewRegion();
    } catch (...) {
        delete record;
        throw;
    }
    // Measured last, because Context selects the record's font and needs it to be set.
    record->lineHeight = UGraphics::GetLineHeight(TextEditMeasure::Context(record));
    return record;
}

// A null record is accepted here. The font may be the shared default, which DisposeFontRecord
// leaves alone.
void DisposeEditRecord(EditRecord* record)
{
    if (!record)
        return;
    UGraphics::DisposeFontRecord(record->font);
    UGraphics::DisposeRegion(record->selectionRegion);
    delete record;
}

// Requests no redraw, unlike a change of font or text, so the caller has to see to that.
void SetEditRect(EditRecord* record, const Rect& rect)
{
    Check(record);
    Rect inset = InsetByMargin(rect, record->margin);
    if (inset == record->textRect)
        return;
    // Compared before textRect is overwritten, since Width reads the old rectangle. Wrapping
    // depends on the width alone, so a move or a new height keeps the table.
    if (TextEditMeasure::Width(record) != inset.right - inset.left)
        record->lineTableValid = false;
    record->textRect = inset;
    record->selectionRegionValid = false;
    record->caretRectValid = false;
}

int32_t GetContentHeight(EditRecord* record)
{
    Check(record);
    EnsureLines(record);
    // At least one line is counted. With a margin of 4 and three lines of 12 the result is 8 + 36
    // = 44.
    return 2 * record->margin + std::max(record->lineCount, 1) * record->lineHeight;
}

void SetEditFont(EditRecord* record, TextStyle* font)
{
    Check(record);
    // Passing the current font back must stop here, or the record would dispose of the font it
    // goes on using. A null font selects the default.
    if (font == record->font)
        return;
    UGraphics::DisposeFontRecord(record->font);
    record->font = font ? font : UGraphics::GetDefaultFontRecord();
    FontChanged(record);
}

void SetEditFontByName(EditRecord* record, const FontIdentifier& face, int32_t size, uint32_t style)
{
    Check(record);
    SetEditFont(record, UGraphics::NewFontRecord(face, size, style));
}

void SetEditFontSize(EditRecord* record, int32_t size)
{
    Check(record);
    if (record->font->constant) {
        // The shared default is never changed: the record gets its own copy at the new size.
        auto* copy = new (std::nothrow) TextStyle(*record->font);
        if (!copy)
            ThrowOutOfMemory();
        // Marks the copy as the record's own, so that the next size change alters it in place
        // instead of copying again.
        copy->constant = false;
        copy->size = size;
        // The size is held in two places, and both have to agree.
        copy->request.characterHeight = size;
        SetEditFont(record, copy);
        return;
    }
    if (UGraphics::SetFontRecordSize(record->font, size))
        FontChanged(record);
}

bool SetActive(EditRecord* record, bool active)
{
    Check(record);
    if (active == record->active)
        return false;
    record->active = active;
    // Restarting the blink makes the caret visible at once on activation; the refresh below
    // follows in both directions because the active look changes too.
    if (active)
        TextEditRefresh::RestartBlink(record);
    TextEditRefresh::Area(record, TextEditRefresh::SelectionArea(record));
    return true;
}

// Turning editing off leaves selectable as it was, so read-only text can still be selected.
void SetEditable(EditRecord* record, bool editable)
{
    Check(record);
    if (editable == record->editable)
        return;
    record->editable = editable;
    if (editable) {
        record->selectable = true;
        TextEditRefresh::RestartBlink(record);
    } else {
        record->caretShown = false;
    }
    TextEditRefresh::Area(record, TextEditRefresh::SelectionArea(record));
}

void SetSelectable(EditRecord* record, bool selectable)
{
    Check(record);
    record->selectable = selectable;
    // Making the text selectable again does not bring editing back; that takes a separate
    // SetEditable call.
    if (!selectable)
        SetEditable(record, false);
}

bool IsEditable(EditRecord* record)
{
    Check(record);
    return record->editable;
}

bool IsSelectable(EditRecord* record)
{
    Check(record);
    return record->selectable;
}

void SetEditText(EditRecord* record, const char* characters, uint32_t length)
{
    Check(record);
    try {
        // Null characters count as empty text, whatever the length says.
        record->text.assign(characters ? characters : "", characters ? length : 0);
    } catch (const std::bad_alloc&) {
        ThrowOutOfMemory();
    }
    const uint32_t size = uint32_t(record->text.size());
    if (size == 0) {
        record->selectionStart = record->selectionEnd = 0;
    } else {
        // The selection is cut to the new text, not reset: 5 to 9 becomes 5 to 7 when the new text
        // has 7 bytes.
        record->selectionStart = std::min(record->selectionStart, size);
        record->selectionEnd = std::min(record->selectionEnd, size);
    }
    record->anchor = record->selectionStart;
    record->movingEnd = record->selectionEnd;
    record->lineTableValid = false;
    record->selectionRegionValid = false;
    record->caretRectValid = false;
    TextEditRefresh::Everything(record);
}

// Copies at most maximum bytes and returns how many; no terminator is added. A null buffer gives
// 0, so GetTextLength is the way to ask for the size.
uint32_t GetEditText(EditRecord* record, char* buffer, uint32_t maximum)
{
    Check(record);
    uint32_t count = std::min<uint32_t>(maximum, uint32_t(record->text.size()));
    if (buffer && count)
        std::memcpy(buffer, record->text.data(), count);
    return buffer ? count : 0;
}

uint32_t GetTextLength(EditRecord* record)
{
    Check(record);
    return uint32_t(record->text.size());
}

uint32_t CopyTextRange(EditRecord* record, uint32_t offset, uint32_t length, char* buffer,
                       uint32_t maximum)
{
    Check(record);
    // Also keeps the subtraction below from wrapping. Empty text raises for every offset, 0
    // included.
    if (offset >= record->text.size())
        ThrowMissingObject();
    // From a 10-byte text, offset 6 with length 10 and room for 20 copies 4 bytes.
    uint32_t count = std::min({length, maximum, uint32_t(record->text.size()) - offset});
    if (buffer && count)
        std::memcpy(buffer, record->text.data() + offset, count);
    return buffer ? count : 0;
}

void InsertText(EditRecord* record, uint32_t offset, const char* characters, uint32_t length,
                bool moveCaret)
{
    Edit(record, offset, 0, characters, characters ? length : 0, moveCaret);
}

void ReplaceText(EditRecord* record, uint32_t offset, uint32_t length, const char* characters,
                 uint32_t newLength, bool moveCaret)
{
    // Null characters make this a plain deletion of the range.
    Edit(record, offset, length, characters, characters ? newLength : 0, moveCaret);
}

void DeleteText(EditRecord* record, uint32_t offset, uint32_t length, bool moveCaret)
{
    Edit(record, offset, length, nullptr, 0, moveCaret);
}

uint32_t MoveText(EditRecord* record, uint32_t offset, uint32_t length, uint32_t destination,
                  bool moveCaret)
{
    Check(record);
    const uint32_t size = uint32_t(record->text.size());
    offset = std::min(offset, size);
    length = std::min(length, size - offset);
    destination = std::min(destination, size);
    // A destination inside the range or at either of its ends would leave the text as it is, so
    // nothing is edited or redrawn.
    if (length == 0 || (destination >= offset && destination <= offset + length))
        return offset;
    // Copied out first, because the deletion removes these bytes from the text.
    std::string moved = record->text.substr(offset, length);
    DeleteText(record, offset, length, false);
    // The deletion pulled everything behind the range forward. Moving 3 bytes from 2 to 8 inserts
    // them at 5, and with moveCaret the caret ends at 8.
    if (destination > offset)
        destination -= length;
    InsertText(record, destination, moved.data(), length, moveCaret);
    return destination;
}

} // namespace UTextEdit
