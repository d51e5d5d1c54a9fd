/*
 * Drives the whiteboard's windows inside a headless frame, so that tests can act as a user and
 * look at the outcome. Input given in a window's content coordinates is converted to frame
 * coordinates, injected into the screen, and followed by a run of the event loop until nothing is
 * left to do. What the windows produce comes back through the application object, which gathers
 * hits, drawing operations and tool requests. A repeating timer runs alongside and answers refusal
 * alerts.
 */
#include "tests/whiteboard/WhiteboardDesktop.h"

#include "framework/window/UWindowRecord.h"
#include "platform/display/KeyTranslation.h"
#include "platform/display/ManagedWindow.h"

#include <fstream>
#include <iterator>

namespace {

void OperationDone(void* context, const DrawOp& op, const uint8_t*, uint32_t)
{
    static_cast<WhiteboardApplication*>(context)->operations.push_back(op);
}

platform::ManagedWindow* ManagedWindowTitled(const std::string& title)
{
    for (platform::ManagedWindow* window : UWindow::TheWindowManager().WindowsFrontToBack()) {
        if (window->IsVisible() && window->Title() == title)
            return window;
    }
    return nullptr;
}

} // namespace

WhiteboardApplication::WhiteboardApplication()
{
    windows = std::make_unique<WhiteboardWindows>(this, OperationDone, &privileges);
    windows->Show();
}

WhiteboardApplication::~WhiteboardApplication() = default;

void WhiteboardApplication::Hit(CWindow*, const HitRecord& hit)
{
    // Recorded before HandleHit runs, so a hit that the windows do not handle still shows up in
    // the list.
    hits.push_back(hit.identifier);
    ToolButtonRequest request;
    if (windows->HandleHit(hit, askBeforeErasing, request) && request != ToolButtonRequest::None)
        requests.push_back(request);
}

WhiteboardDesktop::WhiteboardDesktop()
{
    std::ifstream file(QB_BINARY_DIR "/Quillbrd.dat", std::ios::binary);
    // A file that cannot be opened yields no characters, which leaves the byte vector empty
    // instead of raising an error here.
    m_data.bytes.assign(std::istreambuf_iterator<char>(file), {});
    m_resources = m_data.Open();
    URez::UseResFileFirst(m_resources);
    // Built after the data file is put first in the search order, so that resources looked up
    // while the windows are built and shown can come from it.
    m_application = std::make_unique<WhiteboardApplication>();
    m_alertWatch = UTimer::New(WatchForAlerts, this, 5, true);
    RunUntilIdle();
    // The palette, shown last, has the keyboard; the user clicks the whiteboard's caption to
    // bring it to the front before typing shortcuts at it.
    Rect board = UWindow::GetBounds(m_application->windows->Whiteboard().NativeWindow());
    // Bounds describe the content, so ten pixels above the top lands on the caption. With the
    // board at left 70, top 50 the click goes to (170, 40), clear of the palette, which starts at
    // 480.
    Click(board.left + 100, board.top - 10);
    RunUntilIdle();
}

WhiteboardDesktop::~WhiteboardDesktop()
{
    // The timer goes first because its callback holds a pointer to this object. The windows are
    // then destroyed and their last messages run while the data file is still open; the base
    // destructor shuts the window system down afterwards.
    UTimer::Dispose(m_alertWatch);
    m_application.reset();
    RunUntilIdle();
    URez::CloseResFile(m_resources);
}

void WhiteboardDesktop::WatchForAlerts(void* context, void*, uint32_t, const void*, uint32_t)
{
    auto* desktop = static_cast<WhiteboardDesktop*>(context);
    bool shown = ManagedWindowTitled("Not Allowed") != nullptr;
    // Acts on the change from hidden to shown, not on each tick. Ticks that see hidden, shown,
    // shown, hidden, shown count two refusals and send Return twice.
    if (shown && !desktop->m_answering) {
        ++desktop->m_refusals;
        uint32_t keysym = platform::KeyTranslation::KeysymForName("Return");
        desktop->Screen().InjectKey(keysym, true);
        desktop->Screen().InjectKey(keysym, false);
    }
    desktop->m_answering = shown;
}

void WhiteboardDesktop::MoveTo(CWindow& window, int32_t x, int32_t y, uint16_t modifiers)
{
    ContentToFrame(window.NativeWindow(), x, y);
    Screen().InjectPointerMove(x, y, modifiers);
    RunUntilIdle();
}

void WhiteboardDesktop::Press(CWindow& window, int32_t x, int32_t y, uint16_t modifiers)
{
    ContentToFrame(window.NativeWindow(), x, y);
    Screen().InjectPointerMove(x, y, modifiers);
    Screen().InjectButton(x, y, button_Left, true, modifiers);
    RunUntilIdle();
}

void WhiteboardDesktop::Release(CWindow& window, int32_t x, int32_t y, uint16_t modifiers)
{
    ContentToFrame(window.NativeWindow(), x, y);
    Screen().InjectButton(x, y, button_Left, false, modifiers);
    RunUntilIdle();
}

void WhiteboardDesktop::ClickAt(CWindow& window, int32_t x, int32_t y, uint16_t modifiers)
{
    Press(window, x, y, modifiers);
    Release(window, x, y, modifiers);
}

void WhiteboardDesktop::DoubleClickAt(CWindow& window, int32_t x, int32_t y, uint16_t modifiers)
{
    ClickAt(window, x, y, modifiers);
    ClickAt(window, x, y, modifiers);
}

void WhiteboardDesktop::DragThrough(CWindow& window, const std::vector<Point>& points,
                                    uint16_t modifiers)
{
    // Needs at least one point, since front and back of an empty vector are undefined. A single
    // point gives a press and a release with no move between them.
    Press(window, points.front().h, points.front().v, modifiers);
    for (size_t i = 1; i < points.size(); ++i)
        MoveTo(window, points[i].h, points[i].v, modifiers);
    Release(window, points.back().h, points.back().v, modifiers);
}

void WhiteboardDesktop::Key(const char* name, uint16_t modifiers)
{
    uint32_t keysym = platform::KeyTranslation::KeysymForName(name);
    Screen().InjectKey(keysym, true, modifiers);
    Screen().InjectKey(keysym, false, modifiers);
    RunUntilIdle();
}

uint32_t WhiteboardDesktop::ShownPixel(int32_t x, int32_t y)
{
    return ShownPixel(m_application->windows->Whiteboard(), x, y);
}

uint32_t WhiteboardDesktop::ShownPixel(CWindow& window, int32_t x, int32_t y)
{
    RunUntilIdle();
    const platform::Surface& client = window.NativeWindow()->native->ClientSurface();
    // The bounds test keeps the row access inside the surface; a point outside the client area
    // gives 0xFFFFFFFF.
    return client.Contains(x, y) ? client.Row(y)[x] : 0xFFFFFFFFu;
}
