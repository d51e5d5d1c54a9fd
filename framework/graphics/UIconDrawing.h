#pragma once

#include "framework/data/URez.h"
#include "framework/graphics/UGraphics.h"

#include <cstdint>

namespace URez {

// Draws the icon's image chosen for the rectangle's size, aligned in it; an icon without data
// draws the framework's placeholder. Options have no effect on this platform.
void DrawIcon(const IconRecord* icon, GraphicsContext* context, const Rect& rect,
              uint32_t alignment, uint32_t options = 0);
// Loads the icon, draws it and releases it again; a missing icon draws the placeholder.
void DrawIconByID(int32_t id, GraphicsContext* context, const Rect& rect, uint32_t alignment,
                  uint32_t options = 0);

} // namespace URez
