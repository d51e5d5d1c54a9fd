#pragma once

// What the font and control-look operations need of a drawing context: the font it has
// selected, where its pixels go, its colours and how its text is rendered.

#include "framework/graphics/UGraphics.h"
#include "platform/text/Font.h"
#include "platform/text/FontRequest.h"

#include <memory>

namespace platform {
class Painter;
}

// The font a context has selected: the request it was made from (so that a change of style
// keeps the face and size) and the font itself.
struct ContextFontSlot
{
    platform::FontRequest request;
    std::shared_ptr<platform::Font> font;
};

namespace UGraphicsFontContext {

// The context's selected font; a context that has selected none has the system font.
ContextFontSlot& SelectedFont(Graphics* context);
// Makes the font for request the context's font and records size and style in the context;
// when the font cannot be made, the one selected before stays.
void SelectFont(Graphics* context, const platform::FontRequest& request, int32_t size,
                uint32_t style);

// None for a context without pixels (the screen context).
platform::Painter* PainterOf(Graphics* context);
uint32_t TextColourOf(Graphics* context);
uint32_t PenColourOf(Graphics* context);
// Text drawn into off-screen images (the whiteboard's picture) is monochrome, so that every
// copy of the program holds the same pixels; text in windows is smoothed.
platform::GlyphRendering RenderingOf(Graphics* context);

} // namespace UGraphicsFontContext
