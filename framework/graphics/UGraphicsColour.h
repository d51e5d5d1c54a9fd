#pragma once

#include <cstdint>
#include <vector>

// Red, green and blue, 0 to 65535 each. The device uses the high byte of each component.
struct Colour
{
    uint16_t red = 0;
    uint16_t green = 0;
    uint16_t blue = 0;

    bool operator==(const Colour&) const = default;
};

// One entry of a pixel map's colour table or of the framework palette, as stored: red, green,
// blue and a fourth byte.
struct ColourTableEntry
{
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t extra = 0;

    bool operator==(const ColourTableEntry&) const = default;
};

// The constant colours the views use.
namespace Colours {

constexpr Colour Black{0, 0, 0};
constexpr Colour White{0xFFFF, 0xFFFF, 0xFFFF};
constexpr Colour Red{0xFFFF, 0, 0};
constexpr Colour Green{0, 0xFFFF, 0};
constexpr Colour Blue{0, 0, 0xFFFF};
constexpr Colour Cyan{0, 0xFFFF, 0xFFFF};
constexpr Colour Magenta{0xFFFF, 0, 0xFFFF};
constexpr Colour Yellow{0xFFFF, 0xFFFF, 0};

// Grey(0) is black, Grey(15) white, in steps of 0x1111 per component.
constexpr Colour Grey(int step)
{
    uint16_t level = uint16_t(step * 0x1111);
    return {level, level, level};
}

// Components at level 0 (none), 1 (0x7F7F) or 2 (full): Mix(2, 1, 0) is (0xFFFF, 0x7F7F, 0).
constexpr Colour Mix(int red, int green, int blue)
{
    constexpr uint16_t levels[] = {0, 0x7F7F, 0xFFFF};
    return {levels[red], levels[green], levels[blue]};
}

} // namespace Colours

// Device colours are 0x00RRGGBB.
constexpr uint32_t DeviceColour(const Colour& colour)
{
    return uint32_t(colour.red >> 8) << 16 | uint32_t(colour.green >> 8) << 8 |
           uint32_t(colour.blue >> 8);
}

// Each 8-bit component widened by 257: 0xAB becomes 0xABAB.
constexpr Colour ColourFromDevice(uint32_t device)
{
    return {uint16_t(((device >> 16) & 0xFF) * 257), uint16_t(((device >> 8) & 0xFF) * 257),
            uint16_t((device & 0xFF) * 257)};
}

// The colours of the standard 3-D look.
enum class SystemColourId
{
    Window,
    WindowText,
    ButtonFace,
    ButtonHighlight,
    ButtonLight,
    ButtonShadow,
    DarkShadow,
    ButtonText,
    GrayText,
    ActiveCaption,
    ActiveCaptionText,
    InactiveCaption,
    InactiveCaptionText,
    ActiveBorder,
    InactiveBorder,
    Highlight,
    HighlightText,
    ScrollBar,
    Menu,
    MenuText,
    AppWorkspace,
    Desktop,
    InfoBackground,
    InfoText,
};

// GetSystemColour kinds.
constexpr int32_t systemColour_WindowBackground = 1;
constexpr int32_t systemColour_White = 2;
constexpr int32_t systemColour_ButtonHighlight = 3;
constexpr int32_t systemColour_ButtonShadow = 4;
constexpr int32_t systemColour_DarkShadow = 5;
constexpr int32_t systemColour_ButtonText = 6;
constexpr int32_t systemColour_ButtonTextToo = 7;
constexpr int32_t systemColour_SelectionHighlight = 8;
constexpr int32_t systemColour_SelectionHighlightText = 9;

namespace UGraphics {

Colour GetSystemColourValue(SystemColourId id);
// Black and false for kinds outside 1 to 9.
bool GetSystemColour(int32_t kind, Colour& colour);
// Either output may be null.
void GetHighlightColours(Colour* highlight, Colour* highlightText);

// The framework palette: the 20 static system entries, then the standard colour table's entries
// not already present, up to 256. Devices here are true colour, so it serves code that wants a
// standard set of 256 colours; drawing always gets the exact colour.
const std::vector<ColourTableEntry>& GetFrameworkPalette();

} // namespace UGraphics
