/*
 * Holds the font state of a drawing context and tells the text code which painter and glyph
 * rendering to use. The font is opened on first need and then kept in the context, so later calls
 * reuse it until another is selected.
 */
#include "framework/graphics/UGraphicsFontContext.h"

#include "framework/graphics/UFontIdentifier.h"
#include "platform/raster/Painter.h"
#include "platform/text/FontLibrary.h"

namespace UGraphicsFontContext {

platform::Font* SelectedFont(GraphicsContext* context)
{
    if (!context->font) {
        context->fontFace = FontIdentifier(fontId_System).FaceName();
        context->font = platform::OpenFont({context->fontFace, 0});
    }
    return context->font.get();
}

void SelectFont(GraphicsContext* context, const platform::FontRequest& request, int32_t size,
                uint32_t style)
{
    // Font and face change together, so fontFace names the font really in use. Size and style are
    // recorded below whether or not the opening succeeded.
    if (std::shared_ptr<platform::Font> font = platform::OpenFont(request)) {
        context->font = std::move(font);
        context->fontFace = request.face;
    }
    context->fontSize = size;
    context->fontStyle = style;
}

platform::Painter* PainterOf(GraphicsContext* context)
{
    return UGraphics::GetNativeContext(context);
}

platform::GlyphRendering RenderingOf(GraphicsContext* context)
{
    return context->bitmap ? platform::GlyphRendering::Monochrome
                           : platform::GlyphRendering::Greyscale;
}

} // namespace UGraphicsFontContext
