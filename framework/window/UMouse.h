#pragma once

#include "platform/display/InputCodes.h"

#include <cstdint>

// Payload of the mouse messages and msg_CloseBox (20 bytes).
struct MouseEvent
{
    uint32_t time;
    int32_t h;
    int32_t v;
    uint16_t button; // 0xA0 left, 0xB0 right, 0xC0 middle, 0 for moves
    uint16_t modifiers;
    uint32_t reserved = 0;
};
static_assert(sizeof(MouseEvent) == 20);

constexpr uint16_t button_Left = platform::MouseButton::Left;
constexpr uint16_t button_Right = platform::MouseButton::Right;
constexpr uint16_t button_Middle = platform::MouseButton::Middle;

namespace Cursor {
constexpr int Arrow = 0;
constexpr int TextBeam = 1;
constexpr int CrossHair = 2;
constexpr int CrossHairAlternate = 3;
constexpr int Wait = 4;
constexpr int NotAllowed = 5;
constexpr int Move = 6;
constexpr int SizeLeftRight = 7;
constexpr int SizeUpDown = 8;
constexpr int SizeDiagonalDown = 9;
constexpr int SizeDiagonalUp = 10;
} // namespace Cursor

namespace UMouse {

// Kinds 11 and above show the arrow. Setting the current kind again does nothing.
void SetCursor(int kind);
int GetCursor();
// The display shows a cursor kind; without one the kind is only remembered.
void SetCursorDisplay(void (*show)(int kind));

uint32_t GetDoubleClickTime();
uint32_t GetCaretTime();

} // namespace UMouse
