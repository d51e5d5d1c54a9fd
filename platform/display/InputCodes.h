#pragma once

#include <cstdint>

// The framework's codes for input, shared by the native layer that produces them and the
// framework that consumes them.
namespace platform {

namespace Modifier {
constexpr uint16_t Control = 0x0001;
constexpr uint16_t Alt = 0x0002;
constexpr uint16_t CapsLock = 0x0004;
constexpr uint16_t Shift = 0x0008;
constexpr uint16_t DoubleClick = 0x2000;
} // namespace Modifier

namespace MouseButton {
constexpr uint16_t NoButton = 0;
constexpr uint16_t Left = 0xA0;
constexpr uint16_t Right = 0xB0;
constexpr uint16_t Middle = 0xC0;
} // namespace MouseButton

// Framework key codes; 0 means the key has no code (its character may still be set).
namespace KeyCode {
constexpr uint16_t NoKey = 0;
constexpr uint16_t Keypad0 = 0x10; // to Keypad9 = 0x19
constexpr uint16_t NumLock = 0x1A;
constexpr uint16_t KeypadDivide = 0x1C;
constexpr uint16_t KeypadMultiply = 0x1D;
constexpr uint16_t KeypadSubtract = 0x1E;
constexpr uint16_t KeypadAdd = 0x1F;
constexpr uint16_t KeypadEnter = 0x20;
constexpr uint16_t KeypadDecimal = 0x21;
constexpr uint16_t Digit0 = 0x30;  // to Digit9 = 0x39
constexpr uint16_t LetterA = 0x41; // to LetterZ = 0x5A
constexpr uint16_t Minus = 0x60;   // then = [ ] \ ; ' , . / ` up to 0x6A
constexpr uint16_t BackQuote = 0x6A;
constexpr uint16_t Tab = 0x70;
constexpr uint16_t Return = 0x71;
constexpr uint16_t Space = 0x72;
constexpr uint16_t Home = 0x80;
constexpr uint16_t End = 0x81;
constexpr uint16_t PageUp = 0x82;
constexpr uint16_t PageDown = 0x83;
constexpr uint16_t Up = 0x84;
constexpr uint16_t Down = 0x85;
constexpr uint16_t Left = 0x86;
constexpr uint16_t Right = 0x87;
constexpr uint16_t Escape = 0x90;
constexpr uint16_t Backspace = 0x91;
constexpr uint16_t Insert = 0x92;
constexpr uint16_t Delete = 0x93;
constexpr uint16_t CapsLock = 0xA0;
constexpr uint16_t Shift = 0xA1;
constexpr uint16_t RightShift = 0xA2;
constexpr uint16_t Control = 0xA3;
constexpr uint16_t RightControl = 0xA4;
constexpr uint16_t Alt = 0xA5;
constexpr uint16_t RightAlt = 0xA6;
constexpr uint16_t F1 = 0xB0; // to F24 = 0xC7
} // namespace KeyCode

// Pointer shapes by the framework's cursor kind; kinds above 10 show the arrow.
enum class CursorKind : uint8_t
{
    Arrow = 0,
    TextBeam = 1,
    CrossHair = 2,
    CrossHairAlternate = 3,
    Wait = 4,
    NotAllowed = 5,
    Move = 6,
    SizeLeftRight = 7,
    SizeUpDown = 8,
    SizeTopLeftBottomRight = 9,
    SizeTopRightBottomLeft = 10,
};

inline CursorKind CursorKindFromNumber(int kind)
{
    return kind >= 0 && kind <= 10 ? CursorKind(kind) : CursorKind::Arrow;
}

} // namespace platform
