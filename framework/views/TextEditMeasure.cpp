/*
 * Selects a record's font in the screen context and turns line-table entries into lengths and
 * horizontal positions. The line functions read the table as it stands, so it has to be valid
 * before they are called. Lines count from 1.
 */
#include "framework/views/TextEditMeasure.h"

#include "framework/data/SError.h"
#include "framework/graphics/UFontLayout.h"
#include "framework/graphics/UGraphicsFont.h"

namespace TextEditMeasure {

GraphicsContext* Context(EditRecord* record)
{
    GraphicsContext* context = UGraphics::GetScreenGraphics();
    // Every edit measures several times; the font is opened only when another one is selected.
    const TextStyle* font = record->font;
    if (!context->font || context->fontFace != font->request.face ||
        context->fontSize != font->size || context->fontStyle != font->style)
        UGraphics::SetTextStyle(context, font);
    return context;
}

void Check(const EditRecord* record)
{
    if (!record)
        ThrowMissingObject();
}

uint32_t VisibleLength(const EditRecord* record, int32_t line)
{
    // An empty line is tested for first, since the byte before it belongs to the previous line.
    uint32_t start = LineStart(record, line), end = LineEnd(record, line);
    if (end > start && record->text[end - 1] == '\r')
        --end;
    return end - start;
}

int32_t LineLeft(EditRecord* record, GraphicsContext* context, int32_t line)
{
    const Rect& rect = record->textRect;
    int32_t alignment = UGraphics::GetFontRecordAlignment(record->font);
    if (alignment != textAlign_Right && alignment != textAlign_Centre)
        return rect.left;
    // Trailing space is not measured, so it does not shift the line. In a rectangle from 0 to 100,
    // a 30-pixel line starts at 70 when right-aligned and at 35 when centred.
    const char* start = record->text.data() + LineStart(record, line);
    int32_t length = UFontLayout::LengthWithoutTrailingSpace(
        start, int32_t(LineEnd(record, line) - LineStart(record, line)));
    int32_t width = UGraphics::TextWidth(context, start, length);
    if (alignment == textAlign_Right)
        return rect.right - width;
    return (rect.left + rect.right) / 2 - width / 2;
}

int32_t Width(const EditRecord* record)
{
    return record->textRect.right - record->textRect.left;
}

} // namespace TextEditMeasure
