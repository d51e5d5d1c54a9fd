/*
 * Turns the program's arguments into a CommandLine record in one pass from left to right. Options
 * set fields, other arguments are collected as documents, and the first mistake ends the pass with
 * an Invalid outcome and its reason. DocumentText then joins the documents into a single text.
 */
#include "app/CommandLine.h"

namespace {

// Four decimal numbers from 0 to 255 joined by dots.
bool IsDottedAddress(const std::string& text)
{
    int parts = 0;
    size_t position = 0;
    // Each turn reads one number and, except after the fourth, the dot behind it. The limit of
    // three digits keeps value small: in "1234" it stops at 123, and the 4 is then refused because
    // it is not a dot. An empty part, as in "1..2", fails for having no digits.
    while (parts < 4) {
        size_t digits = 0;
        int value = 0;
        while (position < text.size() && text[position] >= '0' && text[position] <= '9' &&
               digits < 3) {
            value = value * 10 + (text[position++] - '0');
            ++digits;
        }
        if (digits == 0 || value > 255)
            return false;
        if (++parts < 4 && (position >= text.size() || text[position++] != '.'))
            return false;
    }
    // Anything left after the fourth number makes the text invalid.
    return position == text.size();
}

} // namespace

const char* CommandLine::Usage()
{
    return "usage: quillboard [--headless] [--listen-address A.B.C.D] [--control PATH] [--help] "
           "[--version] [document ...]\n";
}

const char* CommandLine::VersionText()
{
    return "Quillboard 1.2b";
}

CommandLine CommandLine::Parse(int argc, const char* const* argv)
{
    CommandLine line;
    bool optionsEnded = false;
    // Returns a copy of the line with what was read so far, the outcome replacing an earlier help
    // or version request.
    auto invalid = [&line](std::string problem) {
        line.outcome = Outcome::Invalid;
        line.problem = std::move(problem);
        return line;
    };
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        // A lone "-" and an empty argument count as documents, and so does everything after "--",
        // even when it starts with a dash.
        if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
            line.documents.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--headless") {
            line.headless = true;
        } else if (argument == "--help") {
            // Parsing goes on, so a later mistake still makes the line invalid, and of --help and
            // --version the last one given wins.
            line.outcome = Outcome::ShowHelp;
        } else if (argument == "--version") {
            line.outcome = Outcome::ShowVersion;
        } else if (argument == "--listen-address" || argument == "--control") {
            if (i + 1 >= argc)
                return invalid(argument + " needs a value");
            // The next argument is taken as the value whatever it looks like, and the loop skips
            // it: "--control --headless" sets the path to "--headless".
            std::string value = argv[++i];
            if (argument == "--control") {
                line.controlPath = value;
            } else if (IsDottedAddress(value)) {
                line.listenAddress = value;
            } else {
                return invalid("--listen-address needs a dotted address such as 127.0.0.2");
            }
        } else {
            return invalid("unknown option " + argument);
        }
    }
    return line;
}

std::string CommandLine::DocumentText() const
{
    std::string text;
    for (const auto& document : documents) {
        // The separator goes in before each document but the first, so "a" and "b" give "a b" with
        // no space at the end.
        if (!text.empty())
            text += ' ';
        text += document;
    }
    return text;
}
