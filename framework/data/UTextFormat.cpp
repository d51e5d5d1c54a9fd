/*
 * Expands a format string into a buffer of fixed size. FormatText wraps its arguments in a va_list
 * for FormatTextList, which runs Format on a copy of it. Format copies plain characters, and at
 * each % has ParseSpecification read the flags and sizes, then PutConversion fetch and write the
 * argument. Both functions advance one shared argument position, so arguments are used up strictly
 * in format order. Numbers and texts become a Field, and PutField alone does the padding. Output
 * bounds every write, and its false result passes up through the callers to stop the formatting.
 */
#include "framework/data/UText.h"

#include <algorithm>
#include <cstring>

namespace {

// The caller's buffer. Every write reports whether there is room for more: formatting ends
// the moment the count reaches the maximum, even inside a conversion.
class Output
{
public:
    // The maximum must be at least 1, because Put stores before it compares. FormatTextList
    // returns early for 0.
    Output(char* buffer, uint32_t maximum) : buffer(buffer), maximum(maximum) {}

    uint32_t Count() const { return count; }

    bool Put(char character)
    {
        // A false result does not mean the character was lost. With a maximum of 3, the third Put
        // stores its character and then reports that the buffer is full.
        buffer[count++] = character;
        return count < maximum;
    }

    // A width or precision may run to billions, but the loop ends as soon as the buffer is full.
    bool PutRepeated(char character, uint64_t times)
    {
        for (; times > 0; --times) {
            if (!Put(character))
                return false;
        }
        return true;
    }

    bool PutText(const char* text, uint32_t length)
    {
        for (uint32_t i = 0; i < length; ++i) {
            if (!Put(text[i]))
                return false;
        }
        return true;
    }

private:
    char* buffer;
    uint32_t maximum;
    uint32_t count = 0;
};

// va_list may be an array type; wrapping it lets helpers share one argument position.
struct Arguments
{
    va_list list;
};

// The flags, width and precision of one conversion, with the values that hold when the format
// gives none.
struct Specification
{
    bool leftJustify = false;
    bool plusSign = false;
    bool spaceSign = false;
    bool alternate = false;
    bool zeroPad = false;
    uint64_t width = 0;
    // Kept apart from the value because a precision of 0 differs from none: for the value 0, %.0d
    // writes nothing while %d writes 0.
    bool hasPrecision = false;
    uint64_t precision = 0;
    bool shortValue = false;
};

// What a conversion writes inside its width: a prefix (sign or radix mark), leading zeros,
// then the body.
struct Field
{
    const char* prefix = "";
    uint32_t prefixLength = 0;
    uint64_t zeros = 0;
    const char* body = "";
    uint32_t bodyLength = 0;
};

bool IsDigit(char character)
{
    return character >= '0' && character <= '9';
}

// Reads as many digits as there are, leaving format after them, and gives 0 when there are none.
uint64_t ReadDecimal(const char*& format)
{
    // Capping after each digit keeps the next multiplication well inside 64 bits, however long the
    // number in the format is.
    constexpr uint64_t ceiling = 0xFFFFFFFFu;
    uint64_t value = 0;
    for (; IsDigit(*format); ++format)
        value = std::min(value * 10 + uint64_t(*format - '0'), ceiling);
    return value;
}

// Parses from just after the %, leaving format at the conversion character.
Specification ParseSpecification(const char*& format, Arguments& arguments)
{
    Specification spec;
    // Flags may come in any order and repeat. A leading 0 is taken here as a flag, so %08d means
    // zero padding and a width of 8.
    for (;; ++format) {
        char flag = *format;
        if (flag == '-')
            spec.leftJustify = true;
        else if (flag == '+')
            spec.plusSign = true;
        else if (flag == ' ')
            spec.spaceSign = true;
        else if (flag == '#')
            spec.alternate = true;
        else if (flag == '0')
            spec.zeroPad = true;
        else
            break;
    }
    if (*format == '*') {
        ++format;
        // Held in 64 bits so that even the lowest int can be negated. A negative width means left
        // justified: -5 gives a width of 5.
        int64_t width = va_arg(arguments.list, int);
        if (width < 0) {
            spec.leftJustify = true;
            width = -width;
        }
        spec.width = uint64_t(width);
    } else {
        spec.width = ReadDecimal(format);
    }
    if (*format == '.') {
        ++format;
        if (*format == '*') {
            ++format;
            int precision = va_arg(arguments.list, int);
            // A negative precision argument counts as no precision at all.
            spec.hasPrecision = precision >= 0;
            spec.precision = spec.hasPrecision ? uint64_t(precision) : 0;
        } else {
            spec.hasPrecision = true;
            spec.precision = ReadDecimal(format);
        }
    }
    // Only h has an effect. l and L are stepped over, and the argument is still fetched as an int.
    for (; *format == 'h' || *format == 'l' || *format == 'L'; ++format) {
        if (*format == 'h')
            spec.shortValue = true;
    }
    // Left justification cancels zero padding here, so PutNumber can go by zeroPad alone.
    if (spec.leftJustify)
        spec.zeroPad = false;
    return spec;
}

bool PutField(Output& output, const Specification& spec, const Field& field)
{
    // Width and zeros can each come near the 32-bit limit, so the sum is made in 64 bits.
    uint64_t length = uint64_t(field.prefixLength) + field.zeros + field.bodyLength;
    uint64_t padding = spec.width > length ? spec.width - length : 0;
    if (!spec.leftJustify && !output.PutRepeated(' ', padding))
        return false;
    if (!output.PutText(field.prefix, field.prefixLength) ||
        !output.PutRepeated('0', field.zeros) || !output.PutText(field.body, field.bodyLength))
        return false;
    // Spaces follow the body only when left justified: %-5d of 42 writes 42 and three spaces.
    return !spec.leftJustify || output.PutRepeated(' ', padding);
}

// Writes the digits of magnitude (none for 0: the minimum digit count supplies the zero)
// into the end of storage and returns where they start.
char* ToDigits(uint32_t magnitude, uint32_t base, bool upperCase, char* end)
{
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    char* start = end;
    for (; magnitude > 0; magnitude /= base)
        *--start = digits[magnitude % base];
    return start;
}

bool PutNumber(Output& output, const Specification& spec, uint32_t magnitude, char sign,
               uint32_t base, bool upperCase)
{
    // A 32-bit number has at most 11 digits, in octal. The field points into this array and into
    // prefix, so it must be written before the function returns.
    char storage[16];
    char* end = storage + sizeof storage;
    Field field;
    field.body = ToDigits(magnitude, base, upperCase, end);
    field.bodyLength = uint32_t(end - field.body);

    bool hexMark = spec.alternate && base == 16;
    char prefix[2] = {};
    // A sign and a hex mark do not meet: only PutSigned passes a sign, and it uses base 10.
    if (sign) {
        prefix[0] = sign;
        field.prefixLength = 1;
    } else if (hexMark) {
        prefix[0] = '0';
        prefix[1] = upperCase ? 'X' : 'x';
        field.prefixLength = 2;
    }
    field.prefix = prefix;

    uint64_t minimumDigits = 1;
    // A precision overrules the 0 flag: %08.3d of 5 writes 005 after five spaces.
    if (spec.hasPrecision) {
        minimumDigits = spec.precision;
    } else if (spec.zeroPad) {
        // The zeros fill the width that the sign or mark leave; at least one digit stays, so
        // that %0d of 0 still writes 0.
        uint64_t room = spec.width > field.prefixLength ? spec.width - field.prefixLength : 0;
        // For %+06d of 42 the sign leaves room for 5 digits, so three zeros are added and +00042
        // is written.
        minimumDigits = std::max<uint64_t>(room, 1);
    }
    field.zeros = minimumDigits > field.bodyLength ? minimumDigits - field.bodyLength : 0;

    // The octal mark is a leading 0, added only when no zero stands there yet: %#o of 8 writes
    // 010, while 0 stays a single 0.
    if (spec.alternate && base == 8 && field.zeros == 0) {
        prefix[0] = '0';
        field.prefixLength = 1;
    }
    return PutField(output, spec, field);
}

bool PutSigned(Output& output, const Specification& spec, int32_t value)
{
    // With h only the low 16 bits count, read as signed: 65535 is written as -1.
    if (spec.shortValue)
        value = int16_t(value);
    // The plus flag wins over the space flag, and a negative value overrides both.
    char sign = spec.plusSign ? '+' : spec.spaceSign ? ' ' : 0;
    uint32_t magnitude = uint32_t(value);
    if (value < 0) {
        sign = '-';
        // Unsigned negation also covers the lowest value, giving 2147483648.
        magnitude = 0u - magnitude;
    }
    return PutNumber(output, spec, magnitude, sign, 10, false);
}

// Sets no zeros, so texts are padded with spaces even when the 0 flag is given.
bool PutText(Output& output, const Specification& spec, const char* text, uint32_t length)
{
    Field field;
    field.body = text;
    field.bodyLength = length;
    return PutField(output, spec, field);
}

bool PutZeroTerminated(Output& output, const Specification& spec, const char* text)
{
    if (!text)
        text = "";
    // Precision caps the scan as well as the output, so with %.3s a text of three or more
    // characters needs no terminator.
    size_t limit = spec.hasPrecision ? spec.precision : SIZE_MAX;
    size_t length = strnlen(text, std::min<size_t>(limit, 0xFFFFFFFFu));
    return PutText(output, spec, text, uint32_t(length));
}

bool PutCounted(Output& output, const Specification& spec, const unsigned char* counted)
{
    // A missing counted string is taken as empty rather than read through.
    if (!counted)
        return PutText(output, spec, "", 0);
    // The first byte is the length and the text follows it. Precision can shorten the text but not
    // lengthen it.
    uint32_t length = counted[0];
    if (spec.hasPrecision && spec.precision < length)
        length = uint32_t(spec.precision);
    return PutText(output, spec, reinterpret_cast<const char*>(counted + 1), length);
}

bool PutPointer(Output& output, const Specification& spec, const void* pointer)
{
    char storage[8];
    uint32_t low = uint32_t(reinterpret_cast<uintptr_t>(pointer));
    // Filled from the last digit back, always all eight, so 0x1A2B becomes 00001A2B.
    for (int i = 7; i >= 0; --i, low >>= 4)
        storage[i] = "0123456789ABCDEF"[low & 0xF];
    return PutText(output, spec, storage, sizeof storage);
}

// The argument is fetched even when it is null, which keeps later conversions in step with their
// arguments. A null target stores nothing.
void StoreCount(const Specification& spec, uint32_t count, Arguments& arguments)
{
    if (spec.shortValue) {
        if (short* target = va_arg(arguments.list, short*))
            *target = short(count);
    } else if (int* target = va_arg(arguments.list, int*)) {
        *target = int(count);
    }
}

// Writes one conversion; false when formatting ends here (output full or unknown conversion).
bool PutConversion(Output& output, char conversion, const Specification& spec, Arguments& arguments)
{
    // Variadic calls widen a short to int, so a whole unsigned is fetched first and then cut to 16
    // bits for h.
    auto nextUnsigned = [&] {
        unsigned value = va_arg(arguments.list, unsigned);
        return spec.shortValue ? value & 0xFFFFu : value;
    };
    switch (conversion) {
    // Takes no argument and ignores any width.
    case '%':
        return output.Put('%');
    case 'c': {
        // The length is given as 1, so a zero character is written like any other.
        char character = char(va_arg(arguments.list, int));
        return PutText(output, spec, &character, 1);
    }
    case 'd':
    case 'i':
        return PutSigned(output, spec, va_arg(arguments.list, int));
    case 'u':
        return PutNumber(output, spec, nextUnsigned(), 0, 10, false);
    case 'o':
        return PutNumber(output, spec, nextUnsigned(), 0, 8, false);
    case 'x':
    case 'X':
        return PutNumber(output, spec, nextUnsigned(), 0, 16, conversion == 'X');
    case 'p':
        return PutPointer(output, spec, va_arg(arguments.list, const void*));
    case 's':
        if (spec.alternate)
            return PutCounted(output, spec, va_arg(arguments.list, const unsigned char*));
        return PutZeroTerminated(output, spec, va_arg(arguments.list, const char*));
    case 'n':
        StoreCount(spec, output.Count(), arguments);
        return true;
    // This also catches the terminating zero when the format ends in the middle of a conversion.
    // Returning false makes Format stop before it steps past the end.
    default:
        return false;
    }
}

uint32_t Format(Output& output, const char* format, Arguments& arguments)
{
    while (*format) {
        if (*format != '%') {
            if (!output.Put(*format++))
                break;
            continue;
        }
        ++format;
        Specification spec = ParseSpecification(format, arguments);
        char conversion = *format;
        if (!PutConversion(output, conversion, spec, arguments))
            break;
        ++format;
    }
    return output.Count();
}

} // namespace

namespace UText {

// The list is a single argument of FormatTextList, so both entry points give the same output for
// the same format.
uint32_t FormatText(char* buffer, uint32_t maximum, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    uint32_t count = FormatTextList(buffer, maximum, format, arguments);
    va_end(arguments);
    return count;
}

uint32_t FormatTextList(char* buffer, uint32_t maximum, const char* format, va_list arguments)
{
    // A null format counts as an empty one, and nothing is written.
    if (maximum == 0 || !format)
        return 0;
    Output output(buffer, maximum);
    Arguments copy;
    // Working on a copy leaves the caller's list at its own position, even where va_list is an
    // array type that would be passed by pointer.
    va_copy(copy.list, arguments);
    uint32_t count = Format(output, format, copy);
    va_end(copy.list);
    return count;
}

} // namespace UText
