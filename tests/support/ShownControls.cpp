/*
 * Finds the views of one window in a `state` answer and turns a view into a click position.
 * ControlsOf cuts the window's list into one string per view with EndOfNested,
 * ControlsWithIdentifier filters that list, and CentreOf reads the rectangle from a single view.
 */
#include "tests/support/ShownControls.h"

#include <cstdio>

namespace {

// The end of the object or array that opens at start (one past its closing bracket), skipping
// strings; npos when it does not close.
size_t EndOfNested(const std::string& json, size_t start)
{
    int depth = 0;
    for (size_t at = start; at < json.size(); ++at) {
        char character = json[at];
        if (character == '"') {
            // Brackets inside a string must not change the depth. A backslash also skips the
            // character after it, so an escaped quote does not end the string.
            for (++at; at < json.size() && json[at] != '"'; ++at)
                at += json[at] == '\\';
        } else if (character == '{' || character == '[') {
            ++depth;
        } else if ((character == '}' || character == ']') && --depth == 0) {
            return at + 1;
        }
    }
    return std::string::npos;
}

} // namespace

std::vector<std::string> ControlsOf(const std::string& state, const std::string& window)
{
    std::vector<std::string> views;
    const std::string opening = "{\"window\":\"" + window + "\",\"views\":[";
    size_t at = state.find(opening);
    if (at == std::string::npos)
        return views;
    at += opening.size();
    while (at < state.size() && state[at] == '{') {
        size_t end = EndOfNested(state, at);
        if (end == std::string::npos)
            break;
        views.push_back(state.substr(at, end - at));
        // Steps over the comma between views. After the last view at rests on ']' and the loop
        // ends.
        at = end + (end < state.size() && state[end] == ',');
    }
    return views;
}

std::vector<std::string> ControlsWithIdentifier(const std::string& state, const std::string& window,
                                                int identifier)
{
    std::vector<std::string> found;
    // The comma keeps identifier 1 from matching 12, and comparing at position 0 ignores
    // identifiers of nested objects.
    const std::string member = "{\"id\":" + std::to_string(identifier) + ",";
    for (const std::string& view : ControlsOf(state, window)) {
        if (view.compare(0, member.size(), member) == 0)
            found.push_back(view);
    }
    return found;
}

std::string CentreOf(const std::string& window, const std::string& control)
{
    // The zeros remain when there is no rectangle, giving "0 0". For [10,20,31,40] the centre is
    // 20 30, as the halves are cut off.
    int left = 0, top = 0, right = 0, bottom = 0;
    size_t rect = control.find("\"rect\":[");
    if (rect != std::string::npos)
        std::sscanf(control.c_str() + rect, "\"rect\":[%d,%d,%d,%d]", &left, &top, &right, &bottom);
    return "@\"" + window + "\" " + std::to_string((left + right) / 2) + " " +
           std::to_string((top + bottom) / 2);
}
