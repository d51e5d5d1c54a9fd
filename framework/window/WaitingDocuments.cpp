/*
 * Hands out the start-up document names one by one from a single text, using a position that moves
 * forward until the text is used up.
 */
#include "framework/window/WaitingDocuments.h"

#include <algorithm>

namespace {
std::string s_text;
size_t s_position;
bool s_taken;
} // namespace

namespace WaitingDocuments {

void SetCommandLineText(std::string text)
{
    s_text = std::move(text);
    s_position = 0;
    s_taken = false;
}

bool HasDocuments()
{
    return s_position < s_text.size();
}

bool TakeNext(std::string& document)
{
    if (!HasDocuments())
        return false;
    if (!s_taken && std::count(s_text.begin(), s_text.end(), ':') <= 1) {
        document = s_text;
        s_position = s_text.size();
    } else {
        size_t end = s_text.find(' ', s_position);
        if (end == std::string::npos)
            end = s_text.size();
        document = s_text.substr(s_position, end - s_position);
        // Skips the space. For "a:x b:y" the position goes from 0 to 4, then to 8, past the size
        // of 7, which ends the list.
        s_position = end + 1;
    }
    s_taken = true;
    if (!HasDocuments())
        s_text = std::string(); // released after the last one
    return true;
}

} // namespace WaitingDocuments
