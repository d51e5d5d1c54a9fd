#pragma once

#include "framework/window/UApplication.h"
#include "platform/display/InputCodes.h"

#include <cstdint>

// Modifier bits of key and mouse events, and the framework key codes, as the display makes them.
constexpr uint16_t modifier_Control = platform::Modifier::Control;
constexpr uint16_t modifier_Alt = platform::Modifier::Alt;
constexpr uint16_t modifier_CapsLock = platform::Modifier::CapsLock;
constexpr uint16_t modifier_Shift = platform::Modifier::Shift;
constexpr uint16_t modifier_DoubleClick = platform::Modifier::DoubleClick;
// In a shortcut entry: match the key code itself rather than its character.
constexpr uint16_t shortcut_ByKeyCode = 0x8000;

namespace KeyCode = platform::KeyCode;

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
