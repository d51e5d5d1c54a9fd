#pragma once

#include "platform/display/InputCodes.h"

#include <cstdint>
#include <optional>
#include <string>

// Reading the arguments of automation requests. Everything here takes text from a client and
// checks it before any arithmetic is done with it.

// Coordinates lie within this distance of the origin, so that offsets, differences and steps
// between two of them cannot overflow.
constexpr int32_t farthestCoordinate = 32767;
// The longest `sleep`, in milliseconds: one hour.
constexpr uint32_t longestSleep = 3600 * 1000;

// The request's arguments, taken one by one.
class RequestArguments
{
public:
    explicit RequestArguments(std::string text) : m_text(std::move(text)) {}

    bool AtEnd();
    std::optional<std::string> Word();
    std::string Rest();
    // "@Title" or "@\"A Title\"", when it comes next; false when the text is malformed.
    bool WindowName(std::optional<std::string>& title);
    // Takes the text when it comes next as whole words (followed by a space or the end).
    bool TakeWords(const std::string& words);
    std::optional<int32_t> Number();
    // A number no farther than farthestCoordinate from 0.
    std::optional<int32_t> Coordinate();

private:
    void SkipSpaces();

    std::string m_text;
    size_t m_at = 0;
};

// What may follow a pointer request's coordinates.
struct PointerOptions
{
    uint16_t button = platform::MouseButton::Left;
    uint16_t modifiers = 0;
    int32_t steps = 10;
};

// A list like ctrl+shift+alt; none when a part is unknown.
std::optional<uint16_t> ParseModifiers(const std::string& text);
// left, right or middle.
std::optional<uint16_t> ParseButton(const std::string& text);
// Reads a button name (when allowed), a step count (when allowed) and modifiers, in that
// order; the error text when they are wrong, empty when they are right.
std::string ReadPointerOptions(RequestArguments& arguments, bool button, bool steps,
                               PointerOptions& options);
// The milliseconds of a `sleep`: a whole number from 0 to longestSleep.
std::optional<uint32_t> ParseSleepMilliseconds(const std::string& text);
