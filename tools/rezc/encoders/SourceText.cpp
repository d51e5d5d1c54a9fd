/*
 * Loads a text source into numbered lines and supplies the helpers that parsers use to split,
 * trim, convert and range-check its text. The lines are read once, in the constructor, and later
 * calls only look at them. Errors go through SourceText::Fail, which attaches the path and line
 * number and throws, so helpers that take a source need no error return.
 */
#include "tools/rezc/encoders/SourceText.h"

#include "tools/rezc/Encoders.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>

namespace rezc {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n';
}

SourceText::SourceText(std::string path) : path_(std::move(path))
{
    std::ifstream file(path_, std::ios::binary);
    if (!file)
        throw InputError(path_, 0, "cannot read the file");
    std::string text;
    int number = 0;
    while (std::getline(file, text)) {
        // The file is opened in binary mode, so the carriage return of a CR LF line end is still
        // there and would otherwise count as part of the line.
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        lines_.push_back({++number, text});
    }
    // The loop ends in the same way at the end of the file and on a read error; only bad() tells
    // them apart, so a source cut short is not accepted.
    if (file.bad())
        throw InputError(path_, number, "cannot read the file");
}

std::vector<SourceLine> SourceText::LogicalLines() const
{
    std::vector<SourceLine> logical;
    for (const SourceLine& line : lines_) {
        // Skipped lines do not end a logical line: a continuation after a blank or comment line
        // still joins the text before it. The test also ensures that front() below has a character
        // to read.
        if (IsBlankOrComment(line.text))
            continue;
        if (IsSpace(line.text.front())) {
            if (logical.empty())
                Fail(line.number, "continuation line with nothing to continue");
            std::string& continued = logical.back().text;
            continued += ' ';
            continued += Trim(line.text);
            continue;
        }
        // The number of the first physical line is kept, so errors in a continuation are reported
        // at the start of its logical line.
        logical.push_back({line.number, Trim(line.text)});
    }
    return logical;
}

void SourceText::Fail(int line, const std::string& message) const
{
    throw InputError(path_, line, message);
}

bool IsBlankOrComment(const std::string& text)
{
    for (char c : text) {
        if (IsSpace(c))
            continue;
        return c == '#';
    }
    return true;
}

std::string Trim(const std::string& text)
{
    size_t first = 0;
    while (first < text.size() && IsSpace(text[first]))
        ++first;
    size_t last = text.size();
    while (last > first && IsSpace(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

std::vector<std::string> SplitWords(const std::string& text)
{
    std::vector<std::string> words;
    for (size_t at = 0; at < text.size();) {
        if (IsSpace(text[at])) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < text.size() && !IsSpace(text[end]))
            ++end;
        words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

std::string Latin1FromUtf8(const SourceText& source, const SourceLine& line,
                           const std::string& utf8)
{
    std::string latin1;
    for (size_t i = 0; i < utf8.size(); ++i) {
        auto byte = static_cast<unsigned char>(utf8[i]);
        unsigned code = byte;
        if (byte >= 0x80) {
            auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0;
            if ((byte & 0xE0) != 0xC0 || (next & 0xC0) != 0x80)
                source.Fail(line.number, "text is not UTF-8 or goes beyond ISO-8859-1");
            // Joins five bits of the lead byte and six of the next: C3 A9 gives (3 << 6) | 0x29 =
            // 0xE9. A lead byte at the end of the text sees 0 as its successor and has failed
            // above.
            code = ((byte & 0x1Fu) << 6) | (next & 0x3Fu);
            // Results below 0x80 are overlong forms, such as C1 81 for 'A'; C4 80 gives 0x100,
            // which no longer fits one byte.
            if (code < 0x80 || code > 0xFF)
                source.Fail(line.number, "text is not UTF-8 or goes beyond ISO-8859-1");
            ++i;
        }
        // Tabs are refused too, as is the range 0x80 to 0x9F.
        if (code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0))
            source.Fail(line.number, "text holds a control character");
        latin1.push_back(static_cast<char>(code));
    }
    return latin1;
}

long ParseNumber(const SourceText& source, int line, const std::string& text, long minimum,
                 long maximum, const std::string& what)
{
    size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
    bool digits = text.size() > first;
    // strtol alone would accept leading blanks, a plus sign or trailing text, so every character
    // after an optional minus is checked first. An empty text or a lone "-" has no digits and
    // fails.
    for (size_t i = first; i < text.size(); ++i)
        digits = digits && text[i] >= '0' && text[i] <= '9';
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    long value = digits ? std::strtol(text.c_str(), nullptr, 10) : 0;
    if (!digits || errno == ERANGE || value < minimum || value > maximum) {
        source.Fail(line, what + " must be a number from " + std::to_string(minimum) + " to " +
                              std::to_string(maximum) + ", not \"" + text + "\"");
    }
    return value;
}

} // namespace rezc
