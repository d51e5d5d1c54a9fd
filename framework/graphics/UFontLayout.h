#pragma once

#include <cstdint>
#include <vector>

namespace platform {
class Font;
}

// Line fitting, hit testing and word wrapping on a font's advance widths. The context-level
// operations of UGraphicsFont measure with the context's font through these.
namespace UFontLayout {

// FitText never looks at more characters than this.
constexpr int32_t fitTextLimit = 10000;

// How many leading characters have a total width of at most width.
int32_t CountFittingCharacters(platform::Font& font, const char* text, int32_t length,
                               int32_t width);

// How many characters of a line to take so that it fits in width (at least one); breaks after
// a carriage return, else after the last space that fits, else inside the word.
int32_t FitText(platform::Font& font, const char* text, int32_t length, int32_t width);

struct TextHit
{
    int32_t offset = 0;
    bool leading = true; // the point lies in the left half of the character at offset
};

// The character boundary nearest to x on a line drawn from 0.
TextHit HitText(platform::Font& font, const char* text, int32_t length, int32_t x);

// The starts of the lines that FitText makes of text in width, followed by length; text that
// ends in a line break gets no empty line after it. Empty text has no lines: { 0 }.
std::vector<int32_t> WrapLines(platform::Font& font, const char* text, int32_t length,
                               int32_t width);

// The length of a line without its trailing white space (spaces, tabs, line ends).
int32_t LengthWithoutTrailingSpace(const char* text, int32_t length);

} // namespace UFontLayout
