/*
 * Converts integers to and from text, folds letters to lower case, and trims and splits text.
 * Texts come with a length and need no terminator. Character tests and case folding look up
 * 256-entry tables built at compile time, so they do not depend on the C locale. Conversions from
 * text first make a short terminated copy, let the C library parse it in 64 bits, then narrow the
 * result to 32. TrimTrailingBlanks, WordAt and the sign check share IsBlank, so they agree on what
 * a blank is.
 */
#include "framework/data/UText.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace UText {

namespace {

constexpr bool InRange(int code, int low, int high)
{
    return code >= low && code <= high;
}

constexpr std::array<uint8_t, 256> BuildClasses()
{
    std::array<uint8_t, 256> classes{};
    // A code may carry several bits: 'A' is both upper case and a hex digit, 0x80 | 0x20 = 0xA0.
    // The loop stops at 128, so higher codes keep the zero they started with.
    for (int code = 0; code < 128; ++code) {
        uint8_t bits = 0;
        if (InRange(code, 0, 8) || InRange(code, 14, 31) || code == 127)
            bits |= charClass_Control;
        if (InRange(code, 9, 13))
            bits |= charClass_WhiteSpace;
        if (code == ' ')
            bits |= charClass_Space;
        if (InRange(code, 33, 47) || InRange(code, 58, 64) || InRange(code, 91, 96) ||
            InRange(code, 123, 126))
            bits |= charClass_Punctuation;
        if (InRange(code, '0', '9'))
            bits |= charClass_Digit | charClass_HexDigit;
        if (InRange(code, 'A', 'F') || InRange(code, 'a', 'f'))
            bits |= charClass_HexDigit;
        if (InRange(code, 'a', 'z'))
            bits |= charClass_LowerCase;
        if (InRange(code, 'A', 'Z'))
            bits |= charClass_UpperCase;
        classes[code] = bits;
    }
    return classes;
}

// Shifts the 26 letters starting at from onto those starting at to: with 'A' and 'a', code 67
// ('C') becomes 67 - 65 + 97 = 99 ('c').
constexpr std::array<uint8_t, 256> BuildCaseTable(char from, char to)
{
    std::array<uint8_t, 256> table{};
    for (int code = 0; code < 256; ++code)
        table[code] = InRange(code, from, from + 25) ? uint8_t(code - from + to) : uint8_t(code);
    return table;
}

// One matching bit is enough; classes may combine several.
bool HasClass(uint8_t character, uint8_t classes)
{
    return (characterClasses[character] & classes) != 0;
}

// The C library's conversions need a terminated text; only the first 63 characters count.
struct TerminatedCopy
{
    // A null source gives an empty text whatever its length, which converts to 0.
    TerminatedCopy(const char* source, uint32_t length)
    {
        length = source ? std::min<uint32_t>(length, sizeof text - 1) : 0;
        if (length)
            std::memcpy(text, source, length);
        text[length] = '\0';
    }

    // Skips the same leading blanks as the C conversion does, to find the sign it saw. The
    // terminator is not a blank, so the scan ends inside the copy.
    bool IsNegative() const
    {
        const char* first = text;
        while (IsBlank(uint8_t(*first)))
            ++first;
        return *first == '-';
    }

    char text[64];
};

} // namespace

constinit const std::array<uint8_t, 256> characterClasses = BuildClasses();
constinit const std::array<uint8_t, 256> lowerCaseTable = BuildCaseTable('A', 'a');
constinit const std::array<uint8_t, 256> upperCaseTable = BuildCaseTable('a', 'A');

uint32_t IntToText(char* buffer, uint32_t maximum, int32_t value, bool group)
{
    // The longest result, -2,147,483,648, takes 14 characters.
    char storage[16];
    char* end = storage + sizeof storage;
    char* start = end;
    // Negating as unsigned also works for the lowest value, whose magnitude 2147483648 does not
    // fit an int32_t.
    uint32_t magnitude = value < 0 ? 0u - uint32_t(value) : uint32_t(value);
    int digits = 0;
    do {
        // Digits are made from the right, so a comma goes in before the fourth and the seventh:
        // 1234567 becomes 1,234,567.
        if (group && digits > 0 && digits % 3 == 0)
            *--start = ',';
        *--start = char('0' + magnitude % 10);
        magnitude /= 10;
        ++digits;
    } while (magnitude > 0);
    if (value < 0)
        *--start = '-';
    // A short buffer loses the end of the text, not its start: -1234 with a maximum of 3 gives
    // -12.
    uint32_t length = std::min(uint32_t(end - start), maximum);
    if (length)
        std::memcpy(buffer, start, length);
    return length;
}

int32_t TextToInt(const char* text, uint32_t length, int base)
{
    TerminatedCopy copy(text, length);
    // Parsing in 64 bits lets the clamp see values beyond 32 bits: 99999999999 gives 2147483647.
    long long value = std::strtoll(copy.text, nullptr, base);
    return int32_t(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

uint32_t TextToUnsigned(const char* text, uint32_t length, int base)
{
    // As a 32-bit unsigned long conversion: a negated magnitude wraps, but a magnitude
    // beyond 32 bits saturates.
    TerminatedCopy copy(text, length);
    // The library sets errno on overflow but does not clear it on success, so an old ERANGE would
    // be mistaken for a new one.
    errno = 0;
    unsigned long long value = std::strtoull(copy.text, nullptr, base);
    bool negative = copy.IsNegative();
    // For a text with a minus the library returns the value negated in 64 bits, and negating again
    // recovers the magnitude. -1 gives magnitude 1 and the result 0xFFFFFFFF; -4294967297 is too
    // large and gives UINT32_MAX.
    unsigned long long magnitude = negative ? 0ull - value : value;
    if (errno == ERANGE || magnitude > UINT32_MAX)
        return UINT32_MAX;
    return negative ? 0u - uint32_t(magnitude) : uint32_t(magnitude);
}

void LowerCase(char* buffer, uint32_t length)
{
    // The cast to uint8_t keeps codes above 127 from becoming negative indexes where char is
    // signed.
    for (uint32_t i = 0; i < length; ++i)
        buffer[i] = char(lowerCaseTable[uint8_t(buffer[i])]);
}

uint32_t TrimTrailingBlanks(const char* text, uint32_t length)
{
    while (length > 0 && IsBlank(uint8_t(text[length - 1])))
        --length;
    return length;
}

bool IsBlank(uint8_t character)
{
    return HasClass(character, charClass_WhiteSpace | charClass_Space);
}

bool IsGraphic(uint8_t character)
{
    return HasClass(character, charClass_Punctuation | charClass_Digit | charClass_LowerCase |
                                   charClass_UpperCase);
}

// Of the blanks only the space counts; tabs and line ends do not.
bool IsPrintable(uint8_t character)
{
    return IsGraphic(character) || HasClass(character, charClass_Space);
}

// When it returns false, wordStart and wordLength are left untouched.
bool WordAt(const char* text, uint32_t length, uint32_t position, uint32_t& wordStart,
            uint32_t& wordLength)
{
    if (position >= length)
        return false;
    // The character at position decides which kind of run is sought. In "ab  cd", position 3 is a
    // blank, so the run starts at 2 and is 2 long.
    bool blank = IsBlank(uint8_t(text[position]));
    auto sameKind = [&](uint32_t index) { return IsBlank(uint8_t(text[index])) == blank; };
    uint32_t start = position;
    while (start > 0 && sameKind(start - 1))
        --start;
    uint32_t end = position + 1;
    while (end < length && sameKind(end))
        ++end;
    wordStart = start;
    wordLength = end - start;
    return true;
}

} // namespace UText
