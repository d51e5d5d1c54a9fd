// A text field on a private X server exchanges text with another X client through the
// CLIPBOARD selection: what it copies, xclip reads; what xclip offers, it pastes.

#include "framework/graphics/UGraphics.h"
#include "framework/views/CContainerView.h"
#include "framework/views/CScrollerView.h"
#include "framework/views/CTextView.h"
#include "framework/views/CWindow.h"
#include "framework/window/UApplication.h"
#include "framework/window/UWindow.h"
#include "platform/display/ScreenX11.h"
#include "platform/events/EventWait.h"
#include "tests/x11/PrivateDisplayFixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>

namespace {

class QuietWindow : public CWindow
{
public:
    using CWindow::CWindow;
    // Hits in the window are swallowed, since the tests drive the field by keys alone.
    void WindowHit(const HitRecord&) override {}
};

// X keysyms for Latin-1 letters equal their character codes, so the other lowercase letters follow
// by offset.
constexpr uint32_t keysymLetterA = 0x61;

class TextClipboardOnDisplay : public PrivateDisplayFixture
{
protected:
    TextClipboardOnDisplay()
        : PrivateDisplayFixture("xclip", "no other client can use the clipboard")
    {
    }

    // A failed ASSERT_TRUE returns from here with window still null, which TearDown relies on. The
    // screen is opened first because InitWindowsOn takes it over.
    void SetUpOnDisplay() override
    {
        auto screen = platform::ScreenX11::Open(server->DisplayName().c_str());
        ASSERT_TRUE(screen) << "could not open " << server->DisplayName();
        UApplication::CreateQueue();
        UGraphics::InitGraphics();
        UWindow::InitWindowsOn(std::move(screen));
        window = std::make_unique<QuietWindow>(Rect{50, 50, 350, 250}, windowKind_Document);
        auto* root = new CContainerView(window.get(), {0, 0, 300, 200});
        root->SetVisible(true);
        CScrollerView* scroller = NewScrollingTextView(root, {10, 10, 290, 90}, 10, field);
        scroller->SetVisible(true);
        root->SetFocusView(scroller);
        UWindow::SetVisibility(window->NativeWindow(), windowVisibility_ShowOnTop);
        RunFor(100);
    }
    // GoogleTest calls this even after SetUp skipped or failed, when there is no window and
    // nothing to shut down.
    void TearDown() override
    {
        if (!window)
            return;
        // The window goes while the windowing layer is still up, and its last events are handled
        // before the shutdown. The final loop drains messages still queued, so none reach the next
        // test.
        window.reset();
        RunFor(50);
        UWindow::ShutDownWindows();
        while (UApplication::DispatchNextMessage()) {
        }
    }

    // One round of the event loop: a bounded wait, then events, then messages until none is left.
    static void RunOnce()
    {
        platform::EventWait::The().Wait(10);
        UApplication::ProcessEvents();
        while (UApplication::DispatchNextMessage()) {
        }
    }
    // The clock is checked only between rounds, so the last round may overrun the time asked for.
    static void RunFor(int milliseconds)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (std::chrono::steady_clock::now() < end)
            RunOnce();
    }

    void ControlKey(char letter)
    {
        // For example, 'c' gives 0x61 + 2 = 0x63. Only lowercase letters fit this sum.
        uint32_t keysym = keysymLetterA + uint32_t(letter - 'a');
        UWindow::TheScreen().InjectKey(keysym, true, modifier_Control);
        UWindow::TheScreen().InjectKey(keysym, false, modifier_Control);
        RunFor(50);
    }

    // Runs a command on the server's display while this program goes on answering the
    // clipboard requests it makes; gives its output.
    std::string OutputWhileRunning(const std::string& command)
    {
        // xclip's read finishes only once this program answers its selection request, and that
        // happens in RunOnce on this thread. Running the command here directly would leave each
        // waiting for the other.
        auto output = std::async(std::launch::async, [&] { return server->Output(command); });
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // A zero wait only polls the future, leaving the thread free to serve events.
        while (output.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << command << " never ended";
                break;
            }
            RunOnce();
        }
        return output.get();
    }

    std::unique_ptr<CWindow> window;
    CTextView* field = nullptr;
};

TEST_F(TextClipboardOnDisplay, TextCopiedFromTheFieldIsReadByXclip)
{
    // The field breaks lines with a carriage return and holds é as the single Latin-1 byte E9;
    // xclip must receive a line feed and the UTF-8 pair C3 A9.
    const std::string text = "copied from the field\rsecond line caf\xE9";
    field->SetText(text.data(), uint32_t(text.size()));
    // Control-A selects the whole text, which the copy after it needs.
    ControlKey('a');
    ControlKey('c');
    EXPECT_EQ(OutputWhileRunning("xclip -o -selection clipboard"),
              "copied from the field\nsecond line caf\xC3\xA9");
}

TEST_F(TextClipboardOnDisplay, TextPlacedThereByXclipIsPastedIntoTheField)
{
    // mkstemp writes the chosen name over the X's, so this must be a writable array.
    char path[] = "/tmp/quillboard-clipboard-XXXXXX";
    int file = mkstemp(path);
    ASSERT_GE(file, 0);
    const std::string offered = "pasted\nfrom xclip";
    ASSERT_EQ(write(file, offered.data(), offered.size()), ssize_t(offered.size()));
    close(file);
    // The result is kept and asserted only after unlink, so a failed run does not leave the file
    // behind.
    const bool placed = server->Run(std::string("xclip -i -selection clipboard ") + path);
    unlink(path);
    ASSERT_TRUE(placed);
    // xclip takes the selection in a background process of its own, a moment later.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Here xclip owns the selection, so a blocking Output is enough and this program has no
    // requests to answer.
    while (server->Output("xclip -o -selection clipboard") != offered)
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "xclip never offered the text";
    field->SetText("before: ", 8);
    // "before: " is 8 characters long, so this empty selection puts the caret at its end.
    UTextEdit::SetSelection(field->Edit(), 8, 8);
    ControlKey('v');
    EXPECT_EQ(field->Edit()->text, "before: pasted\rfrom xclip");
}

} // namespace
