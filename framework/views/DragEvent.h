#pragma once

#include <cstdint>

// A drag travelling over a window. This platform has no inter-window drag and drop, so nothing
// produces these; the view tree still routes them.
struct DragEvent
{
    void* drag = nullptr; // the drag reference that AcceptsDrag is asked about
    uint32_t time = 0;
    int32_t h = 0;
    int32_t v = 0;
    uint16_t modifiers = 0;
};
