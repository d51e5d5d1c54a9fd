/*
 * Turns key codes into characters and key presses into commands. A table built at compile time
 * gives each key's character; MatchShortcut compares that, or the raw code, with the entries from
 * SetShortcuts, and PostShortcutCommand queues the command found for the handler set with them.
 */
#include "framework/window/UKeyboard.h"

#include <array>
#include <vector>

namespace {

constexpr std::array<uint8_t, 256> BuildCharacterTable()
{
    std::array<uint8_t, 256> table{};
    for (int i = 0; i < 10; ++i) {
        table[KeyCode::Keypad0 + i] = uint8_t('0' + i);
        table[KeyCode::Digit0 + i] = uint8_t('0' + i);
    }
    for (int i = 0; i < 26; ++i)
        table[KeyCode::LetterA + i] = uint8_t('a' + i);
    table[KeyCode::KeypadDivide] = '/';
    table[KeyCode::KeypadMultiply] = '*';
    table[KeyCode::KeypadSubtract] = '-';
    table[KeyCode::KeypadAdd] = '+';
    table[KeyCode::KeypadEnter] = '\r';
    table[KeyCode::KeypadDecimal] = '.';
    // The codes from KeyCode::Minus on must run in exactly this order; the 11 leaves out the
    // string's closing zero.
    const char punctuation[] = "-=[]\\;',./`";
    for (int i = 0; i < 11; ++i)
        table[KeyCode::Minus + i] = uint8_t(punctuation[i]);
    table[KeyCode::Tab] = '\t';
    table[KeyCode::Return] = '\r';
    table[KeyCode::Space] = ' ';
    table[KeyCode::Escape] = 27;
    table[KeyCode::Backspace] = 8;
    return table;
}

constexpr auto s_characterOfKey = BuildCharacterTable();

uint16_t (*s_modifierSource)();
std::vector<ShortcutEntry> s_shortcuts;
MessageProc s_shortcutProc;
void* s_shortcutContext;

} // namespace

namespace UKeyboard {

uint16_t GetModifiers()
{
    return s_modifierSource ? s_modifierSource() : 0;
}

void SetModifierSource(uint16_t (*source)())
{
    s_modifierSource = source;
}

uint16_t KeyToChar(uint16_t keyCode)
{
    return keyCode > 255 ? 0 : s_characterOfKey[keyCode];
}

void SetShortcuts(const ShortcutEntry* entries, uint32_t count, MessageProc proc, void* context)
{
    // The entries are copied, so the caller's array may go away afterwards.
    s_shortcuts.assign(entries, entries + count);
    s_shortcutProc = proc;
    s_shortcutContext = context;
}

uint32_t MatchShortcut(const KeyEvent& key)
{
    for (const ShortcutEntry& entry : s_shortcuts) {
        // The flag bit says how to compare and is no pressed modifier, so it is masked out. Extra
        // modifiers do not prevent a match: an entry needing Control and Shift must stand before
        // one needing Control alone for the same key.
        uint16_t required = entry.modifiers & ~shortcut_ByKeyCode;
        if ((key.modifiers & required) != required)
            continue;
        uint16_t pressed =
            (entry.modifiers & shortcut_ByKeyCode) ? key.keyCode : KeyToChar(key.keyCode);
        // Table letters are lower case, so an entry needs 'a', not 'A'. A command of 0 would read
        // as no match.
        if (pressed == entry.key)
            return entry.command;
    }
    return 0;
}

bool PostShortcutCommand(const KeyEvent& key)
{
    uint32_t command = MatchShortcut(key);
    if (!command)
        return false;
    CommandRecord record{command, key};
    UApplication::PostMessage(msg_Command, &record, sizeof record, 10, s_shortcutProc,
                              s_shortcutContext, nullptr);
    return true;
}

} // namespace UKeyboard
