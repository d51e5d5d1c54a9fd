#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// One size of the frame's icon for the desktop (task bar, window list): width x height pixels
// of 0xAARRGGBB, top row first, alpha 0 for the transparent ones.
struct FrameIcon
{
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
};

} // namespace platform
