/*
 * Translates X keysyms into framework key codes, characters and modifiers, and goes from key names
 * to keysyms and from key codes to characters. Translate joins the two main lookups for a key
 * press, taking code and character from separately chosen keysyms. The lookups try contiguous
 * ranges first and then search small constant tables. No state is kept between calls, and 0 means
 * no match, except in UsKeyboardBaseKeysym, which hands an unmatched keysym back.
 */
#include "platform/display/KeyTranslation.h"

#include "platform/display/InputCodes.h"

#include <X11/keysym.h>

#include <array>
#include <charconv>
#include <cstring>

namespace platform::KeyTranslation {

namespace {

struct KeysymCode
{
    uint32_t keysym;
    uint16_t keyCode;
};

// Keys outside the ranges that KeyCodeForKeysym computes. The keypad's navigation keysyms share
// the codes of the separate navigation keys, so both act alike when Num Lock is off.
constexpr KeysymCode kSpecialKeys[] = {
    {XK_Return, KeyCode::Return},
    {XK_KP_Enter, KeyCode::Return}, // an incoming keypad Enter reads as Return
    {XK_space, KeyCode::Space},
    {XK_Home, KeyCode::Home},
    {XK_End, KeyCode::End},
    {XK_Prior, KeyCode::PageUp},
    {XK_Next, KeyCode::PageDown},
    {XK_Up, KeyCode::Up},
    {XK_Down, KeyCode::Down},
    {XK_Left, KeyCode::Left},
    {XK_Right, KeyCode::Right},
    {XK_Escape, KeyCode::Escape},
    {XK_BackSpace, KeyCode::Backspace},
    {XK_Insert, KeyCode::Insert},
    {XK_Delete, KeyCode::Delete},
    {XK_KP_Home, KeyCode::Home},
    {XK_KP_End, KeyCode::End},
    {XK_KP_Prior, KeyCode::PageUp},
    {XK_KP_Next, KeyCode::PageDown},
    {XK_KP_Up, KeyCode::Up},
    {XK_KP_Down, KeyCode::Down},
    {XK_KP_Left, KeyCode::Left},
    {XK_KP_Right, KeyCode::Right},
    {XK_KP_Insert, KeyCode::Insert},
    {XK_KP_Delete, KeyCode::Delete},
    {XK_Num_Lock, KeyCode::NumLock},
    {XK_KP_Divide, KeyCode::KeypadDivide},
    {XK_KP_Multiply, KeyCode::KeypadMultiply},
    {XK_KP_Subtract, KeyCode::KeypadSubtract},
    {XK_KP_Add, KeyCode::KeypadAdd},
    {XK_KP_Decimal, KeyCode::KeypadDecimal},
    {XK_Caps_Lock, KeyCode::CapsLock},
    {XK_Shift_L, KeyCode::Shift},
    {XK_Shift_R, KeyCode::RightShift},
    {XK_Control_L, KeyCode::Control},
    {XK_Control_R, KeyCode::RightControl},
    {XK_Alt_L, KeyCode::Alt},
    {XK_Alt_R, KeyCode::RightAlt},
    {XK_ISO_Level3_Shift, KeyCode::RightAlt}, // AltGr
};

struct KeysymCharacter
{
    uint32_t keysym;
    uint16_t character;
};

// Keysyms whose character is not their own value. Shift+Tab usually arrives as XK_ISO_Left_Tab and
// still gives 9; Delete is absent and so has no character.
constexpr KeysymCharacter kSpecialCharacters[] = {
    {XK_BackSpace, 8},     {XK_Tab, 9},           {XK_ISO_Left_Tab, 9}, {XK_Return, 13},
    {XK_KP_Enter, 13},     {XK_Escape, 27},       {XK_KP_Space, ' '},   {XK_KP_Tab, 9},
    {XK_KP_Equal, '='},    {XK_KP_Multiply, '*'}, {XK_KP_Add, '+'},     {XK_KP_Separator, ','},
    {XK_KP_Subtract, '-'}, {XK_KP_Decimal, '.'},  {XK_KP_Divide, '/'},
};

struct NamedKey
{
    const char* name;
    uint32_t keysym;
};

constexpr NamedKey kNamedKeys[] = {
    {"Return", XK_Return},       {"Tab", XK_Tab},       {"Escape", XK_Escape},
    {"Backspace", XK_BackSpace}, {"Delete", XK_Delete}, {"Insert", XK_Insert},
    {"Space", XK_space},         {"Home", XK_Home},     {"End", XK_End},
    {"PageUp", XK_Prior},        {"PageDown", XK_Next}, {"Up", XK_Up},
    {"Down", XK_Down},           {"Left", XK_Left},     {"Right", XK_Right},
};

// US keyboard: each shifted character followed by the unshifted one of the same key.
constexpr char kUsShiftedPairs[] = "!1@2#3$4%5^6&7*8(9)0_-+={[}]|\\:;\"'<,>.?/~`";

// Steps by whole pairs so that only the shifted half is compared: '!' gives '1', while '1' itself
// is not found and gives 0. The table must therefore keep an even length.
uint32_t UsUnshiftedFor(char shifted)
{
    for (size_t i = 0; kUsShiftedPairs[i]; i += 2) {
        if (kUsShiftedPairs[i] == shifted)
            return uint8_t(kUsShiftedPairs[i + 1]);
    }
    return 0;
}

// Framework codes 0x60 to 0x6A in order.
constexpr char kPunctuationKeys[] = "-=[]\\;',./`";

// The range spans the keypad's navigation keysyms as well as its digits, which lets Translate
// recognise a keypad key in either Num Lock state.
bool IsKeypadKeysym(uint32_t keysym)
{
    return keysym >= XK_KP_Space && keysym <= XK_KP_9;
}

} // namespace

uint16_t KeyCodeForKeysym(uint32_t keysym)
{
    if (keysym >= '0' && keysym <= '9')
        return uint16_t(keysym);
    if (keysym >= 'A' && keysym <= 'Z')
        return uint16_t(keysym);
    // Both cases of a letter give the code of the capital, so 'a' and 'A' are 0x41.
    if (keysym >= 'a' && keysym <= 'z')
        return uint16_t(keysym - 'a' + 'A');
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9)
        return uint16_t(KeyCode::Keypad0 + (keysym - XK_KP_0));
    // The function keysyms are consecutive, as are the codes: F5 is 0xB0 + 4 = 0xB4.
    if (keysym >= XK_F1 && keysym <= XK_F24)
        return uint16_t(KeyCode::F1 + (keysym - XK_F1));
    for (auto& entry : kSpecialKeys) {
        if (entry.keysym == keysym)
            return entry.keyCode;
    }
    // Punctuation keys and Tab have no code on input; their character says what they are.
    return KeyCode::NoKey;
}

uint16_t CharacterForKeysym(uint32_t keysym)
{
    // Keysyms in these two ranges equal their ISO-8859-1 codes, so 0xE9 passes through unchanged.
    // Characters outside that set end up as 0, even when the keysym is valid.
    if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF))
        return uint16_t(keysym);
    // Unicode keysyms: 0x01000000 plus the code point.
    if (keysym >= 0x010000A0 && keysym <= 0x010000FF)
        return uint16_t(keysym - 0x01000000);
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9)
        return uint16_t('0' + (keysym - XK_KP_0));
    for (auto& entry : kSpecialCharacters) {
        if (entry.keysym == keysym)
            return entry.character;
    }
    return 0;
}

TranslatedKey Translate(uint32_t baseKeysym, uint32_t producedKeysym)
{
    // Num Lock changes what a keypad key means, so its code comes from the produced keysym: base
    // XK_KP_Home with produced XK_KP_7 gives code 0x17 and character '7'. Other keys keep the base
    // keysym's code, so Shift+1 gives code 0x31 with character '!'.
    uint32_t codeKeysym = IsKeypadKeysym(baseKeysym) ? producedKeysym : baseKeysym;
    return {KeyCodeForKeysym(codeKeysym), CharacterForKeysym(producedKeysym)};
}

uint16_t ModifierForKeysym(uint32_t keysym)
{
    switch (keysym) {
    case XK_Shift_L:
    case XK_Shift_R:
        return Modifier::Shift;
    case XK_Control_L:
    case XK_Control_R:
        return Modifier::Control;
    case XK_Alt_L:
    case XK_Alt_R:
        return Modifier::Alt;
    case XK_Caps_Lock:
        return Modifier::CapsLock;
    // AltGr, XK_ISO_Level3_Shift, lands here: it has the key code RightAlt but sets no modifier.
    default:
        return 0;
    }
}

// Finds the key and Shift state that type a keysym on a US keyboard: '?' becomes '/' with
// needsShift true, '5' stays '5' with it false. needsShift is written on every path, so the
// caller's earlier value does not matter.
uint32_t UsKeyboardBaseKeysym(uint32_t keysym, bool& needsShift)
{
    needsShift = false;
    if (keysym >= 'A' && keysym <= 'Z') {
        needsShift = true;
        return keysym - 'A' + 'a';
    }
    // The range is checked before narrowing to char, which would otherwise make an unrelated
    // keysym such as 0x0121 look like '!'.
    if (keysym > 0x20 && keysym < 0x7F) {
        if (uint32_t unshifted = UsUnshiftedFor(char(keysym))) {
            needsShift = true;
            return unshifted;
        }
    }
    return keysym;
}

uint16_t UnshiftedCharacterForKeyCode(uint16_t keyCode)
{
    if (keyCode >= KeyCode::LetterA && keyCode <= KeyCode::LetterA + 25)
        return uint16_t(keyCode - KeyCode::LetterA + 'a');
    if (keyCode >= KeyCode::Digit0 && keyCode <= KeyCode::Digit0 + 9)
        return keyCode;
    if (keyCode >= KeyCode::Keypad0 && keyCode <= KeyCode::Keypad0 + 9)
        return uint16_t('0' + keyCode - KeyCode::Keypad0);
    // The code indexes the table directly, so 0x65 is entry 5, ';'. The table needs one character
    // for each code from Minus to BackQuote.
    if (keyCode >= KeyCode::Minus && keyCode <= KeyCode::BackQuote)
        return uint16_t(kPunctuationKeys[keyCode - KeyCode::Minus]);
    switch (keyCode) {
    case KeyCode::KeypadDivide:
        return '/';
    case KeyCode::KeypadMultiply:
        return '*';
    case KeyCode::KeypadSubtract:
        return '-';
    case KeyCode::KeypadAdd:
        return '+';
    case KeyCode::KeypadDecimal:
        return '.';
    case KeyCode::KeypadEnter:
    case KeyCode::Return:
        return 13;
    case KeyCode::Tab:
        return 9;
    case KeyCode::Space:
        return ' ';
    case KeyCode::Backspace:
        return 8;
    case KeyCode::Escape:
        return 27;
    // Keys that type nothing, such as the arrows, modifiers and function keys, have no character.
    default:
        return 0;
    }
}

uint32_t KeysymForName(std::string_view name)
{
    if (name.size() == 1) {
        // Unsigned, so that a byte from 0xA0 up becomes its own keysym instead of a negative
        // value. Control characters give 0.
        auto character = uint8_t(name[0]);
        return (character >= 0x20 && character != 0x7F && (character < 0x80 || character >= 0xA0))
                   ? character
                   : 0;
    }
    for (auto& entry : kNamedKeys) {
        if (name == entry.name)
            return entry.keysym;
    }
    // The size check matters little for "F" alone, which was already returned as the letter, but
    // keeps an empty name from being indexed.
    if (name.size() >= 2 && name[0] == 'F') {
        unsigned number = 0;
        auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), number);
        // The whole rest of the name must be a number from 1 to 24: "F12" gives XK_F1 + 11, while
        // "F0", "F25" and "F5x" give 0.
        if (error == std::errc() && end == name.data() + name.size() && number >= 1 && number <= 24)
            return XK_F1 + (number - 1);
    }
    return 0;
}

} // namespace platform::KeyTranslation
