#pragma once

#include <string>
#include <vector>

// Reading the text sources of the resource compiler: files split into numbered lines, and the
// "logical lines" of the plain-text formats, where a line that starts with white space
// continues the one before it.
namespace rezc {

struct SourceLine
{
    int number = 0; // 1-based line in the file
    std::string text;
};

class SourceText
{
public:
    explicit SourceText(std::string path); // raises InputError (line 0) when unreadable

    const std::string& Path() const { return path_; }
    const std::vector<SourceLine>& Lines() const { return lines_; }

    // Non-blank, non-comment lines; continuation lines are joined on with one space.
    std::vector<SourceLine> LogicalLines() const;

    [[noreturn]] void Fail(int line, const std::string& message) const;

private:
    std::string path_;
    std::vector<SourceLine> lines_;
};

// Space, tab, vertical tab, form feed, carriage return and line feed.
bool IsSpace(char c);
// A line that is empty, all white space, or whose first non-blank character is '#'.
bool IsBlankOrComment(const std::string& text);
std::string Trim(const std::string& text);
// The words between runs of white space; none for a blank line.
std::vector<std::string> SplitWords(const std::string& text);

// The program's texts are ISO-8859-1; sources are UTF-8. Raises InputError for bytes that are
// not UTF-8, for characters beyond U+00FF and for control characters.
std::string Latin1FromUtf8(const SourceText& source, const SourceLine& line,
                           const std::string& utf8);

// Parses a decimal number in [minimum, maximum]; raises InputError naming `what` otherwise.
long ParseNumber(const SourceText& source, int line, const std::string& text, long minimum,
                 long maximum, const std::string& what);

} // namespace rezc
