#pragma once

#include <string>
#include <vector>

// Readers for the "controls" part of a `state` answer: the shown views of each visible window.

// Each view of the window, as its JSON object, in the order listed; none when the window is not
// listed.
std::vector<std::string> ControlsOf(const std::string& state, const std::string& window);
// Those whose identifier is that number.
std::vector<std::string> ControlsWithIdentifier(const std::string& state, const std::string& window,
                                                int identifier);
// "@"Window" x y" at the middle of the control's rectangle.
std::string CentreOf(const std::string& window, const std::string& control);
