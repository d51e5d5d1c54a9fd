/*
 * Formats an error that is not flagged silent, keeps the text in a list that callers can read
 * back, and prints it to stderr.
 */
#include "framework/window/ErrorBox.h"

#include "framework/data/ErrorText.h"

#include <cstdio>

namespace {
std::vector<std::string> s_shownTexts;
} // namespace

void ShowErrorBox(const SError& error)
{
    if (error.flags & errorFlag_Silent)
        return;
    char text[1024];
    uint32_t length = FormatErrorBoxText(error, text, sizeof text - 1);
    std::string boxText(text, length);
    // Stored before the loop, so the kept text still has its carriage returns.
    s_shownTexts.push_back(boxText);
    for (char& c : boxText) {
        if (c == '\r')
            c = '\n';
    }
    std::fprintf(stderr, "ERROR: %s\n", boxText.c_str());
}

const std::vector<std::string>& ShownErrorBoxTexts()
{
    return s_shownTexts;
}
