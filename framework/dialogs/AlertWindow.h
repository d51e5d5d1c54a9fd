#pragma once

#include "framework/dialogs/AlertLayout.h"
#include "framework/views/CWindow.h"

#include <string>

// What an alert shows: an optional icon, a message (or a picture when there is none) and one
// to three buttons, button 1 the default.
struct AlertContent
{
    uint16_t icon = 0;
    uint16_t picture = 0;
    uint16_t sound = 0;
    std::string title;
    std::string message;
    std::string buttons[3];
    int buttonCount = 1;
};

// A modal dialog laid out for its content. Its buttons carry the numbers 1, 2 and 3 (as their
// reference and identifier) and its message view 4; button 1 is the default button, the last
// one the cancel button.
class CAlertWindow : public CWindow
{
public:
    // A message without text needs a picture: error 1/2 otherwise.
    explicit CAlertWindow(const AlertContent& content);

    // Shows the window on top of the others and waits for one of its buttons. When the
    // program quits meanwhile, the answer is the cancel button's (button 1 when it is alone).
    int Run();

private:
    CAlertWindow(const AlertContent& content, const AlertLayout& layout);

    int m_cancelButton = 1;
};
