/*
 * Checks the records that carry a face, size, style, alignment and colour, from creation through
 * change to disposal. A FontIdentifier resolves a number or a length-prefixed name to a face name,
 * and the record builders pass that on into the record's font request. Records made here are
 * disposed of by the test that made them, whereas the default record is shared, constant and must
 * survive attempts to change or dispose of it.
 */
#include "framework/graphics/UFontRecord.h"

#include "tests/text/ExpectError.h"

#include <gtest/gtest.h>

using namespace UGraphics;

namespace {

bool IsBlack(const Colour& colour)
{
    return colour.red == 0 && colour.green == 0 && colour.blue == 0;
}

std::vector<uint8_t> Counted(const std::string& text)
{
    // The vector is one byte longer than the text and is filled with the length, then the text
    // overwrites everything after the first byte. "Times" becomes 5, T, i, m, e, s. The length has
    // to fit in one byte, so texts stay at 255 characters or fewer.
    std::vector<uint8_t> bytes(text.size() + 1, uint8_t(text.size()));
    std::copy(text.begin(), text.end(), bytes.begin() + 1);
    return bytes;
}

TEST(FontIdentifier, BuiltInFaces)
{
    // Numbers without a face of their own, such as -77, resolve to the same face as 0.
    EXPECT_EQ(FontIdentifier(0).FaceName(), "MS Sans Serif");
    EXPECT_EQ(FontIdentifier(fontId_System).FaceName(), "MS Sans Serif");
    EXPECT_EQ(FontIdentifier(fontId_Application).FaceName(), "MS Sans Serif");
    EXPECT_EQ(FontIdentifier(fontId_Fixed).FaceName(), "Courier New");
    EXPECT_EQ(FontIdentifier(fontId_Arial).FaceName(), "Arial");
    EXPECT_EQ(FontIdentifier(fontId_Times).FaceName(), "Times New Roman");
    EXPECT_EQ(FontIdentifier(-77).FaceName(), "MS Sans Serif");
}

TEST(FontIdentifier, NamesAreCopiedAndCutTo31Characters)
{
    std::vector<uint8_t> name = Counted("Helvetica");
    FontIdentifier face(name.data());
    // Changing the buffer after construction shows that the identifier kept its own copy;
    // otherwise the face would read "Xelvetica".
    name[1] = 'X';
    EXPECT_EQ(face.FaceName(), "Helvetica");
    std::vector<uint8_t> longName = Counted(std::string(200, 'n'));
    EXPECT_EQ(FontIdentifier(longName.data()).FaceName(), std::string(31, 'n'));
    // The cast makes this a null name pointer, an input distinct from the integer 0, and it too
    // gives the default face.
    EXPECT_EQ(FontIdentifier(static_cast<const uint8_t*>(nullptr)).FaceName(), "MS Sans Serif");
}

TEST(FontRecord, NewRecordFromFaceSizeAndStyle)
{
    TextStyle* record = NewFontRecord(fontId_Fixed, 10, 0, 0);
    EXPECT_EQ(record->request.face, "Courier New");
    EXPECT_EQ(record->request.characterHeight, 10);
    EXPECT_FALSE(record->request.bold || record->request.italic || record->request.underline);
    EXPECT_EQ(record->size, 10);
    EXPECT_EQ(record->alignment, textAlign_Left);
    EXPECT_TRUE(IsBlack(record->colour));
    EXPECT_FALSE(record->constant);
    DisposeFontRecord(record);
}

TEST(FontRecord, StyleBitsReachTheRequest)
{
    // Outline is mixed in to show that the other four style bits still arrive alongside it.
    TextStyle* record = NewFontRecord(fontId_Times, 12,
                                      fontStyle_Bold | fontStyle_Italic | fontStyle_Underline |
                                          fontStyle_Outline | fontStyle_StrikeOut);
    EXPECT_TRUE(record->request.bold);
    EXPECT_TRUE(record->request.italic);
    EXPECT_TRUE(record->request.underline);
    EXPECT_TRUE(record->request.strikeOut);
    DisposeFontRecord(record);
}

TEST(FontRecord, DefaultRecord)
{
    const TextStyle* record = GetDefaultFontRecord();
    EXPECT_EQ(record->request.face, "MS Sans Serif");
    EXPECT_EQ(record->request.characterHeight, 8);
    EXPECT_TRUE(record->request.bold);
    EXPECT_EQ(record->style, fontStyle_Bold);
    EXPECT_TRUE(record->constant);
    // The getters accept a null record and answer with the default record's values: size 8,
    // alignment 1 and black.
    EXPECT_EQ(GetFontRecordSize(nullptr), 8);
    EXPECT_EQ(GetFontRecordAlignment(nullptr), 1);
    EXPECT_TRUE(IsBlack(GetFontRecordColour(nullptr)));
}

TEST(FontRecord, ConstantAndMissingRecordsCannotBeChanged)
{
    TextStyle* defaultRecord = GetDefaultFontRecord();
    // Setters tell the two refusals apart by id: 14 for a constant record, 2 for a missing one.
    // Both belong to error class 1.
    EXPECT_SERROR(1, 14, SetFontRecordSize(defaultRecord, 12));
    EXPECT_SERROR(1, 14, SetFontRecordColour(defaultRecord, {0xFFFF, 0, 0}));
    EXPECT_SERROR(1, 2, SetFontRecordSize(nullptr, 12));
    EXPECT_SERROR(1, 2, SetFontRecordColour(nullptr, {0xFFFF, 0, 0}));
    // Disposing of the constant record or of null must do nothing. The default record is read
    // again below, so freeing it here would break those checks.
    DisposeFontRecord(defaultRecord);
    DisposeFontRecord(nullptr);
    EXPECT_EQ(GetDefaultFontRecord()->size, 8);
    EXPECT_TRUE(IsBlack(GetDefaultFontRecord()->colour));
}

TEST(FontRecord, SizeChangesReportWhetherTheyChangedAnything)
{
    TextStyle* record = NewFontRecord(fontId_Arial, 9, 0);
    // The result says whether the size differed: 9 over 9 is false, 14 over 9 is true. A real
    // change has to reach both the record's size and the height in its font request.
    EXPECT_FALSE(SetFontRecordSize(record, 9));
    EXPECT_TRUE(SetFontRecordSize(record, 14));
    EXPECT_EQ(record->request.characterHeight, 14);
    EXPECT_EQ(GetFontRecordSize(record), 14);
    SetFontRecordColour(record, {0x1234, 0x5678, 0x9ABC});
    EXPECT_EQ(GetFontRecordColour(record).green, 0x5678);
    DisposeFontRecord(record);
}

TEST(FontRecord, RecordFromDescription)
{
    std::vector<uint8_t> name = Counted("Times");
    FontDescription description;
    description.face = name.data();
    description.size = 24;
    description.style = fontStyle_Italic;
    description.alignment = textAlign_Centre;
    description.textColour = Colour{0xFFFF, 0, 0};
    description.secondColour = Colour{0, 0, 0xFFFF};
    description.extraValue = 77;
    TextStyle* record = NewFontRecordFromDescription(description);
    EXPECT_EQ(record->request.face, "Times");
    EXPECT_EQ(record->size, 24);
    EXPECT_TRUE(record->request.italic);
    EXPECT_EQ(record->alignment, textAlign_Centre);
    EXPECT_EQ(record->colour.red, 0xFFFF);
    EXPECT_EQ(record->secondColour.blue, 0xFFFF);
    EXPECT_EQ(record->extraValue, 77u);
    DisposeFontRecord(record);

    // This description sets no colours, so both colours of the record must come out black.
    FontDescription plain;
    plain.face = fontId_Fixed;
    plain.size = 10;
    record = NewFontRecordFromDescription(plain);
    EXPECT_TRUE(IsBlack(record->colour));
    EXPECT_TRUE(IsBlack(record->secondColour));
    DisposeFontRecord(record);
}

} // namespace
