#pragma once

#include "platform/display/FrameGeometry.h"
#include "platform/raster/Surface.h"

#include <string>

namespace platform {

// What a window's frame looks like at one moment.
struct FrameAppearance
{
    ScreenRect outer;
    FrameLayout layout;
    std::string title; // ISO-8859-1
    bool active = false;
    FramePart pressedButton = FramePart::None; // a caption button held down with the pointer in it
};

// Draws window frames in the classic look: raised window edges, a navy caption with a white
// bold title for the active window and a grey one otherwise, caption buttons, and the sunken
// client edge of document windows. Only pixels inside clip are touched; the client area is
// left alone.
void PaintFrame(Surface& target, const ScreenRect& clip, const FrameAppearance& frame);

} // namespace platform
