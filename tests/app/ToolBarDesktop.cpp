/*
 * Sets up the tool bar window alone on a headless frame, with the shipped resources and a
 * connections list that the test controls. Each change to the list reaches the view through an
 * observer, which brings the rows up to date. Input is injected at the screen, and results are
 * read back as pixels or recorded hits once the loop is idle. Teardown cuts the observer first,
 * then removes the window, then closes the resources.
 */
#include "tests/app/ToolBarDesktop.h"

#include "app/toolbar/CMyConnectionsListView.h"
#include "framework/window/UWindowRecord.h"
#include "platform/display/KeyTranslation.h"
#include "platform/display/ManagedWindow.h"

#include <fstream>
#include <iterator>

ToolBarDesktop::ToolBarDesktop()
{
    std::ifstream file(QB_BINARY_DIR "/Quillbrd.dat", std::ios::binary);
    m_data.bytes.assign(std::istreambuf_iterator<char>(file), {});
    m_resources = m_data.Open();
    URez::UseResFileFirst(m_resources);
    // The local user is there before the tool bar, as in the program.
    connections.SetEntryName(0, "Me", 2);
    connections.SetEntryPrivileges(0, 63);
    toolBar = std::make_unique<CMyToolBarWindow>(Rect{480, 215, 630, 438});
    toolBar->ConnectionsView().SetConnections(&connections);
    // The observer is set after the view has its list, since synchronizing works on that list.
    connections.SetChangeObserver([this] { toolBar->ConnectionsView().Synchronize(); });
    UWindow::SetVisibility(toolBar->NativeWindow(), windowVisibility_ShowOnTop);
    RunUntilIdle();
}

ToolBarDesktop::~ToolBarDesktop()
{
    // The observer reaches through toolBar, so it must be gone before the window is; a later
    // change to the list would otherwise call into a null pointer.
    connections.SetChangeObserver(nullptr);
    toolBar.reset();
    RunUntilIdle();
    URez::CloseResFile(m_resources);
}

void ToolBarDesktop::ClickAt(CWindow& window, int32_t x, int32_t y, uint16_t modifiers)
{
    // The point is converted in place from the window's content to the frame, where clicks are
    // injected.
    ContentToFrame(window.NativeWindow(), x, y);
    Click(x, y, button_Left, modifiers);
}

void ToolBarDesktop::DoubleClickAt(CWindow& window, int32_t x, int32_t y)
{
    ClickAt(window, x, y);
    // Two plain clicks at one point; pairing them into a double click is left to the code under
    // test.
    ClickAt(window, x, y);
}

void ToolBarDesktop::Key(const char* name)
{
    uint32_t keysym = platform::KeyTranslation::KeysymForName(name);
    Screen().InjectKey(keysym, true);
    Screen().InjectKey(keysym, false);
    RunUntilIdle();
}

uint32_t ToolBarDesktop::ShownPixel(CWindow& window, int32_t x, int32_t y)
{
    RunUntilIdle();
    const platform::Surface& client = window.NativeWindow()->native->ClientSurface();
    return client.Contains(x, y) ? client.Row(y)[x] & 0xFFFFFF : 0xFFFFFFFFu;
}

std::vector<uint32_t> ToolBarDesktop::TakeHits()
{
    RunUntilIdle();
    std::vector<uint32_t> identifiers;
    for (const HitRecord& hit : application.hits)
        identifiers.push_back(hit.identifier);
    // Emptied so that the next call reports only hits that came after this one.
    application.hits.clear();
    return identifiers;
}
