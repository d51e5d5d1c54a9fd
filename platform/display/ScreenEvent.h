#pragma once

#include <cstdint>

namespace platform {

// One native input or frame event, as a screen backend reports it. Pointer positions are frame
// coordinates; times are EventWait::NowMilliseconds() at arrival.
struct ScreenEvent
{
    enum class Type : uint8_t
    {
        PointerMove,
        ButtonDown,
        ButtonUp,
        PointerLeftFrame,
        KeyDown,
        KeyUp,
        // The back buffer is about to be replaced: nothing may keep pointers into it.
        FrameReplacing,
        FrameResized,
        FrameCloseRequest,
    };

    Type type = Type::PointerMove;
    uint32_t time = 0;
    int32_t x = 0;
    int32_t y = 0;
    uint16_t button = 0;    // MouseButton code for presses and releases
    uint16_t modifiers = 0; // Modifier bits
    uint16_t keyCode = 0;   // KeyCode, for key events
    uint16_t character = 0; // ISO-8859-1 character the key produces (Control ignored), or 0
    bool repeat = false;    // a key press produced by auto-repeat
    int32_t width = 0;      // the frame's new size, for FrameResized
    int32_t height = 0;
};

} // namespace platform
