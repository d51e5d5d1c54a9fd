/*
 * Owns the one screen and the window manager built on it, and routes cursor, beep and modifier
 * requests from the framework to them. Opening installs the three callbacks after both objects
 * exist; closing withdraws them before either is destroyed. Everything else reaches the pair
 * through the accessors, which throw while nothing is open.
 */
#include "framework/window/UWindow.h"

#include "framework/data/SError.h"
#include "framework/window/UKeyboard.h"
#include "framework/window/UMouse.h"
#include "platform/display/InputCodes.h"
#include "platform/display/Screen.h"
#include "platform/display/ScreenFactory.h"
#include "platform/display/WindowManager.h"

// The screen and its window manager: one frame for the whole run.
namespace {

bool s_headless;
std::unique_ptr<platform::Screen> s_screen;
std::unique_ptr<platform::WindowManager> s_manager;

void ShowCursor(int kind)
{
    if (s_manager)
        s_manager->SetCursor(platform::CursorKindFromNumber(kind));
}

void RingBell()
{
    if (s_screen)
        s_screen->Bell();
}

uint16_t CurrentModifiers()
{
    return s_screen ? s_screen->CurrentModifiers() : 0;
}

// Closing the frame asks the application to quit; the frame never closes itself.
void FrameCloseRequested()
{
    UApplication::PostMessage(msg_QuitRequest, nullptr, 0, 0, nullptr, nullptr, nullptr);
}

} // namespace

namespace UWindow {

void SetHeadless(bool headless)
{
    s_headless = headless;
}

void InitWindows()
{
    // The headless choice is read only here, so changing it while a screen is open has no effect
    // on that screen.
    if (!s_screen)
        InitWindowsOn(platform::OpenScreen(s_headless));
}

void InitWindowsOn(std::unique_ptr<platform::Screen> screen)
{
    ShutDownWindows();
    s_screen = std::move(screen);
    // The manager is built on a reference to the screen, so the screen must be in place first and
    // outlive it.
    s_manager = std::make_unique<platform::WindowManager>(*s_screen);
    s_manager->SetFrameCloseHandler(FrameCloseRequested);
    UMouse::SetCursorDisplay(ShowCursor);
    UApplication::SetBeepSound(RingBell);
    UKeyboard::SetModifierSource(CurrentModifiers);
}

void ShutDownWindows()
{
    UMouse::SetCursorDisplay(nullptr);
    UApplication::SetBeepSound(nullptr);
    UKeyboard::SetModifierSource(nullptr);
    // The manager goes before the screen it refers to.
    s_manager.reset();
    s_screen.reset();
}

bool WindowsAreOpen()
{
    return s_manager != nullptr;
}

platform::Screen& TheScreen()
{
    if (!s_screen)
        ThrowMissingObject();
    return *s_screen;
}

platform::WindowManager& TheWindowManager()
{
    if (!s_manager)
        ThrowMissingObject();
    return *s_manager;
}

} // namespace UWindow
