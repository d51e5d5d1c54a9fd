#pragma once

#include "framework/graphics/UGraphics.h"

#include <cstdint>

// Draws the "ICON" item with that number from the open resource files into rect, placed by
// the align_ flags, with the image chosen for rect's size. A missing icon draws nothing.
void DrawResourceIcon(GraphicsContext* context, int32_t id, const Rect& rect, uint32_t alignment);
