#pragma once

#include "framework/window/UApplication.h"

#include <cstdint>

// Modifier bits of key and mouse events.
constexpr uint16_t modifier_Control = 0x0001;
constexpr uint16_t modifier_Alt = 0x0002;
constexpr uint16_t modifier_CapsLock = 0x0004;
constexpr uint16_t modifier_Shift = 0x0008;
constexpr uint16_t modifier_DoubleClick = 0x2000;
// In a shortcut entry: match the key code itself rather than its character.
constexpr uint16_t shortcut_ByKeyCode = 0x8000;

// Framework key codes, independent of the platform.
namespace KeyCode {
constexpr uint16_t Keypad0 = 0x10;
constexpr uint16_t NumLock = 0x1A;
constexpr uint16_t KeypadDivide = 0x1C;
constexpr uint16_t KeypadMultiply = 0x1D;
constexpr uint16_t KeypadSubtract = 0x1E;
constexpr uint16_t KeypadAdd = 0x1F;
constexpr uint16_t KeypadEnter = 0x20;
constexpr uint16_t KeypadDecimal = 0x21;
constexpr uint16_t Digit0 = 0x30;
constexpr uint16_t LetterA = 0x41;
constexpr uint16_t Minus = 0x60;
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
constexpr uint16_t F1 = 0xB0;
constexpr uint16_t F24 = 0xC7;
} // namespace KeyCode

// Payload of msg_KeyDown, msg_KeyUp and msg_KeyRepeat (12 bytes).
struct KeyEvent
{
    uint32_t time;
    uint16_t character; // with Control ignored; 0 if none
    uint16_t keyCode;
    uint16_t modifiers;
    uint16_t unused = 0;
};
static_assert(sizeof(KeyEvent) == 12);

// Payload of msg_Command (16 bytes).
struct CommandRecord
{
    uint32_t command;
    KeyEvent key;
};
static_assert(sizeof(CommandRecord) == 16);

struct ShortcutEntry
{
    uint32_t command;
    uint16_t key;
    uint16_t modifiers;
};

namespace UKeyboard {

uint16_t GetModifiers();
// The display reports which modifier keys are down right now.
void SetModifierSource(uint16_t (*source)());

// The unshifted character of a key code, letters in lower case; 0 when it has none.
uint16_t KeyToChar(uint16_t keyCode);

void SetShortcuts(const ShortcutEntry* entries, uint32_t count, MessageProc proc, void* context);
// The command of the first shortcut the key press matches, 0 for none.
uint32_t MatchShortcut(const KeyEvent& key);
// Posts msg_Command for a matching key press to the shortcut handler; returns whether it matched.
bool PostShortcutCommand(const KeyEvent& key);

} // namespace UKeyboard
