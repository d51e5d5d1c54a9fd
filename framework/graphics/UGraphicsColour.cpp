/*
 * Answers colour questions from a fixed scheme and builds the framework's 256-entry palette. The
 * lookups all go through SchemeColour, which maps an identifier to a platform constant or a
 * literal, so a change there reaches each of them. The palette is separate from the scheme: it is
 * put together from number tables on first use and then shared.
 */
#include "framework/graphics/UGraphicsColour.h"

#include "platform/display/SystemColours.h"

#include <algorithm>
#include <array>

namespace UGraphics {

namespace {

constexpr Colour FromBytes(uint32_t rgb)
{
    return ColourFromDevice(rgb);
}

// The classic light-grey scheme.
Colour SchemeColour(SystemColourId id)
{
    // There is no default case, so a compiler can warn when a new identifier is left out; a value
    // outside the enumeration falls through to black. Some identifiers share a colour: grey text
    // uses the button shadow, both borders the button face and menu text the button text.
    switch (id) {
    case SystemColourId::Window:
        return FromBytes(platform::SystemColour::Window);
    case SystemColourId::WindowText:
        return FromBytes(platform::SystemColour::WindowText);
    case SystemColourId::ButtonFace:
        return FromBytes(platform::SystemColour::ButtonFace);
    case SystemColourId::ButtonHighlight:
        return FromBytes(platform::SystemColour::ButtonHighlight);
    case SystemColourId::ButtonLight:
        return FromBytes(platform::SystemColour::ButtonLight);
    case SystemColourId::ButtonShadow:
        return FromBytes(platform::SystemColour::ButtonShadow);
    case SystemColourId::DarkShadow:
        return FromBytes(platform::SystemColour::DarkShadow);
    case SystemColourId::ButtonText:
        return FromBytes(platform::SystemColour::ButtonText);
    case SystemColourId::GrayText:
        return FromBytes(platform::SystemColour::ButtonShadow);
    case SystemColourId::ActiveCaption:
        return FromBytes(platform::SystemColour::ActiveCaption);
    case SystemColourId::ActiveCaptionText:
        return FromBytes(platform::SystemColour::ActiveCaptionText);
    case SystemColourId::InactiveCaption:
        return FromBytes(platform::SystemColour::InactiveCaption);
    case SystemColourId::InactiveCaptionText:
        return FromBytes(platform::SystemColour::InactiveCaptionText);
    case SystemColourId::ActiveBorder:
    case SystemColourId::InactiveBorder:
        return FromBytes(platform::SystemColour::ButtonFace);
    case SystemColourId::Highlight:
        return FromBytes(platform::SystemColour::SelectionHighlight);
    case SystemColourId::HighlightText:
        return FromBytes(platform::SystemColour::SelectionHighlightText);
    case SystemColourId::ScrollBar:
        return FromBytes(platform::SystemColour::ScrollBar);
    case SystemColourId::Menu:
        return FromBytes(platform::SystemColour::Menu);
    case SystemColourId::MenuText:
        return FromBytes(platform::SystemColour::ButtonText);
    case SystemColourId::AppWorkspace:
        return FromBytes(0x808080);
    case SystemColourId::Desktop:
        return FromBytes(platform::SystemColour::Desktop);
    case SystemColourId::InfoBackground:
        return FromBytes(0xFFFFE1);
    case SystemColourId::InfoText:
        return FromBytes(0x000000);
    }
    return Colours::Black;
}

std::vector<ColourTableEntry> BuildFrameworkPalette()
{
    // The static entries of the system palette: the first ten and the last ten.
    constexpr std::array<uint32_t, 20> staticEntries = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080,
        0xC0C0C0, 0xC0DCC0, 0xA6CAF0, 0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000,
        0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    std::vector<ColourTableEntry> palette;
    palette.reserve(256);
    // Adds a colour unless it is already present or the palette is full, so the order of the calls
    // below decides which colours get in and at which index.
    auto add = [&](uint32_t rgb) {
        // The casts keep the low byte of each shift: 0xA6CAF0 becomes A6, CA, F0.
        ColourTableEntry entry{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 0};
        if (palette.size() < 256 &&
            std::find(palette.begin(), palette.end(), entry) == palette.end())
            palette.push_back(entry);
    };
    for (uint32_t rgb : staticEntries)
        add(rgb);

    // The standard colour table: the 6 x 6 x 6 cube without its last entry (black), red
    // slowest; ramps of red, green, blue and grey; black.
    constexpr std::array<uint32_t, 6> cubeLevels = {0xFF, 0xCC, 0x99, 0x66, 0x33, 0x00};
    // The cube yields 215 colours. Seven of them, white and the full-strength primaries and their
    // mixtures, are already among the static entries, so 208 are added and the palette holds 228.
    for (uint32_t red : cubeLevels)
        for (uint32_t green : cubeLevels)
            for (uint32_t blue : cubeLevels)
                if (red || green || blue)
                    add(red << 16 | green << 8 | blue);
    // These are the multiples of 0x11 that the cube levels leave out, so the ramps repeat no cube
    // colour.
    constexpr std::array<uint32_t, 10> rampLevels = {0xEE, 0xDD, 0xBB, 0xAA, 0x88,
                                                     0x77, 0x55, 0x44, 0x22, 0x11};
    // Shifts of 16, 8 and 0 give the red, green and blue ramps. From 228 entries, red and green
    // bring the palette to 248, and the first eight blues fill it to 256.
    for (int shift : {16, 8, 0})
        for (uint32_t level : rampLevels)
            add(level << shift);
    // The palette is full by now, so the greys and the closing black leave it unchanged.
    for (uint32_t level : rampLevels)
        add(level << 16 | level << 8 | level);
    add(0x000000);
    return palette;
}

} // namespace

Colour GetSystemColourValue(SystemColourId id)
{
    return SchemeColour(id);
}

// The result is false for an unknown kind, but colour is still set, to black, so a caller that
// ignores the result never reads an unset value.
bool GetSystemColour(int32_t kind, Colour& colour)
{
    switch (kind) {
    case systemColour_WindowBackground:
        colour = SchemeColour(SystemColourId::Window);
        return true;
    case systemColour_White:
        // White is fixed here and does not follow the scheme, unlike the window background.
        colour = Colours::White;
        return true;
    case systemColour_ButtonHighlight:
        colour = SchemeColour(SystemColourId::ButtonHighlight);
        return true;
    case systemColour_ButtonShadow:
        colour = SchemeColour(SystemColourId::ButtonShadow);
        return true;
    case systemColour_DarkShadow:
        colour = SchemeColour(SystemColourId::DarkShadow);
        return true;
    case systemColour_ButtonText:
    case systemColour_ButtonTextToo:
        colour = SchemeColour(SystemColourId::ButtonText);
        return true;
    case systemColour_SelectionHighlight:
        colour = SchemeColour(SystemColourId::Highlight);
        return true;
    case systemColour_SelectionHighlightText:
        colour = SchemeColour(SystemColourId::HighlightText);
        return true;
    default:
        colour = Colours::Black;
        return false;
    }
}

void GetHighlightColours(Colour* highlight, Colour* highlightText)
{
    // Either pointer may be null when the caller wants just one of the two colours.
    if (highlight)
        *highlight = SchemeColour(SystemColourId::Highlight);
    if (highlightText)
        *highlightText = SchemeColour(SystemColourId::HighlightText);
}

const std::vector<ColourTableEntry>& GetFrameworkPalette()
{
    // Built once, on the first call. The reference stays valid until the program ends, and callers
    // cannot change the table through it.
    static const std::vector<ColourTableEntry> palette = BuildFrameworkPalette();
    return palette;
}

} // namespace UGraphics
