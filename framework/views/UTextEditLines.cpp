// The line table: laying every line out, and re-wrapping only what an edit changed.

#include "framework/data/Debug.h"
#include "framework/data/SError.h"
#include "framework/graphics/UGraphicsFont.h"
#include "framework/views/TextEditMeasure.h"
#include "framework/views/UTextEdit.h"

#include <algorithm>
#include <new>

namespace UTextEdit {

namespace {

using TextEditMeasure::Width;

void Reserve(std::vector<int32_t>& table, size_t needed, size_t step)
{
    if (needed > table.capacity())
        table.reserve(needed + step);
}

// Keeps the spare room of the table within bounds once an edit has shrunk it.
void Trim(std::vector<int32_t>& table, size_t spare, size_t keep)
{
    if (table.capacity() - table.size() <= spare)
        return;
    std::vector<int32_t> trimmed;
    trimmed.reserve(table.size() + keep);
    trimmed.assign(table.begin(), table.end());
    table.swap(trimmed);
}

int32_t FitLine(GraphicsContext* context, const EditRecord* record, uint32_t position)
{
    const std::string& text = record->text;
    return UGraphics::FitText(context, text.data() + position,
                              int32_t(std::min<size_t>(text.size() - position, INT32_MAX)),
                              Width(record));
}

// A text ending in a carriage return has one empty line more; any other text has none, so a
// repeated final end left over from before an edit goes.
void EndWithLineBreakLine(EditRecord* record)
{
    const std::string& text = record->text;
    std::vector<int32_t>& table = record->lineEnds;
    while (table.size() > 2 && table.back() == table[table.size() - 2])
        table.pop_back();
    if (text.empty())
        table.assign({0, 0});
    else if (text.back() == '\r')
        table.push_back(int32_t(text.size()));
    record->lineCount = int32_t(table.size()) - 1;
}

void LayOutAll(EditRecord* record)
{
    GraphicsContext* context = TextEditMeasure::Context(record);
    std::vector<int32_t>& table = record->lineEnds;
    const uint32_t length = uint32_t(record->text.size());
    table.clear();
    table.reserve(std::max<size_t>(64, length / 50));
    table.push_back(0);
    for (uint32_t position = 0; position < length;) {
        position += uint32_t(FitLine(context, record, position));
        Reserve(table, table.size() + 1, 256);
        table.push_back(int32_t(position));
    }
    EndWithLineBreakLine(record);
    Trim(table, 16, 16);
    record->lineTableValid = true;
}

// The first line holding offset; the end of the text belongs to the last line.
int32_t LineHolding(const EditRecord* record, uint32_t offset)
{
    const auto& table = record->lineEnds;
    auto first = table.begin() + 1, last = table.begin() + record->lineCount + 1;
    auto found = std::upper_bound(first, last, int32_t(offset));
    if (found == last)
        return record->lineCount;
    return int32_t(found - table.begin());
}

// The bytes [offset, offset + oldCount) become newCount bytes of characters; the line table
// follows. Re-wrapping starts at the line before the edit, since a word may now fit there, and
// stops at the first new line end that an old line also ended at past the edit: from there on
// the text and so its wrapping are what they were.
ChangedLines Rewrap(EditRecord* record, uint32_t offset, uint32_t oldCount, const char* characters,
                    uint32_t newCount, size_t growStep, const char* inconsistency)
{
    TextEditMeasure::Check(record);
    EnsureLines(record);
    std::vector<int32_t>& table = record->lineEnds;
    if (size_t(record->lineCount) + 1 > table.size()) {
        DebugMessage<QB_DEBUG_VIEWS>(inconsistency);
        ThrowMissingObject();
    }
    std::string& text = record->text;
    offset = std::min<uint32_t>(offset, uint32_t(text.size()));
    oldCount = std::min<uint32_t>(oldCount, uint32_t(text.size()) - offset);
    const int32_t oldLineCount = record->lineCount;
    const int32_t holding = LineHolding(record, offset);
    const int32_t start = std::max(holding - 1, 1);
    const int32_t oldStartEnd = table[size_t(start)];

    try {
        text.replace(offset, oldCount, characters ? characters : "", newCount);
    } catch (const std::bad_alloc&) {
        ThrowOutOfMemory();
    }
    record->lineTableValid = false;
    try {
        // Line ends inside the replaced bytes are gone; those after it move with the edit.
        auto tableEnd = table.begin() + record->lineCount + 1;
        auto after = std::upper_bound(table.begin() + 1, tableEnd, int32_t(offset));
        auto kept = std::lower_bound(after, tableEnd, int32_t(offset + oldCount));
        auto firstKept = table.erase(after, kept);
        const int32_t delta = int32_t(newCount) - int32_t(oldCount);
        for (auto entry = firstKept; entry != table.end(); ++entry)
            *entry += delta;
        const size_t firstAfterEdit = size_t(firstKept - table.begin());

        GraphicsContext* context = TextEditMeasure::Context(record);
        std::vector<int32_t> newEnds;
        size_t match = firstAfterEdit;
        bool matched = false;
        for (uint32_t position = uint32_t(table[size_t(start) - 1]); position < text.size();) {
            const int32_t end = int32_t(position) + FitLine(context, record, position);
            // The line before the edit may keep its end while the edit's line changes.
            if (!newEnds.empty() || start == holding) {
                while (match < table.size() && table[match] < end)
                    ++match;
                if (match < table.size() && table[match] == end) {
                    matched = true;
                    break;
                }
            }
            newEnds.push_back(end);
            position = uint32_t(end);
        }
        auto replaceFrom = table.begin() + start;
        auto replaceTo = matched ? table.begin() + ptrdiff_t(match) : table.end();
        const size_t removed = size_t(replaceTo - replaceFrom);
        if (newEnds.size() > removed)
            Reserve(table, table.size() + newEnds.size() - removed, growStep);
        replaceFrom = table.begin() + start;
        replaceTo = matched ? table.begin() + ptrdiff_t(match) : table.end();
        if (newEnds.size() == removed) {
            std::copy(newEnds.begin(), newEnds.end(), replaceFrom);
        } else {
            table.erase(replaceFrom, replaceTo);
            table.insert(table.begin() + start, newEnds.begin(), newEnds.end());
        }
        EndWithLineBreakLine(record);
        Trim(table, 256, 16);
        record->lineTableValid = true;

        ChangedLines changed;
        const bool lineBeforeKept =
            start < holding && !newEnds.empty() && newEnds.front() == oldStartEnd;
        changed.first = lineBeforeKept ? start + 1 : start;
        // The line whose end matched may still have a new start.
        changed.last = matched ? start + int32_t(newEnds.size()) : record->lineCount;
        // Lines below an edit that changed the number of lines have all moved.
        if (record->lineCount != oldLineCount)
            changed.last = std::max(record->lineCount, oldLineCount);
        return changed;
    } catch (const std::bad_alloc&) {
        ThrowOutOfMemory();
    }
}

size_t InsertGrowth(uint32_t length)
{
    if (length < 256)
        return 32;
    if (length < 2048)
        return 128;
    return 256;
}

} // namespace

void EnsureLines(EditRecord* record)
{
    TextEditMeasure::Check(record);
    if (!record->lineTableValid) {
        try {
            LayOutAll(record);
        } catch (const std::bad_alloc&) {
            ThrowOutOfMemory();
        }
    }
}

ChangedLines LowInsert(EditRecord* record, uint32_t offset, const char* characters, uint32_t length)
{
    TextEditMeasure::Check(record);
    if (length == 0)
        return {};
    return Rewrap(record, offset, 0, characters, length, InsertGrowth(length),
                  "LowInsert - line count exceeds allocated count");
}

ChangedLines LowDelete(EditRecord* record, uint32_t offset, uint32_t count)
{
    TextEditMeasure::Check(record);
    if (count == 0 || offset >= record->text.size())
        return {};
    return Rewrap(record, offset, count, nullptr, 0, 8,
                  "LowDelete - line count exceeds allocated count");
}

ChangedLines LowReplace(EditRecord* record, uint32_t offset, uint32_t oldCount,
                        const char* characters, uint32_t newCount)
{
    TextEditMeasure::Check(record);
    if (oldCount == 0 && newCount == 0)
        return {};
    return Rewrap(record, offset, oldCount, characters, newCount, InsertGrowth(newCount),
                  "LowReplace - line count exceeds allocated count");
}

} // namespace UTextEdit
