#pragma once

#include "platform/clipboard/Clipboard.h"

#include <X11/Xlib.h>

#include <chrono>
#include <functional>

namespace platform {

// The X11 CLIPBOARD selection, owned through the frame window. Setting text takes ownership
// and answers other clients' requests for UTF8_STRING, STRING and TARGETS; getting text from
// another client waits for its answer, at most ReadTimeoutMilliseconds.
class ClipboardX11 final : public Clipboard
{
public:
    static constexpr int ReadTimeoutMilliseconds = 1000;
    // Text beyond this size is neither read nor offered.
    static constexpr size_t LargestText = 16u << 20;

    // serverTime: the time of the latest event from the server (0 when none yet);
    // afterWait: called after a read that may have left other events queued on the connection.
    ClipboardX11(Display* display, Window window, std::function<Time()> serverTime,
                 std::function<void()> afterWait);

    std::optional<std::string> GetText() override;
    bool SetText(std::string_view text) override;
    std::optional<std::vector<uint8_t>> GetPng() override;
    bool SetPng(std::vector<uint8_t> png) override;

    // Handles the selection events addressed to the frame window; false for any other event.
    bool HandleEvent(const XEvent& event);

private:
    struct Atoms
    {
        Atom clipboard, targets, utf8String, png, incremental, property;
    };

    using Deadline = std::chrono::steady_clock::time_point;

    void Answer(const XSelectionRequestEvent& request);
    bool TakeOwnership();
    // Asks another owner for the selection as target; the bytes and their type.
    std::optional<std::string> Request(Atom target, Atom& type, Deadline deadline);
    // Asks for the text as target; the answer in ISO-8859-1.
    std::optional<std::string> RequestText(Atom target, Deadline deadline);
    // Puts bytes of that type on the requestor's property when one request can carry them.
    bool Offer(const XSelectionRequestEvent& request, Atom property, const std::string& bytes);
    // Waits for the first event for the frame window that matches; false at the deadline.
    bool WaitFor(bool (*matches)(const XEvent&, Atom property), XEvent& event, Deadline deadline);
    std::optional<std::string> TakeProperty(Atom& type);
    // Collects a transfer announced as INCR; type becomes the type of its pieces.
    std::optional<std::string> ReadIncrementally(Atom& type, Deadline deadline);

    Display* m_display;
    Window m_window;
    std::function<Time()> m_serverTime;
    std::function<void()> m_afterWait;
    Atoms m_atoms;
    std::optional<std::string> m_owned;             // our text while we own the selection
    std::optional<std::vector<uint8_t>> m_ownedPng; // or our picture
};

} // namespace platform
