#pragma once

#include "framework/graphics/URect.h"

#include <vector>

class CView;

// Where a view with bounds r and the given sizing flags 0x01 to 0x08 goes when its container's
// size goes from oldSize to newSize (only the right and bottom matter).
Rect FollowResize(Rect r, uint8_t flags, const Rect& oldSize, const Rect& newSize);

// Moves and stretches the views of a container whose size went from oldSize to newSize (only
// the right and bottom matter), each by its sizing flags 0x01 to 0x08.
void FollowContainerResize(const std::vector<CView*>& views, const Rect& oldSize,
                           const Rect& newSize);
