/*
 * Creates, changes and reads font records, each holding a ready font request beside the plain
 * values it was made from. Reading accepts a null record and answers from the shared default;
 * changing goes through ChangeableRecord, which raises an error for null or constant records.
 * Records from the two New functions belong to the caller and end in DisposeFontRecord.
 */
#include "framework/graphics/UFontRecord.h"

#include "framework/data/SError.h"

#include <new>

namespace UGraphics {

namespace {

constexpr int16_t errorId_ConstantFont = 14;

TextStyle* AllocateRecord()
{
    // The non-throwing form lets a failed allocation of the record be reported as the framework's
    // own error.
    auto* record = new (std::nothrow) TextStyle();
    if (!record)
        ThrowOutOfMemory();
    return record;
}

// Returns the record it was given, so a setter can check and assign in one expression.
TextStyle* ChangeableRecord(TextStyle* record)
{
    if (!record)
        ThrowMissingObject();
    if (record->constant)
        ThrowError(ErrorClass::Program, errorId_ConstantFont);
    return record;
}

const TextStyle& RecordOrDefault(const TextStyle* record)
{
    return record ? *record : *GetDefaultFontRecord();
}

} // namespace

platform::FontRequest MakeFontRequest(const FontIdentifier& face, int32_t size, uint32_t style)
{
    platform::FontRequest request;
    request.face = face.FaceName();
    request.characterHeight = size;
    // Each test leaves a non-zero bit value or 0. The outline bit is not passed on.
    request.bold = style & fontStyle_Bold;
    request.italic = style & fontStyle_Italic;
    request.underline = style & fontStyle_Underline;
    request.strikeOut = style & fontStyle_StrikeOut;
    return request;
}

TextStyle* GetDefaultFontRecord()
{
    // Built on the first call and shared by all callers from then on. The constant flag keeps the
    // setters from changing it and DisposeFontRecord from deleting an object that did not come
    // from new.
    static TextStyle defaultRecord = [] {
        TextStyle record;
        record.request = MakeFontRequest(fontId_System, 8, fontStyle_Bold);
        record.size = 8;
        record.style = fontStyle_Bold;
        record.alignment = textAlign_Left;
        record.constant = true;
        return record;
    }();
    return &defaultRecord;
}

// The last argument is ignored. The colours keep their default value until SetFontRecordColour
// sets one.
TextStyle* NewFontRecord(const FontIdentifier& face, int32_t size, uint32_t style, int32_t)
{
    TextStyle* record = AllocateRecord();
    record->request = MakeFontRequest(face, size, style);
    record->size = size;
    record->style = style;
    record->alignment = textAlign_Left;
    return record;
}

TextStyle* NewFontRecordFromDescription(const FontDescription& description)
{
    TextStyle* record = AllocateRecord();
    record->request = MakeFontRequest(description.face, description.size, description.style);
    record->size = description.size;
    record->style = description.style;
    record->alignment = description.alignment;
    record->extraValue = description.extraValue;
    // A colour absent from the description becomes the default Colour, so the record no longer
    // shows whether one was given.
    record->colour = description.textColour.value_or(Colour{});
    record->secondColour = description.secondColour.value_or(Colour{});
    return record;
}

void DisposeFontRecord(TextStyle* record)
{
    if (record && !record->constant)
        delete record;
}

bool SetFontRecordSize(TextStyle* record, int32_t size)
{
    // The check comes first, so a constant record raises the error even when the size would stay
    // the same.
    ChangeableRecord(record);
    if (record->size == size)
        return false;
    // The size is held twice, for the font request and for GetFontRecordSize, and both must change
    // together.
    record->request.characterHeight = size;
    record->size = size;
    return true;
}

void SetFontRecordColour(TextStyle* record, const Colour& colour)
{
    ChangeableRecord(record)->colour = colour;
}

int32_t GetFontRecordSize(const TextStyle* record)
{
    return RecordOrDefault(record).size;
}

int32_t GetFontRecordAlignment(const TextStyle* record)
{
    return RecordOrDefault(record).alignment;
}

Colour GetFontRecordColour(const TextStyle* record)
{
    return RecordOrDefault(record).colour;
}

} // namespace UGraphics
