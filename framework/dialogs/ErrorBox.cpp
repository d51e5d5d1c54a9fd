/*
 * Reports an error by recording its text, writing it to stderr and then showing it in a modal
 * alert. A flag held for the whole of that work turns nested calls into a mere count.
 */
#include "framework/dialogs/ErrorBox.h"

#include "framework/data/ErrorText.h"
#include "framework/dialogs/AlertWindow.h"
#include "framework/window/UWindow.h"

#include <cstdio>

namespace {

std::vector<std::string> s_shownTexts;
bool s_boxIsUp = false;
uint32_t s_unshownCount = 0;

// The exclamation mark of the data file's cautionary alerts.
constexpr uint16_t cautionIcon = 129;

// The box itself raises nothing: if it cannot be shown, the text on stderr has to do.
void ShowModalBox(const std::string& text)
{
    // Without open windows the recorded text and the stderr line are the whole report.
    if (!UWindow::WindowsAreOpen())
        return;
    try {
        AlertContent content;
        content.title = "ERROR";
        content.icon = cautionIcon;
        content.message = text;
        content.buttons[0] = "OK";
        CAlertWindow box(content);
        box.Run();
    } catch (...) {
    }
}

// Clears the flag on every exit from ShowErrorBox, so an exception cannot leave later errors
// suppressed.
struct BoxIsUp
{
    BoxIsUp() { s_boxIsUp = true; }
    ~BoxIsUp() { s_boxIsUp = false; }
};

} // namespace

void ShowErrorBox(const SError& error)
{
    if (error.flags & errorFlag_Silent)
        return;
    if (s_boxIsUp) {
        ++s_unshownCount;
        return;
    }
    BoxIsUp up;
    char text[1024];
    uint32_t length = FormatErrorBoxText(error, text, sizeof text - 1);
    std::string boxText(text, length);
    // Recorded before the box is tried, so the list also holds texts whose box could not be shown.
    s_shownTexts.push_back(boxText);
    std::string line = boxText;
    // Carriage returns become spaces in this copy only; the box keeps its line breaks.
    for (char& c : line) {
        if (c == '\r')
            c = ' ';
    }
    std::fprintf(stderr, "ERROR: %s\n", line.c_str());
    ShowModalBox(boxText);
}

const std::vector<std::string>& ShownErrorBoxTexts()
{
    return s_shownTexts;
}

uint32_t UnshownErrorCount()
{
    return s_unshownCount;
}
