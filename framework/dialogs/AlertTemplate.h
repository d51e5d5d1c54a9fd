#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// An alert template ("MSGB" item), all numbers 16-bit big-endian: icon number (0 none),
// picture number (used when there is no message), sound (0 none, 1 the beep), six reserved
// bytes, then counted strings: title, message, and the titles of buttons 1, 2 and 3. A string
// that would run past the end of the item counts as absent.
struct AlertTemplate
{
    static constexpr size_t fixedSize = 12;

    uint16_t icon = 0;
    uint16_t picture = 0;
    uint16_t sound = 0;
    std::string title;
    std::string message;
    // Button 1 is "OK" when its title is empty; button 3 is only used with a button 2.
    std::string buttons[3];
    int buttonCount = 1;
};

// Reads a template; fewer than the fixed 12 bytes raise error 1/9.
AlertTemplate ReadAlertTemplate(const uint8_t* bytes, size_t size);
