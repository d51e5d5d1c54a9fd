/*
 * Tests the smaller services beside the message queue: random numbers, exit procedures, key
 * translation and shortcuts, the cursor, and the documents named on the command line. These keep
 * their state for the whole process, so tests set a known seed, shortcut table or text before they
 * look at results. The cursor test relies on the arrow being current at its start and puts it back
 * at the end.
 */
#include "framework/data/SError.h"
#include "framework/window/UApplication.h"
#include "framework/window/UKeyboard.h"
#include "framework/window/UMouse.h"
#include "framework/window/WaitingDocuments.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Random, SeedOneGivesTheSharedSequence)
{
    UApplication::SetRandomSeed(1);
    std::vector<int> values;
    for (int i = 0; i < 5; ++i)
        values.push_back(UApplication::Random(0, 99));
    EXPECT_EQ(values, (std::vector<int>{75, 8, 65, 26, 47}));
}

TEST(Random, StaysWithinBounds)
{
    UApplication::SetRandomSeed(12345);
    for (int i = 0; i < 10000; ++i) {
        EXPECT_EQ(UApplication::Random(5, 5), 5);
        int value = UApplication::Random(0, 9);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 9);
    }
}

// One state of the generator, 0x80000000, reads as a fraction just below 0: its draw is held at
// the low bound, so it neither leaves the range nor overflows the widest one.
TEST(Random, TheStateJustBelowZeroGivesTheLowBound)
{
    constexpr uint32_t beforeLowest = 0x7C77A683; // steps to 0x80000000
    const std::pair<int32_t, int32_t> ranges[] = {
        {5, 5}, {1, 100}, {-10, 10}, {0, 99}, {INT32_MIN, INT32_MAX}};
    for (auto [low, high] : ranges) {
        // Seeded anew for each range, because a draw moves the generator on to its next state.
        UApplication::SetRandomSeed(beforeLowest);
        EXPECT_EQ(UApplication::Random(low, high), low) << low << " to " << high;
    }
}

TEST(Random, SeedZeroReseedsFromTheClock)
{
    UApplication::SetRandomSeed(0);
    // The result depends on the clock and is not checked. The test shows that seed 1 afterwards
    // still begins with 75, as in the shared sequence.
    UApplication::Random(0, 99);
    UApplication::SetRandomSeed(1);
    EXPECT_EQ(UApplication::Random(0, 99), 75);
}

std::vector<int> s_exitOrder;

TEST(ExitProcs, RunInRegistrationOrderEvenAfterAnError)
{
    // Records itself and then throws. The error must neither stop the second procedure nor leave
    // RunExitProcs.
    UApplication::RegisterExitProc([] {
        s_exitOrder.push_back(1);
        ThrowError(1, 1);
    });
    UApplication::RegisterExitProc([] { s_exitOrder.push_back(2); });
    UApplication::RunExitProcs();
    EXPECT_EQ(s_exitOrder, (std::vector<int>{1, 2}));
}

TEST(Keyboard, KeyToCharGivesUnshiftedLowerCaseCharacters)
{
    // Zero stands for a key without a character, such as the arrows and function keys, and also
    // for a code beyond one byte such as 0x100.
    struct Case
    {
        uint16_t keyCode;
        uint16_t character;
    } cases[] = {
        {KeyCode::LetterA, 'a'},
        {0x5A, 'z'},
        {0x35, '5'},
        {KeyCode::Space, ' '},
        {KeyCode::Return, 13},
        {KeyCode::BackQuote, '`'},
        {0x60, '-'},
        {KeyCode::Up, 0},
        {KeyCode::F1, 0},
        {0x100, 0},
    };
    for (auto& c : cases)
        EXPECT_EQ(UKeyboard::KeyToChar(c.keyCode), c.character) << "key code " << c.keyCode;
}

TEST(Keyboard, ShortcutsMatchByCharacterOrByKeyCode)
{
    const ShortcutEntry entries[] = {
        {1, 'z', modifier_Control},
        {2, KeyCode::Delete, shortcut_ByKeyCode},
        {3, 'z', 0},
    };
    UKeyboard::SetShortcuts(entries, 3, nullptr, nullptr);
    auto match = [](uint16_t keyCode, uint16_t modifiers) {
        return UKeyboard::MatchShortcut(KeyEvent{0, 0, keyCode, modifiers});
    };
    // Shift held in addition to Control does not spoil the match with entry 1. Without modifiers
    // the same key gives entry 3, and the entry matched by key code is found even with Alt down.
    EXPECT_EQ(match(0x5A, modifier_Control | modifier_Shift), 1u);
    EXPECT_EQ(match(0x5A, 0), 3u);
    EXPECT_EQ(match(KeyCode::Delete, modifier_Alt), 2u);
    EXPECT_EQ(match(0x59, modifier_Control), 0u);
}

TEST(Keyboard, BuiltInQuitShortcutNeverMatches)
{
    // The required modifier bit 0x0010 lies above the low four bits, and the combinations tried
    // below, up to 15, stay within those four.
    const ShortcutEntry quit[] = {{10000, 'q', 0x0010}};
    UKeyboard::SetShortcuts(quit, 1, nullptr, nullptr);
    for (uint16_t modifiers : {0, 1, 2, 3, 8, 15})
        EXPECT_EQ(UKeyboard::MatchShortcut(KeyEvent{0, 'q', 0x51, modifiers}), 0u);
}

int s_cursorShows;
int s_shownKind;

TEST(Mouse, SettingTheCurrentCursorKindDoesNothing)
{
    // The lambda captures nothing, so it reports through the two variables at file scope.
    UMouse::SetCursorDisplay([](int kind) {
        ++s_cursorShows;
        s_shownKind = kind;
    });
    UMouse::SetCursor(Cursor::Arrow);
    EXPECT_EQ(s_cursorShows, 0);
    UMouse::SetCursor(Cursor::Wait);
    UMouse::SetCursor(Cursor::Wait);
    EXPECT_EQ(s_cursorShows, 1);
    UMouse::SetCursor(12);
    // Kind 12 is displayed as the arrow, while GetCursor still returns the 12 that was set.
    EXPECT_EQ(s_shownKind, Cursor::Arrow);
    EXPECT_EQ(UMouse::GetCursor(), 12);
    UMouse::SetCursor(Cursor::Arrow);
    UMouse::SetCursorDisplay(nullptr);
}

std::vector<std::string> TakeAll(const std::string& text)
{
    // Replaces the waiting text, then takes documents until TakeNext returns false, so each call
    // leaves nothing over for the next one.
    WaitingDocuments::SetCommandLineText(text);
    std::vector<std::string> documents;
    std::string document;
    while (WaitingDocuments::TakeNext(document))
        documents.push_back(document);
    return documents;
}

// With one colon, or none as in "/home/a b", the spaces belong to the path.
TEST(WaitingDocuments, OneColonKeepsAPathWithSpacesWhole)
{
    EXPECT_EQ(TakeAll("C:/My Drawings/board one"),
              (std::vector<std::string>{"C:/My Drawings/board one"}));
    EXPECT_EQ(TakeAll("/home/a b"), (std::vector<std::string>{"/home/a b"}));
}

TEST(WaitingDocuments, TwoColonsSplitAtSpaces)
{
    // The colons are counted over the whole text: two of them make each space a separator, so "c"
    // becomes a document although it has no colon itself.
    EXPECT_EQ(TakeAll("a:1 b:2 c"), (std::vector<std::string>{"a:1", "b:2", "c"}));
    EXPECT_TRUE(TakeAll("").empty());
}

} // namespace
