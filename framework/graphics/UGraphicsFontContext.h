#pragma once

// What the font and control-look operations need of a drawing context: the font it has
// selected, where its pixels go, its colours and how its text is rendered.

#include "framework/graphics/UGraphics.h"
#include "platform/text/Font.h"
#include "platform/text/FontRequest.h"

namespace platform {
class Painter;
}

namespace UGraphicsFontContext {

// The context's selected font; a context that has selected none has the system font. None
// only when no font can be made at all.
platform::Font* SelectedFont(GraphicsContext* context);
// Makes the font for request the context's font and records size and style in the context;
// when the font cannot be made, the one selected before stays.
void SelectFont(GraphicsContext* context, const platform::FontRequest& request, int32_t size,
                uint32_t style);

// None for a context without pixels.
platform::Painter* PainterOf(GraphicsContext* context);
// Text drawn into off-screen images (the whiteboard's picture) is monochrome, so that every
// copy of the program holds the same pixels; text in windows is smoothed.
platform::GlyphRendering RenderingOf(GraphicsContext* context);

} // namespace UGraphicsFontContext
