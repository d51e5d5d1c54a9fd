/*
 * Exercises a printf-like formatter, number conversions, character tables, word finding and
 * counted strings. Formatting cases run through Format into FormatWithMaximum, which calls
 * FormatTextList and keeps the result beside its format for ExpectAll to compare. The functions
 * that write text report its length, so results are cut out by count and not read up to a
 * terminator.
 */
#include "framework/data/UText.h"
#include "framework/data/CountedString.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace UText;

namespace {

// Keeps the format with its result, so that a failing comparison can name the format that produced
// it.
struct Formatted
{
    std::string format;
    std::string text;
};

// Formats into a buffer with a guard byte past the maximum, which must survive.
Formatted FormatWithMaximum(uint32_t maximum, const char* format, ...)
{
    // With a maximum of 0 the buffer is the guard byte alone, so even a terminator written there
    // would be noticed.
    std::vector<char> buffer(maximum + 1, '@');
    va_list arguments;
    va_start(arguments, format);
    uint32_t count = FormatTextList(buffer.data(), maximum, format, arguments);
    va_end(arguments);
    EXPECT_LE(count, maximum) << format;
    EXPECT_EQ(buffer[maximum], '@') << format;
    return {format, std::string(buffer.data(), count)};
}

// The maximum of 256 is longer than any output expected through this function, so nothing is cut.
// The arguments go on through an ellipsis, so they must be plain values or pointers, and small
// integers arrive as int.
template <typename... Arguments> Formatted Format(const char* format, Arguments... arguments)
{
    return FormatWithMaximum(256, format, arguments...);
}

// Text behind a length byte, the form that %#s takes. Only the address reaches the formatter, so
// the object must outlive the call.
struct Counted
{
    explicit Counted(std::string_view text) { CountedString::FromText(bytes, text); }
    uint8_t bytes[CountedString::bufferSize];
};

struct FormatCase
{
    Formatted actual;
    std::string expected;
};

// The results are already formatted by the time the table arrives; a mismatch does not stop the
// rows after it.
void ExpectAll(const std::vector<FormatCase>& cases)
{
    for (const auto& test : cases)
        EXPECT_EQ(test.actual.text, test.expected) << "format \"" << test.actual.format << "\"";
}

} // namespace

TEST(UTextFormatTest, TheProgramsOwnFormats)
{
    // In these formats the # flag makes %s read a counted string, while plain %s reads a
    // terminated one such as "file.cpp".
    Counted alice("Alice");
    Counted bob("Bob");
    // The name has 29 characters. Precision 22 cuts it after "Fitzgerald", and width 22 pads Bob
    // to the same column.
    Counted longName("Bartholomew Fitzgerald-Smythe");
    Counted hello("hello there");
    ExpectAll({
        {Format("%#10.10s", alice.bytes), "     Alice"},
        {Format("%#-22.22s|", bob.bytes), "Bob                   |"},
        {Format("%#-22.22s|", longName.bytes), "Bartholomew Fitzgerald|"},
        {Format("\r%#10.10s:  %#s", alice.bytes, hello.bytes), "\r     Alice:  hello there"},
        {Format("Would you like to connect to %#s?", bob.bytes),
         "Would you like to connect to Bob?"},
        {Format("ID %hi/%hi [%li]", 4, 103, 2), "ID 4/103 [2]"},
        {Format("ID %hi/%hi @ %s #%lu", 3, 101, "file.cpp", 12u), "ID 3/101 @ file.cpp #12"},
        {Format("%d.%d.%d.%d", 192, 168, 0, 1), "192.168.0.1"},
    });
}

// The l and L sizes take plain 32-bit arguments here. Both h and hh keep the low 16 bits: 65535
// prints as -1 with %hd, and 0x12345 prints as 2345 with %hhx, where the C library would print 45.
TEST(UTextFormatTest, SignsAndDigits)
{
    // A precision sets the least number of digits and switches off zero padding, so %08.3d of 7 is
    // five blanks and "007". With precision 0 the value zero has no digits at all. Plus wins over
    // blank, a minus sign over both, and unsigned conversions ignore the two flags.
    ExpectAll({
        {Format("%05d", -42), "-0042"},
        {Format("%+06d", 42), "+00042"},
        {Format("%-05d|", 42), "42   |"},
        {Format("%0d", 0), "0"},
        {Format("%.0d|", 0), "|"},
        {Format("%5.0d|", 0), "     |"},
        {Format("%d", 0), "0"},
        {Format("%.5d", -42), "-00042"},
        {Format("%08.3d", 7), "     007"},
        {Format("%-5d|", 7), "7    |"},
        {Format("%+d", 5), "+5"},
        {Format("% d", 5), " 5"},
        {Format("% +d", 5), "+5"},
        {Format("%+d", -5), "-5"},
        {Format("% u", 5u), "5"},
        {Format("%+u", 5u), "5"},
        {Format("%hd", 65535), "-1"},
        {Format("%hu", 65536), "0"},
        {Format("%hhx", 0x12345), "2345"},
        {Format("%d", INT_MIN), "-2147483648"},
        {Format("%u", UINT_MAX), "4294967295"},
        {Format("%ld %Li", 1, 2), "1 2"},
    });
}

TEST(UTextFormatTest, RadixAndAlternateForms)
{
    // The prefix counts towards the width: %#08x of 255 is "0x" and six digits. For octal, # only
    // makes sure of a leading zero, so 0 stays "0", even with precision 0. Pointers print as eight
    // upper-case digits without a prefix.
    ExpectAll({
        {Format("%#x", 255), "0xff"},
        {Format("%#X", 255), "0XFF"},
        {Format("%x %X", 0xdeadbeef, 0xdeadbeef), "deadbeef DEADBEEF"},
        {Format("%#08x", 255), "0x0000ff"},
        {Format("%#o", 8), "010"},
        {Format("%o", 8), "10"},
        {Format("%#o", 0), "0"},
        {Format("%#.0o", 0), "0"},
        {Format("%#05o", 8), "00010"},
        {Format("%p", reinterpret_cast<const void*>(uintptr_t(0x1234ABCD))), "1234ABCD"},
        {Format("%p", static_cast<const void*>(nullptr)), "00000000"},
    });
}

TEST(UTextFormatTest, TextCharactersAndWidths)
{
    Counted ten("abcdefghij");
    Counted two("ab");
    // A precision never reads past the counted length, so "ab" stays two characters at %.3. %c
    // keeps the low byte, making 'A' + 256 an A. A negative * width means left-justified, and a
    // negative * precision counts as none, so 0 still prints. Null strings print as nothing.
    ExpectAll({
        {Format("%#.3s", ten.bytes), "abc"},
        {Format("%#.3s", two.bytes), "ab"},
        {Format("%.3s", "abcdef"), "abc"},
        {Format("%5s|%-5s|", "ab", "cd"), "   ab|cd   |"},
        {Format("[%s]", static_cast<const char*>(nullptr)), "[]"},
        {Format("[%#s]", static_cast<const unsigned char*>(nullptr)), "[]"},
        {Format("%c%3c%-3c|", 'A' + 256, 'B', 'C'), "A  BC  |"},
        {Format("100%%"), "100%"},
        {Format("%*d|%*d", 5, 42, -5, 42), "   42|42   "},
        {Format("%.*d|%.*d", 4, 7, -1, 0), "0007|0"},
        {Format("%-+-#0 5d|", 3), "+3   |"},
    });
}

TEST(UTextFormatTest, AnUnknownConversionStopsTheOutput)
{
    // What was written before the bad directive stays, but "cd" after it is lost. A format that
    // ends inside a directive is treated the same way.
    ExpectAll({
        {Format("ab%qcd", 1), "ab"},
        {Format("ab%5"), "ab"},
        {Format("ab%"), "ab"},
    });
}

TEST(UTextFormatTest, TheMaximumEndsTheOutputAnywhere)
{
    Counted alice("Alice");
    // The cut can fall inside padding, a prefix or digits: "   42" cut at 4 is "   4", and
    // "0x0000ff" cut at 3 is "0x0". The two billion digits of the last row must stop at the
    // maximum too, not be built in full first.
    ExpectAll({
        {FormatWithMaximum(2, "abc"), "ab"},
        {FormatWithMaximum(4, "%5d", 42), "   4"},
        {FormatWithMaximum(2, "%5d", 42), "  "},
        {FormatWithMaximum(7, "%#-10.10s|", alice.bytes), "Alice  "},
        {FormatWithMaximum(3, "%#08x", 255), "0x0"},
        {FormatWithMaximum(1, "%d", -7), "-"},
        {FormatWithMaximum(10, "%.2000000000d", 1), "0000000000"},
    });
}

TEST(UTextFormatTest, CountStoresAndAZeroMaximum)
{
    // Starting at -1 shows whether a store took place, since a stored count cannot be negative.
    int count = -1;
    short shortCount = -1;
    EXPECT_EQ(Format("ab%ncd%hn", &count, &shortCount).text, "abcd");
    EXPECT_EQ(count, 2);
    EXPECT_EQ(shortCount, 4);

    // Output that has reached the maximum ends before a later %n.
    count = -1;
    EXPECT_EQ(FormatWithMaximum(3, "abc%n", &count).text, "abc");
    EXPECT_EQ(count, -1);

    EXPECT_EQ(FormatWithMaximum(0, "abc").text, "");
}

TEST(UTextTest, IntToText)
{
    struct Case
    {
        int32_t value;
        bool group;
        uint32_t maximum;
        std::string expected;
    };
    // A short maximum keeps the leading characters, so "-1,234,567" cut at 3 is "-1,". INT_MIN is
    // included because its magnitude, 2147483648, does not fit a signed 32-bit number.
    const Case cases[] = {
        {-1234567, true, 32, "-1,234,567"}, {0, true, 32, "0"},
        {1234, false, 32, "1234"},          {123, true, 32, "123"},
        {123456, true, 32, "123,456"},      {INT_MIN, true, 32, "-2,147,483,648"},
        {-1234567, true, 3, "-1,"},         {5, false, 0, ""},
    };
    for (const auto& test : cases) {
        char buffer[33] = {};
        uint32_t length = IntToText(buffer, test.maximum, test.value, test.group);
        EXPECT_EQ(std::string(buffer, length), test.expected) << test.value;
    }
}

TEST(UTextTest, TextToNumbersBehaveAsThirtyTwoBitConversions)
{
    // The length is separate from the text so that a conversion can be told to stop early: "12345"
    // with length 3 gives 123.
    struct Case
    {
        std::string text;
        uint32_t length;
        int base;
        int32_t signedValue;
        uint32_t unsignedValue;
    };
    // Sixty-four characters, of which the last is the only digit that is not zero. The expected
    // result is 0, so the conversion does not get as far as the 7.
    const std::string longDigits = std::string(63, '0') + "7";
    // Values out of range stop at the nearest limit: 4294967296 gives INT32_MAX and UINT32_MAX. A
    // small negative number read as unsigned wraps instead, so -42 becomes 4294967254. Base 0
    // takes the base from the prefix, and text without digits gives 0.
    const Case cases[] = {
        {"123", 3, 10, 123, 123},
        {" -42x", 5, 10, -42, 4294967254u},
        {"ff", 2, 16, 255, 255},
        {"0x1A", 4, 0, 26, 26},
        {"12345", 3, 10, 123, 123},
        {"4294967295", 10, 10, INT32_MAX, UINT32_MAX},
        {"4294967296", 10, 10, INT32_MAX, UINT32_MAX},
        {"-99999999999", 12, 10, INT32_MIN, UINT32_MAX},
        {"-1", 2, 10, -1, UINT32_MAX},
        {longDigits, uint32_t(longDigits.size()), 10, 0, 0},
        {"", 0, 10, 0, 0},
        {"abc", 3, 10, 0, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(TextToInt(test.text.data(), test.length, test.base), test.signedValue);
        EXPECT_EQ(TextToUnsigned(test.text.data(), test.length, test.base), test.unsignedValue);
    }
}

TEST(UTextTest, CharacterClassBoundaries)
{
    // Codes on either side of the class edges, such as 8 and 9 or F and G. An entry may combine
    // bits, as digits do with hex digits; the space has a class apart from the other white space,
    // and the codes tested from 128 up have none.
    const std::pair<int, uint8_t> cases[] = {
        {0, charClass_Control},
        {8, charClass_Control},
        {9, charClass_WhiteSpace},
        {13, charClass_WhiteSpace},
        {14, charClass_Control},
        {31, charClass_Control},
        {' ', charClass_Space},
        {'!', charClass_Punctuation},
        {'/', charClass_Punctuation},
        {'0', charClass_Digit | charClass_HexDigit},
        {'9', charClass_Digit | charClass_HexDigit},
        {':', charClass_Punctuation},
        {'@', charClass_Punctuation},
        {'A', charClass_UpperCase | charClass_HexDigit},
        {'F', charClass_UpperCase | charClass_HexDigit},
        {'G', charClass_UpperCase},
        {'Z', charClass_UpperCase},
        {'[', charClass_Punctuation},
        {'`', charClass_Punctuation},
        {'a', charClass_LowerCase | charClass_HexDigit},
        {'g', charClass_LowerCase},
        {'z', charClass_LowerCase},
        {'{', charClass_Punctuation},
        {'~', charClass_Punctuation},
        {127, charClass_Control},
        {128, 0},
        {0xE9, 0},
        {255, 0},
    };
    for (const auto& [code, classes] : cases)
        EXPECT_EQ(characterClasses[code], classes) << code;
}

TEST(UTextTest, ClassTests)
{
    // The cast in the message prints the code as a number, where a uint8_t would come out as a raw
    // character.
    for (uint8_t blank : {' ', '\t', '\n', '\r'})
        EXPECT_TRUE(IsBlank(blank)) << int(blank);
    EXPECT_FALSE(IsBlank('a'));
    EXPECT_FALSE(IsBlank(0xA0));
    for (uint8_t graphic : {'!', '0', 'a', 'Z', '~'})
        EXPECT_TRUE(IsGraphic(graphic) && IsPrintable(graphic)) << int(graphic);
    // The space is what separates the two tests: it is printable but not graphic.
    EXPECT_FALSE(IsGraphic(' '));
    EXPECT_TRUE(IsPrintable(' '));
    EXPECT_FALSE(IsPrintable('\t'));
    EXPECT_FALSE(IsPrintable(127));
    EXPECT_FALSE(IsPrintable(0xE9));
}

TEST(UTextTest, CaseFoldingTouchesOnlyAsciiLetters)
{
    // The byte 0xC9 is an accented capital in Latin-1 and must come through unchanged.
    std::string text = "Hello, WORLD \xC9!";
    LowerCase(text.data(), uint32_t(text.size()));
    EXPECT_EQ(text, "hello, world \xC9!");
    EXPECT_EQ(upperCaseTable['q'], 'Q');
    EXPECT_EQ(upperCaseTable['Q'], 'Q');
    // '[' comes directly after 'Z', so a letter range one too long would change it.
    EXPECT_EQ(lowerCaseTable['['], '[');
}

TEST(UTextTest, TrimTrailingBlanks)
{
    // The result is the length that remains; the text itself is passed as a constant and stays as
    // it is.
    EXPECT_EQ(TrimTrailingBlanks("ab \t\r ", 6), 2u);
    EXPECT_EQ(TrimTrailingBlanks(" \t ", 3), 0u);
    EXPECT_EQ(TrimTrailingBlanks("ab", 2), 2u);
}

TEST(UTextTest, WordAtFindsTheRunAroundThePosition)
{
    const std::string text = "hello  world";
    struct Case
    {
        uint32_t position;
        uint32_t start;
        uint32_t length;
    };
    // A run of blanks counts as a word of its own: positions 5 and 6 both give the two blanks
    // starting at 5. The text has 12 characters, so position 12 below is past the last one and
    // finds nothing.
    const Case cases[] = {{0, 0, 5}, {4, 0, 5}, {5, 5, 2}, {6, 5, 2}, {7, 7, 5}, {11, 7, 5}};
    for (const auto& test : cases) {
        uint32_t start = 99, length = 99;
        ASSERT_TRUE(WordAt(text.data(), uint32_t(text.size()), test.position, start, length));
        EXPECT_EQ(start, test.start) << test.position;
        EXPECT_EQ(length, test.length) << test.position;
    }
    uint32_t start = 0, length = 0;
    EXPECT_FALSE(WordAt(text.data(), uint32_t(text.size()), 12, start, length));
}

TEST(CountedStringTest, FromTextCutsAt255)
{
    uint8_t bytes[CountedString::bufferSize];
    // One length byte can count no further than 255, so the last 45 characters are dropped.
    CountedString::FromText(bytes, std::string(300, 'x'));
    EXPECT_EQ(bytes[0], 255);
    EXPECT_EQ(CountedString::Text(bytes), std::string(255, 'x'));
    CountedString::FromText(bytes, "");
    EXPECT_EQ(CountedString::Text(bytes), "");
}
