/*
 * Picks an object or a number out of JSON text by scanning its characters, without building a tree
 * or checking that the text is well formed. Both functions look for a member exactly as written,
 * with no space around the colon, and report a miss as an empty string or nullopt.
 */
#include "tests/support/JsonText.h"

#include <cstdlib>
#include <vector>

std::string ObjectWithTitle(const std::string& json, const std::string& title)
{
    const std::string member = "\"title\":\"" + title + "\"";
    std::vector<size_t> openObjects;
    size_t found = std::string::npos;
    bool inString = false;
    for (size_t at = 0; at < json.size(); ++at) {
        char character = json[at];
        if (inString) {
            if (character == '\\')
                ++at;
            else if (character == '"')
                inString = false;
            continue;
        }
        if (character == '"') {
            // Comparing only where a string opens keeps a title quoted inside another string from
            // matching. The innermost open object is the one that owns the member.
            if (found == std::string::npos && !openObjects.empty() &&
                json.compare(at, member.size(), member) == 0)
                found = openObjects.back();
            inString = true;
        } else if (character == '{') {
            openObjects.push_back(at);
        } else if (character == '}' && !openObjects.empty()) {
            size_t start = openObjects.back();
            openObjects.pop_back();
            if (start == found)
                return json.substr(start, at - start + 1);
        }
    }
    return "";
}

std::optional<int> NumberField(const std::string& json, const std::string& key)
{
    const std::string member = "\"" + key + "\":";
    size_t at = json.find(member);
    if (at == std::string::npos)
        return std::nullopt;
    const char* start = json.c_str() + at + member.size();
    char* end = nullptr;
    long value = std::strtol(start, &end, 10);
    // strtol leaves end at start when it finds no number, as for "key":null.
    if (end == start)
        return std::nullopt;
    return int(value);
}
