#pragma once

#include "platform/display/Screen.h"

#include <memory>

namespace platform {

// Opens the program's frame: headless when asked, otherwise on the X display, falling back to
// headless (and saying so once on standard output) when no display can be opened.
std::unique_ptr<Screen> OpenScreen(bool headless, const char* displayName = nullptr);

} // namespace platform
