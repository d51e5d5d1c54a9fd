#pragma once

// How the text engine asks its owner to redraw: the bands of changed lines, the selection and
// the caret.

#include "framework/views/UTextEdit.h"

namespace TextEditRefresh {

// Passes a non-empty area to the record's refresh callback.
void Area(EditRecord* record, const Rect& area);
// The whole text rectangle and every line below its top.
void Everything(EditRecord* record);
// What the selection covers on screen: the caret rectangle, or the band of its lines.
Rect SelectionArea(EditRecord* record);
// The band of the changed lines, across the text rectangle's width.
Rect LineBand(EditRecord* record, const UTextEdit::ChangedLines& changed, int32_t oldLineCount);
// Shows the caret now and schedules its next blink one caret time later. A record that cannot
// be edited shows none: nothing could be typed there, and its caret would never blink.
void RestartBlink(EditRecord* record);

} // namespace TextEditRefresh
