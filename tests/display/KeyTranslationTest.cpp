/*
 * Checks the translation of X keysyms into the framework's key codes and characters. The table
 * suite runs one test for each row: the keysym of the bare key and the one it produced go in, and
 * both code and character must match. The remaining tests cover lookups the other way: names to
 * keysyms, characters to the US key and Shift state that type them, and key codes to plain
 * characters.
 */
#include "platform/display/KeyTranslation.h"
#include "platform/display/InputCodes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>

namespace {

using namespace platform;
namespace Keys = platform::KeyTranslation;

// X keysym values, as the X server sends them.
constexpr uint32_t kReturn = 0xFF0D, kKeypadEnter = 0xFF8D, kTab = 0xFF09, kEscape = 0xFF1B;
// Prior is X's name for Page Up.
constexpr uint32_t kBackSpace = 0xFF08, kDelete = 0xFFFF, kHome = 0xFF50, kPrior = 0xFF55;
// KeypadHome and Keypad7 come from the same key, without and with Num Lock.
constexpr uint32_t kLeft = 0xFF51, kKeypadHome = 0xFF95, kKeypad7 = 0xFFB7, kKeypadAdd = 0xFFAB;
constexpr uint32_t kF1 = 0xFFBE, kF24 = 0xFFD5, kShiftLeft = 0xFFE1, kShiftRight = 0xFFE2;
constexpr uint32_t kControlLeft = 0xFFE3, kAltLeft = 0xFFE9, kCapsLock = 0xFFE5;
// A keysym from 0x01000000 up carries a Unicode code point in its low bits, so 0x010000E9 is
// another spelling of 0xE9.
constexpr uint32_t kNumLock = 0xFF7F, kEuro = 0x20AC, kUnicodeEacute = 0x010000E9;

// One row of the table. A keyCode or character of 0 means that the key gives none; shifted 1 has
// base '1' and produced '!', and keeps the code 0x31.
struct KeyCase
{
    const char* what;
    uint32_t base;
    uint32_t produced;
    uint16_t keyCode;
    uint16_t character;
};

// Lets GoogleTest print a row by its description instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const KeyCase& key)
{
    return out << key.what;
}

class KeyTranslationTest : public testing::TestWithParam<KeyCase>
{
};

TEST_P(KeyTranslationTest, GivesTheFrameworksCodeAndCharacter)
{
    const KeyCase& key = GetParam();
    auto translated = Keys::Translate(key.base, key.produced);
    EXPECT_EQ(translated.keyCode, key.keyCode) << key.what;
    EXPECT_EQ(translated.character, key.character) << key.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeyTranslationTest,
    testing::Values(
        KeyCase{"letter", 'a', 'a', KeyCode::LetterA, 'a'},
        KeyCase{"shifted letter", 'q', 'Q', 0x51, 'Q'}, KeyCase{"digit", '7', '7', 0x37, '7'},
        KeyCase{"shifted digit keeps the digit's code", '1', '!', 0x31, '!'},
        KeyCase{"punctuation has no code on input", '-', '-', 0, '-'},
        KeyCase{"Tab has no code on input", kTab, kTab, 0, 9},
        KeyCase{"Return", kReturn, kReturn, KeyCode::Return, 13},
        KeyCase{"keypad Enter reads as Return", kKeypadEnter, kKeypadEnter, KeyCode::Return, 13},
        KeyCase{"Space", ' ', ' ', KeyCode::Space, ' '},
        KeyCase{"Escape", kEscape, kEscape, KeyCode::Escape, 27},
        KeyCase{"Backspace", kBackSpace, kBackSpace, KeyCode::Backspace, 8},
        KeyCase{"Delete has no character", kDelete, kDelete, KeyCode::Delete, 0},
        KeyCase{"Home", kHome, kHome, KeyCode::Home, 0},
        KeyCase{"Page Up", kPrior, kPrior, KeyCode::PageUp, 0},
        KeyCase{"Left", kLeft, kLeft, KeyCode::Left, 0},
        KeyCase{"keypad 7 with Num Lock", kKeypadHome, kKeypad7, 0x17, '7'},
        KeyCase{"keypad 7 without Num Lock", kKeypadHome, kKeypadHome, KeyCode::Home, 0},
        KeyCase{"keypad add", kKeypadAdd, kKeypadAdd, KeyCode::KeypadAdd, '+'},
        KeyCase{"Num Lock", kNumLock, kNumLock, KeyCode::NumLock, 0},
        KeyCase{"F1", kF1, kF1, KeyCode::F1, 0}, KeyCase{"F24", kF24, kF24, 0xC7, 0},
        KeyCase{"left Shift", kShiftLeft, kShiftLeft, KeyCode::Shift, 0},
        KeyCase{"right Shift", kShiftRight, kShiftRight, KeyCode::RightShift, 0},
        KeyCase{"Control", kControlLeft, kControlLeft, KeyCode::Control, 0},
        KeyCase{"Alt", kAltLeft, kAltLeft, KeyCode::Alt, 0},
        KeyCase{"Caps Lock", kCapsLock, kCapsLock, KeyCode::CapsLock, 0},
        KeyCase{"Latin-1 letter", 0xE9, 0xE9, 0, 0xE9},
        KeyCase{"Unicode keysym inside Latin-1", kUnicodeEacute, kUnicodeEacute, 0, 0xE9},
        KeyCase{"outside Latin-1", kEuro, kEuro, 0, 0}),
    [](const testing::TestParamInfo<KeyCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so the rest is
        // dropped: "keypad 7 with Num Lock" becomes "keypad7withNumLock". Descriptions must still
        // differ after that.
        std::string name;
        for (const char* c = info.param.what; *c; ++c) {
            // The cast matters because isalnum is undefined for negative values other than EOF.
            if (std::isalnum(uint8_t(*c)))
                name += *c;
        }
        return name;
    });

TEST(KeyNames, NameTheKeysAutomationTypes)
{
    EXPECT_EQ(Keys::KeysymForName("Return"), kReturn);
    EXPECT_EQ(Keys::KeysymForName("PageUp"), kPrior);
    EXPECT_EQ(Keys::KeysymForName("F1"), kF1);
    EXPECT_EQ(Keys::KeysymForName("F24"), kF24);
    EXPECT_EQ(Keys::KeysymForName("x"), uint32_t('x'));
    // A single printable character names itself, including one from the upper half of Latin-1.
    EXPECT_EQ(Keys::KeysymForName("\xE9"), 0xE9u);
    // Zero is the answer for an unknown name. Function keys run from F1 to F24, the whole name has
    // to match, so F1x fails, and the key called Return has no second name Enter.
    for (const char* unknown : {"F0", "F25", "F1x", "Fn", "", "\x01", "Enter"})
        EXPECT_EQ(Keys::KeysymForName(unknown), 0u) << unknown;
}

TEST(UsKeyboard, ShiftedCharactersComeFromTheirUnshiftedKeys)
{
    struct Case
    {
        uint32_t keysym;
        uint32_t base;
        bool shift;
    };
    for (Case each : {Case{'A', 'a', true}, Case{'a', 'a', false}, Case{'!', '1', true},
                      Case{'(', '9', true}, Case{')', '0', true}, Case{'"', '\'', true},
                      Case{'~', '`', true}, Case{'-', '-', false}, Case{kReturn, kReturn, false}}) {
        // Set afresh for each row, so a true left by the row before can't pass for an answer.
        bool shift = false;
        EXPECT_EQ(Keys::UsKeyboardBaseKeysym(each.keysym, shift), each.base) << each.keysym;
        EXPECT_EQ(shift, each.shift) << each.keysym;
    }
}

TEST(KeyCodes, UnshiftedCharacters)
{
    // Letter codes equal the capital's character code, yet the unshifted character is the small
    // letter.
    EXPECT_EQ(Keys::UnshiftedCharacterForKeyCode(0x51), 'q');
    EXPECT_EQ(Keys::UnshiftedCharacterForKeyCode(0x35), '5');
    EXPECT_EQ(Keys::UnshiftedCharacterForKeyCode(0x60), '-');
    EXPECT_EQ(Keys::UnshiftedCharacterForKeyCode(0x6A), '`');
    EXPECT_EQ(Keys::UnshiftedCharacterForKeyCode(KeyCode::Return), 13);
    // A keypad digit's code, like 0x17 for keypad 7 in the table, gives the digit.
    EXPECT_EQ(Keys::UnshiftedCharacterForKeyCode(0x13), '3');
    EXPECT_EQ(Keys::UnshiftedCharacterForKeyCode(KeyCode::Home), 0);
    // A code above 0xFF gives no character either.
    EXPECT_EQ(Keys::UnshiftedCharacterForKeyCode(0x171), 0);
}

} // namespace
