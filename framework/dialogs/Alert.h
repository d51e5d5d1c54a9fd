#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// Shows the alert of template number (a "MSGB" item) as a modal dialog and returns the number
// of the button pressed: 1, 2 or 3. The message is a format for the texts given, which its %s
// and %#s conversions take in order. A missing template raises 6/101, a short one 1/9.
int Alert(int32_t number, std::initializer_list<std::string_view> texts = {});

// The message of an alert with the texts put in, at most 255 characters. The texts come from
// the program and the message from the data file: a message asking for anything but up to
// that many texts is shown as it stands.
std::string FormatAlertMessage(std::string_view message,
                               std::initializer_list<std::string_view> texts);
