#pragma once

#include <cstdint>
#include <string_view>

// Translation of X keysyms into the framework's key codes and ISO-8859-1 characters. Both
// screen backends use it: the X11 one for real keys, the headless one for injected keys, which
// it reads as typed on a US keyboard.
namespace platform::KeyTranslation {

struct TranslatedKey
{
    uint16_t keyCode = 0;
    uint16_t character = 0;
};

// baseKeysym: the key's keysym without modifiers (level 0); producedKeysym: what the key
// produces with the current Shift, Caps Lock and Num Lock but without Control. Keypad keys take
// their code from the produced keysym, so Num Lock decides between digits and movement.
TranslatedKey Translate(uint32_t baseKeysym, uint32_t producedKeysym);

// The framework key code of a keysym, or 0.
uint16_t KeyCodeForKeysym(uint32_t keysym);
// The ISO-8859-1 character a keysym produces (control characters for Backspace, Tab, Return
// and Escape), or 0.
uint16_t CharacterForKeysym(uint32_t keysym);

// The modifier bit a modifier key stands for (Shift, Control, Alt, Caps Lock), or 0. Used to
// make a modifier key's own event report that modifier while the key is down.
uint16_t ModifierForKeysym(uint32_t keysym);

// The unshifted keysym of the key that produces keysym on a US keyboard, and whether Shift is
// needed for it ('A' -> 'a' with Shift, '!' -> '1' with Shift). Other keysyms are their own base.
uint32_t UsKeyboardBaseKeysym(uint32_t keysym, bool& needsShift);

// The unshifted character of a framework key code, letters in lower case; 0 for codes above
// 255 or without a character.
uint16_t UnshiftedCharacterForKeyCode(uint16_t keyCode);

// The keysym of a key name used by automation: a single ISO-8859-1 character, or Return, Tab,
// Escape, Backspace, Delete, Insert, Space, Home, End, PageUp, PageDown, Up, Down, Left, Right,
// F1 to F24. 0 for an unknown name.
uint32_t KeysymForName(std::string_view name);

} // namespace platform::KeyTranslation
