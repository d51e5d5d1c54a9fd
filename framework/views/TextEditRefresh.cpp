/*
 * Works out which rectangles the owner must redraw after text, selection or caret changes.
 * SelectionArea and LineBand only return a rectangle, while Area and Everything hand one to the
 * refresh callback. LineBand reads the line table as it stands, so it belongs after the edit, with
 * the line count taken before it.
 */
#include "framework/views/TextEditRefresh.h"

#include "framework/graphics/UGraphics.h"
#include "framework/views/TextEditMeasure.h"
#include "framework/window/UApplication.h"

#include <algorithm>

namespace TextEditRefresh {

void Area(EditRecord* record, const Rect& area)
{
    if (record->refresh && !UGraphics::IsEmptyRect(area))
        record->refresh(record, area);
}

void Everything(EditRecord* record)
{
    const Rect& text = record->textRect;
    UTextEdit::EnsureLines(record);
    // Lines can run below the text rectangle: top 4, bottom 50 and five lines of 12 give 64.
    int32_t bottom = std::max(text.bottom, text.top + record->lineCount * record->lineHeight);
    Area(record, {text.left, text.top, text.right + 1, bottom});
}

Rect SelectionArea(EditRecord* record)
{
    UTextEdit::EnsureLines(record);
    Rect caret;
    if (UTextEdit::GetCaretRect(record, caret))
        return caret;
    const Rect& text = record->textRect;
    int32_t first = UTextEdit::LineOfOffset(record, record->selectionStart);
    int32_t last = UTextEdit::LineOfOffset(record, record->selectionEnd);
    return {text.left, TextEditMeasure::LineTop(record, first), text.right + 1,
            TextEditMeasure::LineTop(record, last) + record->lineHeight};
}

Rect LineBand(EditRecord* record, const UTextEdit::ChangedLines& changed, int32_t oldLineCount)
{
    if (!changed.any())
        return {};
    const Rect& text = record->textRect;
    int32_t last = std::max(changed.last, record->lineCount != oldLineCount ? oldLineCount : 0);
    return {text.left, TextEditMeasure::LineTop(record, changed.first), text.right + 1,
            TextEditMeasure::LineTop(record, last) + record->lineHeight};
}

void RestartBlink(EditRecord* record)
{
    record->caretShown = record->editable;
    record->caretBlinkDeadline = UApplication::GetTickCount() + UMouse::GetCaretTime();
}

} // namespace TextEditRefresh
