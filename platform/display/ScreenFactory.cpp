/*
 * Picks the screen backend at run time; a null result from the X11 one falls through to the
 * headless one, so callers get a screen either way.
 */
#include "platform/display/ScreenFactory.h"

#include "platform/display/ScreenHeadless.h"
#include "platform/display/ScreenX11.h"

#include <cstdio>

namespace platform {

std::unique_ptr<Screen> OpenScreen(bool headless, const char* displayName)
{
    if (!headless) {
        if (auto screen = ScreenX11::Open(displayName))
            return screen;
        // Static, so later calls that fall back stay quiet.
        static bool told = false;
        if (!told) {
            told = true;
            std::printf("Quillboard: no X display could be opened; running headless.\n");
            std::fflush(stdout);
        }
    }
    return std::make_unique<ScreenHeadless>();
}

} // namespace platform
