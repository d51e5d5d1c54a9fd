#pragma once

#include <array>
#include <cstdarg>
#include <cstdint>

// The framework's text toolkit: a formatter in the manner of the C library's, integer and text
// conversion, case folding and the character classes of the text engine.
namespace UText {

// Writes at most maximum characters, without a terminator, and returns how many it wrote.
// Conversions: % c d i u o x X p s n, with flags - + space # 0, width and precision (digits
// or *), and size modifiers h (16-bit), l and L (no change). Integer arguments and * take an
// int each; %p takes a pointer and prints its low 32 bits as eight upper-case hex digits;
// %s takes a zero-terminated const char*, %#s a counted string (const unsigned char*, length
// byte first); %n stores the count so far through an int* (short* with h). An unknown
// conversion ends the output there.
uint32_t FormatText(char* buffer, uint32_t maximum, const char* format, ...);
uint32_t FormatTextList(char* buffer, uint32_t maximum, const char* format, va_list arguments);

// Decimal text of value, "," between groups of three digits when group is set; at most
// maximum characters, no terminator. Returns the length written.
uint32_t IntToText(char* buffer, uint32_t maximum, int32_t value, bool group);
// Convert the first 63 characters at most, as the C library's long conversions do with that
// base, saturating at the limits of 32 bits.
int32_t TextToInt(const char* text, uint32_t length, int base);
uint32_t TextToUnsigned(const char* text, uint32_t length, int base);

void LowerCase(char* buffer, uint32_t length);
// The length of text without its trailing blank characters.
uint32_t TrimTrailingBlanks(const char* text, uint32_t length);

// Character classes, one byte per character code; codes 128 to 255 belong to none.
constexpr uint8_t charClass_Control = 0x01;
constexpr uint8_t charClass_WhiteSpace = 0x02;
constexpr uint8_t charClass_Space = 0x04;
constexpr uint8_t charClass_Punctuation = 0x08;
constexpr uint8_t charClass_Digit = 0x10;
constexpr uint8_t charClass_HexDigit = 0x20;
constexpr uint8_t charClass_LowerCase = 0x40;
constexpr uint8_t charClass_UpperCase = 0x80;

extern const std::array<uint8_t, 256> characterClasses;
// A to Z folded to a to z, and the reverse; every other code maps to itself.
extern const std::array<uint8_t, 256> lowerCaseTable;
extern const std::array<uint8_t, 256> upperCaseTable;

bool IsBlank(uint8_t character);     // white space or space
bool IsGraphic(uint8_t character);   // punctuation, digit or letter
bool IsPrintable(uint8_t character); // graphic or space

// The run of blanks, or of non-blank characters, around position. False when position lies
// at or after the end.
bool WordAt(const char* text, uint32_t length, uint32_t position, uint32_t& wordStart,
            uint32_t& wordLength);

} // namespace UText
