#pragma once

// Buttons that show an icon and a title.

#include "framework/graphics/UControlLookIcons.h"
#include "framework/graphics/UGraphics.h"

#include <cstdint>

constexpr uint32_t iconButton_IconLeft = 0x08;   // icon left of the title
constexpr uint32_t iconButton_IconSquare = 0x10; // icon in a 44 x 44 square above the title

struct IconButtonLook
{
    IconResource icon;       // none: no icon
    uint16_t imageIndex = 0; // 0: chosen by size
    const char* title = nullptr;
    int32_t titleLength = 0;
    uint32_t flags = 0;
};

struct IconButtonRects
{
    Rect frame;
    Rect title;
    Rect icon;
};

namespace UGraphics {

IconButtonRects IconButtonLayout(GraphicsContext* context, const Rect& rect,
                                 const IconButtonLook& button);
void DrawIconButton(GraphicsContext* context, const Rect& rect, const IconButtonLook& button);
void DrawIconButtonPressed(GraphicsContext* context, const Rect& rect,
                           const IconButtonLook& button);
void DrawIconButtonDisabled(GraphicsContext* context, const Rect& rect,
                            const IconButtonLook& button);

} // namespace UGraphics
