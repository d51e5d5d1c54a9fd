/*
 * Walks through a request's text with one reading position that only moves forward, and turns
 * words into checked numbers, names and flags. Bad input comes back as an empty optional, false or
 * an error text for the caller to report. Numbers are accepted only as whole words, and range
 * checks follow before a value is used.
 */
#include "app/automation/RequestArguments.h"

#include "platform/display/InputCodes.h"

#include <charconv>
#include <sstream>

namespace {

// The entire text must be the number: "12x", an empty text, a leading plus sign and a value too
// large for the type are all refused.
template <typename Number> std::optional<Number> WholeNumber(const std::string& text)
{
    Number value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

bool RequestArguments::AtEnd()
{
    SkipSpaces();
    return m_at >= m_text.size();
}

std::optional<std::string> RequestArguments::Word()
{
    SkipSpaces();
    if (m_at >= m_text.size())
        return std::nullopt;
    size_t end = m_text.find(' ', m_at);
    if (end == std::string::npos)
        end = m_text.size();
    std::string word = m_text.substr(m_at, end - m_at);
    // The position stays on the space after the word; TakeWords depends on this when its text
    // begins with that space.
    m_at = end;
    return word;
}

std::string RequestArguments::Rest()
{
    std::string rest = m_at < m_text.size() ? m_text.substr(m_at) : std::string();
    m_at = m_text.size();
    return rest;
}

// True with the title left empty means that no window name was given, which is no error.
bool RequestArguments::WindowName(std::optional<std::string>& title)
{
    SkipSpaces();
    if (m_at >= m_text.size() || m_text[m_at] != '@')
        return true;
    ++m_at;
    if (m_at < m_text.size() && m_text[m_at] == '"') {
        // A quoted title runs to the next quote, so it cannot contain one itself.
        size_t end = m_text.find('"', m_at + 1);
        if (end == std::string::npos)
            return false;
        title = m_text.substr(m_at + 1, end - m_at - 1);
        m_at = end + 1;
        return true;
    }
    // A lone @ at the end has no word after it and counts as malformed.
    title = Word();
    return title.has_value();
}

bool RequestArguments::TakeWords(const std::string& words)
{
    // The character after the match must be a space or the end: " Bar" is not taken from " Bar2
    // 10". The position moves only on success, so a caller can try several texts in turn.
    size_t end = m_at + words.size();
    if (m_text.compare(m_at, words.size(), words) != 0 ||
        (end < m_text.size() && m_text[end] != ' '))
        return false;
    m_at = end;
    return true;
}

std::optional<int32_t> RequestArguments::Number()
{
    std::optional<std::string> word = Word();
    return word ? WholeNumber<int32_t>(*word) : std::nullopt;
}

std::optional<int32_t> RequestArguments::Coordinate()
{
    std::optional<int32_t> value = Number();
    if (!value || *value < -farthestCoordinate || *value > farthestCoordinate)
        return std::nullopt;
    return value;
}

void RequestArguments::SkipSpaces()
{
    while (m_at < m_text.size() && m_text[m_at] == ' ')
        ++m_at;
}

std::optional<uint16_t> ParseModifiers(const std::string& text)
{
    uint16_t modifiers = 0;
    std::stringstream parts(text);
    // An empty part is unknown like any other, so "ctrl++shift" is refused.
    for (std::string part; std::getline(parts, part, '+');) {
        if (part == "ctrl" || part == "control")
            modifiers |= platform::Modifier::Control;
        else if (part == "shift")
            modifiers |= platform::Modifier::Shift;
        else if (part == "alt")
            modifiers |= platform::Modifier::Alt;
        else if (part == "caps")
            modifiers |= platform::Modifier::CapsLock;
        else
            return std::nullopt;
    }
    return modifiers;
}

std::optional<uint16_t> ParseButton(const std::string& text)
{
    if (text == "left")
        return platform::MouseButton::Left;
    if (text == "right")
        return platform::MouseButton::Right;
    if (text == "middle")
        return platform::MouseButton::Middle;
    return std::nullopt;
}

std::string ReadPointerOptions(RequestArguments& arguments, bool button, bool steps,
                               PointerOptions& options)
{
    // The button and the step count each get one chance, at the first word that could be theirs; a
    // word that does not fit falls through to the next kind. For a drag, "20 shift" sets 20 steps
    // and then Shift, while "shift" alone keeps the default steps.
    while (std::optional<std::string> word = arguments.Word()) {
        if (button) {
            button = false;
            if (auto parsed = ParseButton(*word)) {
                options.button = *parsed;
                continue;
            }
        }
        if (steps) {
            steps = false;
            if (auto count = WholeNumber<int32_t>(*word)) {
                if (*count < 1 || *count > 10000)
                    return "steps must lie between 1 and 10000";
                options.steps = *count;
                continue;
            }
        }
        auto modifiers = ParseModifiers(*word);
        // Modifiers must come last, so anything after them is an error.
        if (!modifiers || !arguments.AtEnd())
            return "unexpected " + *word;
        options.modifiers = *modifiers;
    }
    return {};
}

std::optional<uint32_t> ParseSleepMilliseconds(const std::string& text)
{
    // The text is not split into words first, so a space anywhere in it makes it invalid.
    std::optional<uint32_t> milliseconds = WholeNumber<uint32_t>(text);
    if (!milliseconds || *milliseconds > longestSleep)
        return std::nullopt;
    return milliseconds;
}
