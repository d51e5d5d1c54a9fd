#pragma once

#include "platform/text/Font.h"
#include "platform/text/FontRequest.h"

#include <memory>

namespace platform {

// Largest character height a font is made at; bigger requests are drawn at this height.
constexpr int maximumCharacterHeight = 1000;

// Finds the font for a request: the program's face names are served by the Liberation faces
// (DejaVu when those are missing), any other name by an installed family of that name, else by
// the sans-serif face. Real bold and italic faces are used where installed, otherwise they are
// synthesized. Fonts are shared and the most recently used ones are kept open. Returns none only
// when no usable font file is installed at all.
std::shared_ptr<Font> OpenFont(const FontRequest& request);

// The character height a request is actually made at: clamped into [1, maximum], and snapped to
// the sizes of faces that came only in fixed sizes ("MS Sans Serif"). A height of 0 or less
// asks for the face's default size.
int EffectiveCharacterHeight(const FontRequest& request);

} // namespace platform
