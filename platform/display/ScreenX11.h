#pragma once

#include "platform/display/Screen.h"

#include <memory>
#include <vector>

union _XEvent;

namespace platform {

// The frame as a top-level X11 window titled "Quillboard". Its connection is watched by the
// native event wait; every event queued on it is handled when it becomes readable.
class ScreenX11 final : public Screen
{
public:
    static constexpr int32_t InitialWidth = 1024;
    static constexpr int32_t InitialHeight = 768;

    // Opens the display (null: $DISPLAY) and maps the frame; null when no display can be
    // opened or none offers a 24-bit true-colour visual. Shared memory is used for presenting
    // when the server offers it, unless sharedMemory is false.
    static std::unique_ptr<ScreenX11> Open(const char* displayName = nullptr,
                                           bool sharedMemory = true);
    ~ScreenX11() override;

    Surface& BackBuffer() override;
    void Present(std::span<const ScreenRect> areas) override;
    void SetCursor(CursorKind kind) override;
    void Bell() override;
    uint16_t CurrentModifiers() override;
    Clipboard& SystemClipboard() override;
    bool IsHeadless() const override { return false; }
    void SetFrameIcons(const std::vector<FrameIcon>& icons) override;

    bool UsesSharedMemory() const;
    // What the server shows in this area of the frame, row by row; for checks and screenshots.
    std::vector<uint32_t> ReadShownPixels(const ScreenRect& area);

protected:
    bool AcceptInjected(const ScreenEvent& event) override;

private:
    struct State;
    explicit ScreenX11(std::unique_ptr<State> state);
    void Drain();
    void PostDrain();
    void Handle(union _XEvent& event);
    void HandleKey(union _XEvent& event);
    void HandleConfigure(int32_t width, int32_t height);

    std::unique_ptr<State> m_state;
};

} // namespace platform
