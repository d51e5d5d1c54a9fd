/*
 * Turns key presses into commands through one program-wide shortcut table. SetShortcuts replaces
 * the table together with its handler, MatchShortcut searches it in order, and PostShortcutCommand
 * queues the result for that handler. Command 0 means no match, so an entry cannot use it.
 */
#include "framework/window/UKeyboard.h"

#include "platform/display/KeyTranslation.h"

#include <vector>

namespace {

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
    return platform::KeyTranslation::UnshiftedCharacterForKeyCode(keyCode);
}

void SetShortcuts(const ShortcutEntry* entries, uint32_t count, MessageProc proc, void* context)
{
    s_shortcuts.assign(entries, entries + count);
    s_shortcutProc = proc;
    s_shortcutContext = context;
}

uint32_t MatchShortcut(const KeyEvent& key)
{
    for (const ShortcutEntry& entry : s_shortcuts) {
        uint16_t required = entry.modifiers & ~shortcut_ByKeyCode;
        // Extra modifiers do not prevent a match: an entry asking for Control also takes Control
        // with Shift, so the more specific entry must come first in the table.
        if ((key.modifiers & required) != required)
            continue;
        uint16_t pressed =
            (entry.modifiers & shortcut_ByKeyCode) ? key.keyCode : KeyToChar(key.keyCode);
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
