#pragma once

#include "framework/graphics/UControlLookIcons.h"
#include "framework/graphics/UGraphics.h"

#include <cstdint>

namespace UGraphics {

// Draws image index (0: the one chosen for rect's size) at rect's top-left corner moved by
// AlignRect(alignment, rect), with the entry's transparent colour left out. A missing icon or
// image, or one whose data lie outside the resource, is drawn as a placeholder: a frame with
// both diagonals in the button-text colour. Options (a pressed or dimmed look) have no effect
// on this platform.
void DrawIconImage(const IconResource& icon, uint16_t index, GraphicsContext* context,
                   const Rect& rect, uint32_t alignment, uint32_t options = 0);

} // namespace UGraphics
