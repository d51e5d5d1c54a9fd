#pragma once

// What the parts of the text engine share: measuring with the record's font, the line table's
// spans and the placement of lines.

#include "framework/views/EditRecord.h"

#include <cstdint>

namespace TextEditMeasure {

// The screen context with the record's font selected.
GraphicsContext* Context(EditRecord* record);
// Raises 1/2 for a missing record.
void Check(const EditRecord* record);

inline uint32_t LineStart(const EditRecord* record, int32_t line)
{
    return uint32_t(record->lineEnds[size_t(line - 1)]);
}
inline uint32_t LineEnd(const EditRecord* record, int32_t line)
{
    return uint32_t(record->lineEnds[size_t(line)]);
}
inline int32_t LineTop(const EditRecord* record, int32_t line)
{
    return record->textRect.top + (line - 1) * record->lineHeight;
}
// The line's length without a final carriage return.
uint32_t VisibleLength(const EditRecord* record, int32_t line);
// Where the line's first character is drawn, by the font's alignment.
int32_t LineLeft(EditRecord* record, GraphicsContext* context, int32_t line);
int32_t Width(const EditRecord* record);

} // namespace TextEditMeasure
