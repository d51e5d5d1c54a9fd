#pragma once

#include "platform/clipboard/ClipboardInProcess.h"
#include "platform/display/Screen.h"

#include <vector>

namespace platform {

// A frame in memory with no display behind it. Input arrives only through the Inject calls;
// what would be shown stays readable in the back buffer.
class ScreenHeadless final : public Screen
{
public:
    static constexpr int32_t DefaultWidth = 1024;
    static constexpr int32_t DefaultHeight = 768;

    ScreenHeadless(int32_t width = DefaultWidth, int32_t height = DefaultHeight);

    Surface& BackBuffer() override { return m_surface; }
    void Present(std::span<const ScreenRect> areas) override;
    void SetCursor(CursorKind kind) override { m_cursor = kind; }
    void Bell() override { ++m_beeps; }
    uint16_t CurrentModifiers() override { return LastEventModifiers(); }
    Clipboard& SystemClipboard() override { return m_clipboard; }
    bool IsHeadless() const override { return true; }
    void SetFrameIcons(const std::vector<FrameIcon>& icons) override { m_icons = icons; }

    unsigned BeepCount() const { return m_beeps; }
    const std::vector<FrameIcon>& FrameIcons() const { return m_icons; }
    CursorKind Cursor() const { return m_cursor; }
    // The areas presented since the last call, in order (only the latest few thousand).
    std::vector<ScreenRect> TakePresentedAreas();

protected:
    bool AcceptInjected(const ScreenEvent& event) override;

private:
    void Allocate(int32_t width, int32_t height);

    std::vector<uint32_t> m_pixels;
    Surface m_surface;
    std::vector<ScreenRect> m_presented;
    ClipboardInProcess m_clipboard;
    CursorKind m_cursor = CursorKind::Arrow;
    unsigned m_beeps = 0;
    std::vector<FrameIcon> m_icons;
};

} // namespace platform
