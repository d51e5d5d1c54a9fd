#pragma once

// Pop-up buttons: a push button with a downward arrow at its right end.

#include "framework/graphics/UGraphics.h"

#include <cstdint>

// Asks for a monochrome look on shallow displays; every display here draws the same look.
constexpr uint32_t popupLook_Monochrome = 0x8000;

struct PopupTitleArea
{
    Rect rect;
    bool fits = false; // room for a title: at least 8 pixels high and 16 wide
};

namespace UGraphics {

PopupTitleArea PopupTitleRect(const Rect& rect);
// A downward triangle of five rows, 9 to 1 pixels wide, in the context's pen colour.
void DrawPopupArrow(GraphicsContext* context, const Rect& rect);
void DrawPopupButton(GraphicsContext* context, const Rect& rect, const char* title, int32_t length,
                     uint32_t flags = 0);
void DrawPopupButtonPressed(GraphicsContext* context, const Rect& rect, const char* title,
                            int32_t length, uint32_t flags = 0);
void DrawPopupButtonDisabled(GraphicsContext* context, const Rect& rect, const char* title,
                             int32_t length, uint32_t flags = 0);

} // namespace UGraphics
