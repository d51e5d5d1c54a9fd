/*
 * Builds the program's windows in a headless frame over the shipped data file, and turns the
 * tests' gestures into injected input. Construction opens the resources, enters the local user,
 * then creates and shows the windows; destruction takes the windows down before closing the
 * resources. Clicks and keys enter at the screen, so they pass through the window code as a user's
 * would. Pixels and hits are read only after the loop has run until idle.
 */
#include "tests/app/ApplicationDesktop.h"

#include "framework/window/UWindowRecord.h"
#include "platform/display/KeyTranslation.h"
#include "platform/display/ManagedWindow.h"

#include <fstream>
#include <iterator>

ApplicationDesktop::ApplicationDesktop()
{
    std::ifstream file(QB_BINARY_DIR "/Quillbrd.dat", std::ios::binary);
    m_data.bytes.assign(std::istreambuf_iterator<char>(file), {});
    m_resources = m_data.Open();
    URez::UseResFileFirst(m_resources);
    // The local user is there before the tool bar, as in the program.
    connections.SetEntryName(0, "Me", 2);
    connections.SetEntryPrivileges(0, 63);
    windows = std::make_unique<ApplicationWindows>(nullptr, IgnoreOperation, connections);
    toolBar = &windows->ToolBar();
    windows->Show();
    RunUntilIdle();
}

ApplicationDesktop::~ApplicationDesktop()
{
    // The windows go while the resource file is still open, and the idle run finishes what their
    // closing leaves pending.
    windows.reset();
    RunUntilIdle();
    URez::CloseResFile(m_resources);
}

void ApplicationDesktop::ClickAt(CWindow& window, int32_t x, int32_t y, uint16_t modifiers)
{
    ContentToFrame(window.NativeWindow(), x, y);
    Click(x, y, button_Left, modifiers);
}

void ApplicationDesktop::DoubleClickAt(CWindow& window, int32_t x, int32_t y)
{
    ClickAt(window, x, y);
    ClickAt(window, x, y);
}

void ApplicationDesktop::Key(const char* name)
{
    uint32_t keysym = platform::KeyTranslation::KeysymForName(name);
    Screen().InjectKey(keysym, true);
    Screen().InjectKey(keysym, false);
    RunUntilIdle();
}

uint32_t ApplicationDesktop::ShownPixel(CWindow& window, int32_t x, int32_t y)
{
    RunUntilIdle();
    const platform::Surface& client = window.NativeWindow()->native->ClientSurface();
    // The mask clears the top byte, so 0xFFFFFFFF for a point outside the surface can't be
    // mistaken for a colour.
    return client.Contains(x, y) ? client.Row(y)[x] & 0xFFFFFF : 0xFFFFFFFFu;
}

std::vector<uint32_t> ApplicationDesktop::TakeHits()
{
    RunUntilIdle();
    std::vector<uint32_t> identifiers;
    for (const HitRecord& hit : application.hits)
        identifiers.push_back(hit.identifier);
    application.hits.clear();
    return identifiers;
}
