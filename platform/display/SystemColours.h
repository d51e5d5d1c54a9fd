#pragma once

#include <cstdint>

// The classic desktop palette, as 0x00RRGGBB: the colours of window frames, captions and the
// 3-D look of controls.
namespace platform::SystemColour {

constexpr uint32_t ButtonFace = 0xC0C0C0;
constexpr uint32_t ButtonHighlight = 0xFFFFFF;
constexpr uint32_t ButtonLight = 0xDFDFDF;
constexpr uint32_t ButtonShadow = 0x808080;
constexpr uint32_t DarkShadow = 0x000000;
constexpr uint32_t ButtonText = 0x000000;
constexpr uint32_t Window = 0xFFFFFF;
constexpr uint32_t WindowText = 0x000000;
constexpr uint32_t WindowFrame = 0x000000;
constexpr uint32_t Menu = 0xC0C0C0;
constexpr uint32_t ScrollBar = 0xC0C0C0;
constexpr uint32_t ActiveCaption = 0x000080;
constexpr uint32_t ActiveCaptionText = 0xFFFFFF;
constexpr uint32_t InactiveCaption = 0x808080;
constexpr uint32_t InactiveCaptionText = 0xC0C0C0;
constexpr uint32_t SelectionHighlight = 0x000080;
constexpr uint32_t SelectionHighlightText = 0xFFFFFF;
constexpr uint32_t Desktop = 0x008080;

} // namespace platform::SystemColour
