#pragma once

#include "framework/graphics/UFontIdentifier.h"
#include "framework/graphics/UGraphics.h"
#include "platform/text/FontRequest.h"

#include <cstdint>
#include <optional>
#include <string>

// Font style bits.
constexpr uint32_t fontStyle_Bold = 0x01;
constexpr uint32_t fontStyle_Italic = 0x02;
constexpr uint32_t fontStyle_Underline = 0x04;
constexpr uint32_t fontStyle_Outline = 0x08; // no effect on this platform
constexpr uint32_t fontStyle_StrikeOut = 0x10;

// Text alignments of font records, wrapped text and laid-out lines; any other value is left.
constexpr int32_t textAlign_Left = 1;
constexpr int32_t textAlign_Right = 2;
constexpr int32_t textAlign_Centre = 3;

// The whiteboard's description of a font, as the text options dialog fills it in and text
// messages carry it.
struct FontDescription
{
    FontIdentifier face;
    std::string styleName; // not used for fonts
    int32_t size = 0;      // character height in pixels
    uint32_t style = 0;
    int32_t alignment = 0;
    std::optional<Colour> textColour;
    std::optional<Colour> secondColour;
    uint32_t extraValue = 0;
};

// A font record: the font object that controls, labels and text views own.
struct TextStyle
{
    platform::FontRequest request;
    int32_t size = 0;
    uint32_t style = 0;
    int32_t alignment = 0;
    uint32_t extraValue = 0; // carried over from a description; nothing reads it
    Colour colour{};
    Colour secondColour{}; // carried over from a description; nothing reads it
    bool constant = false; // a constant record is never changed or disposed of
};

namespace UGraphics {

// The font request for a face, a size and style bits.
platform::FontRequest MakeFontRequest(const FontIdentifier& face, int32_t size, uint32_t style);

// The default text style: bold "MS Sans Serif" of size 8, left-aligned, black, constant.
TextStyle* GetDefaultFontRecord();

TextStyle* NewFontRecord(const FontIdentifier& face, int32_t size, uint32_t style,
                         int32_t unused = 0);
TextStyle* NewFontRecordFromDescription(const FontDescription& description);
// None and constant records are left alone.
void DisposeFontRecord(TextStyle* record);

// Missing records raise error 1/2, constant ones 1/14. True when the size changed (callers
// measure their text again).
bool SetFontRecordSize(TextStyle* record, int32_t size);
void SetFontRecordColour(TextStyle* record, const Colour& colour);

// None stands for the default record.
int32_t GetFontRecordSize(const TextStyle* record);
int32_t GetFontRecordAlignment(const TextStyle* record);
Colour GetFontRecordColour(const TextStyle* record);

} // namespace UGraphics
