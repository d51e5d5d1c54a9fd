/*
 * Measures text by adding up the advances of single characters, and builds fitting, hit testing
 * and wrapping on that sum. WrapLines cuts the text at line ends and hands each stretch to
 * FitText, which relies on CountFittingCharacters, as HitText does. Nothing is stored; the font
 * and text are only needed during the call.
 */
#include "framework/graphics/UFontLayout.h"

#include "platform/text/Font.h"

#include <algorithm>

namespace UFontLayout {

int32_t CountFittingCharacters(platform::Font& font, const char* text, int32_t length,
                               int32_t width)
{
    // The 64-bit sum cannot overflow on long text. With advances of 10 and a width of 25, the sums
    // 10, 20, 30 give 2.
    int64_t total = 0;
    for (int32_t i = 0; i < length; ++i) {
        // The cast keeps character codes above 127 from turning negative.
        total += font.Advance(static_cast<uint8_t>(text[i]));
        if (total > width)
            return i;
    }
    return length;
}

int32_t FitText(platform::Font& font, const char* text, int32_t length, int32_t width)
{
    length = std::min(length, fitTextLimit);
    if (length <= 0)
        return 0;
    int32_t fitting = CountFittingCharacters(font, text, length, width);
    // Taking one character even when it is too wide keeps WrapLines moving forward.
    if (fitting == 0)
        return 1;
    // This comes before the length test so that a carriage return ends the line even when all the
    // text fits.
    for (int32_t i = 0; i < fitting; ++i)
        if (text[i] == '\r')
            return i + 1;
    if (fitting >= length)
        return length;
    // The space stays on the line it ends. With advances of 10 and width 45, "ab cd" fits 4
    // characters and breaks after 3.
    for (int32_t i = fitting - 1; i >= 0; --i)
        if (text[i] == ' ')
            return i + 1;
    return fitting;
}

TextHit HitText(platform::Font& font, const char* text, int32_t length, int32_t x)
{
    if (length <= 0)
        return {0, true};
    int32_t firstWidth = font.Advance(static_cast<uint8_t>(text[0]));
    if (firstWidth >= x)
        return x >= firstWidth / 2 ? TextHit{1, false} : TextHit{0, true};
    int32_t fitting = CountFittingCharacters(font, text, length, x);
    if (fitting >= length)
        return {length, false};
    int32_t before = font.TextWidth(text, static_cast<size_t>(fitting));
    int32_t characterWidth = font.Advance(static_cast<uint8_t>(text[fitting]));
    // With advances of 10, x = 14 gives {1, true} and x = 15 gives {2, false}.
    if (x < characterWidth / 2 + before)
        return {fitting, true};
    return {fitting + 1, false};
}

std::vector<int32_t> WrapLines(platform::Font& font, const char* text, int32_t length,
                               int32_t width)
{
    std::vector<int32_t> starts;
    int32_t offset = 0;
    while (offset < length) {
        starts.push_back(offset);
        // A line feed, or a carriage return and line feed pair, ends a line as a carriage
        // return alone does.
        int32_t lineEnd = offset;
        while (lineEnd < length && text[lineEnd] != '\r' && text[lineEnd] != '\n')
            ++lineEnd;
        if (lineEnd < length)
            ++lineEnd;
        offset += FitText(font, text + offset, std::min(lineEnd - offset, fitTextLimit), width);
        // FitText stops after the carriage return, so its line feed is skipped here. In a wide
        // column "ab\r\ncd" gives the starts 0 and 4, then the length 6.
        if (offset < length && text[offset - 1] == '\r' && text[offset] == '\n')
            ++offset;
    }
    starts.push_back(length);
    return starts;
}

int32_t LengthWithoutTrailingSpace(const char* text, int32_t length)
{
    while (length > 0) {
        char last = text[length - 1];
        if (last != ' ' && last != '\t' && last != '\r' && last != '\n')
            break;
        --length;
    }
    return length;
}

} // namespace UFontLayout
