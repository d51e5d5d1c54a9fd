/*
 * Checks the 256-entry framework palette and the lookup of system colours by number. The palette
 * test picks entries at the places where one group of colours gives way to the next, then makes
 * sure no colour occurs twice.
 */
#include "framework/graphics/UGraphics.h"

#include <gtest/gtest.h>

TEST(FrameworkPalette, StaticEntriesFirstThenTheNewColoursOfTheStandardTable)
{
    const std::vector<ColourTableEntry>& palette = UGraphics::GetFrameworkPalette();
    ASSERT_EQ(palette.size(), 256u);
    // The static entries fill places 0 to 19, running from black to white.
    EXPECT_EQ(palette[0], (ColourTableEntry{0, 0, 0, 0}));
    EXPECT_EQ(palette[19], (ColourTableEntry{0xFF, 0xFF, 0xFF, 0}));
    // The cube starts with white, already present, so its second entry comes next.
    EXPECT_EQ(palette[20], (ColourTableEntry{0xFF, 0xFF, 0xCC, 0}));
    // The cube's 215 entries less the 7 it shares with the static ones, then the red ramp.
    EXPECT_EQ(palette[20 + 215 - 7], (ColourTableEntry{0xEE, 0, 0, 0}));
    // Compares every pair once, since a duplicate would waste a place in the table.
    for (size_t i = 0; i < palette.size(); ++i)
        for (size_t j = i + 1; j < palette.size(); ++j)
            EXPECT_NE(palette[i], palette[j]) << i << " and " << j;
}

TEST(SystemColours, KindsOneToNineAndNothingElse)
{
    struct Case
    {
        int32_t kind;
        bool found;
        uint32_t device;
    };
    // Kinds 0 and 10 lie just outside the accepted range on either side.
    const Case cases[] = {{1, true, 0xFFFFFF}, {2, true, 0xFFFFFF}, {3, true, 0xFFFFFF},
                          {4, true, 0x808080}, {5, true, 0x000000}, {6, true, 0x000000},
                          {7, true, 0x000000}, {8, true, 0x000080}, {9, true, 0xFFFFFF},
                          {0, false, 0},       {10, false, 0}};
    for (const Case& c : cases) {
        Colour colour{1, 2, 3};
        EXPECT_EQ(UGraphics::GetSystemColour(c.kind, colour), c.found) << c.kind;
        EXPECT_EQ(DeviceColour(colour), c.device) << c.kind;
    }
    Colour text;
    // Either output may be null when the caller does not want it.
    UGraphics::GetHighlightColours(nullptr, &text);
    EXPECT_EQ(text, Colours::White);
    // Components are 16 bits wide, so the 8-bit value C0 appears in both bytes.
    EXPECT_EQ(UGraphics::GetSystemColourValue(SystemColourId::ButtonFace),
              (Colour{0xC0C0, 0xC0C0, 0xC0C0}));
}
