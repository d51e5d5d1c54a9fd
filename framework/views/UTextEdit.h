#pragma once

#include "framework/views/EditRecord.h"
#include "framework/window/UKeyboard.h"
#include "framework/window/UMouse.h"

#include <cstdint>

// The text engine behind CTextView: it owns the text, its line table and the selection, draws
// into a drawing context and reports what it needs redrawn through the record's refresh
// callback. It knows nothing about views. Every operation raises 1/2 for a missing record.
namespace UTextEdit {

EditRecord* NewEditRecord(const Rect& rect, uint16_t margin);
void DisposeEditRecord(EditRecord* record);

// rect is the owner's bounds; the text rectangle is rect inset by the margin. A width change
// lays the lines out again; a move only places the caret and the selection again.
void SetEditRect(EditRecord* record, const Rect& rect);
// 2 x margin + (line count) x line height.
int32_t GetContentHeight(EditRecord* record);

// The record takes over the font record.
void SetEditFont(EditRecord* record, TextStyle* font);
void SetEditFontByName(EditRecord* record, const FontIdentifier& face, int32_t size,
                       uint32_t style);
void SetEditFontSize(EditRecord* record, int32_t size);

// Shows or hides the caret and the selection's active look; true when it changed.
bool SetActive(EditRecord* record, bool active);
// Editable implies selectable; not selectable implies not editable.
void SetEditable(EditRecord* record, bool editable);
void SetSelectable(EditRecord* record, bool selectable);
bool IsEditable(EditRecord* record);
bool IsSelectable(EditRecord* record);

void SetEditText(EditRecord* record, const char* characters, uint32_t length);
uint32_t GetEditText(EditRecord* record, char* buffer, uint32_t maximum);
uint32_t GetTextLength(EditRecord* record);
// An offset at or beyond the end raises 1/2.
uint32_t CopyTextRange(EditRecord* record, uint32_t offset, uint32_t length, char* buffer,
                       uint32_t maximum);

// With moveCaret the caret ends after the new text (before a deleted range); otherwise the
// selection stays on the text it covered.
void InsertText(EditRecord* record, uint32_t offset, const char* characters, uint32_t length,
                bool moveCaret);
void ReplaceText(EditRecord* record, uint32_t offset, uint32_t length, const char* characters,
                 uint32_t newLength, bool moveCaret);
void DeleteText(EditRecord* record, uint32_t offset, uint32_t length, bool moveCaret);
// Moves a range to destination (an offset in the text before the move); returns where the
// moved text now starts.
uint32_t MoveText(EditRecord* record, uint32_t offset, uint32_t length, uint32_t destination,
                  bool moveCaret);

// Offsets beyond the end (-1 among them) mean the end; reversed bounds are swapped. changed
// receives the area that the change touches; true when the selection changed.
bool SetSelection(EditRecord* record, uint32_t start, uint32_t end, Rect* changed = nullptr);
void GetSelection(EditRecord* record, uint32_t& start, uint32_t& end);

// The top-left of the character at offset, in the owner's coordinates.
void OffsetToPoint(EditRecord* record, uint32_t offset, Point& point);
uint32_t PointToOffset(EditRecord* record, Point point);
// The 1-based display line that holds offset; the end belongs to the last line.
int32_t LineOfOffset(EditRecord* record, uint32_t offset);
int32_t GetLineCount(EditRecord* record);
// The offset just after display line (1-based); 0 for line 0.
uint32_t GetLineEnd(EditRecord* record, int32_t line);

void EditKey(EditRecord* record, const KeyEvent& event);
void EditMouseDown(EditRecord* record, const MouseEvent& event);
void EditMouseUp(EditRecord* record, const MouseEvent& event);
void EditMouseMove(EditRecord* record, const MouseEvent& event);
// A press is being followed: moves select from where it went down.
bool IsTracking(EditRecord* record);

// Puts the selected bytes on the clipboard; nothing for an empty selection.
void CopySelection(EditRecord* record);
// Replaces the selection with the clipboard's text; nothing when it holds none.
void PasteText(EditRecord* record);

void BlinkCaret(EditRecord* record);
// True when there is a caret (the selection is empty).
bool GetCaretRect(EditRecord* record, Rect& rect);

void DrawEdit(EditRecord* record, GraphicsContext* context, const Rect& update);

// The lines that an edit re-wrapped, 1-based.
struct ChangedLines
{
    int32_t first = 0;
    int32_t last = -1;
    bool any() const { return first <= last; }
};

// Line-table maintenance: each edits the text and re-wraps from the line before the edit up to
// the first line end that is still where it was.
ChangedLines LowInsert(EditRecord* record, uint32_t offset, const char* characters,
                       uint32_t length);
ChangedLines LowDelete(EditRecord* record, uint32_t offset, uint32_t count);
ChangedLines LowReplace(EditRecord* record, uint32_t offset, uint32_t oldCount,
                        const char* characters, uint32_t newCount);
// Lays every line out again when the table is not valid.
void EnsureLines(EditRecord* record);

} // namespace UTextEdit
