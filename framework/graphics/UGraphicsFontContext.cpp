#include "framework/graphics/UGraphicsFontContext.h"

#include "framework/graphics/UFontIdentifier.h"
#include "platform/raster/Painter.h"
#include "platform/text/FontLibrary.h"

namespace UGraphicsFontContext {

ContextFontSlot& SelectedFont(Graphics* context)
{
    if (!context->fontSlot)
        context->fontSlot = std::make_shared<ContextFontSlot>();
    ContextFontSlot& slot = *context->fontSlot;
    if (!slot.font) {
        slot.request = {FontIdentifier(fontId_System).FaceName(), 0};
        slot.font = platform::OpenFont(slot.request);
    }
    return slot;
}

void SelectFont(Graphics* context, const platform::FontRequest& request, int32_t size,
                uint32_t style)
{
    ContextFontSlot& slot = SelectedFont(context);
    if (std::shared_ptr<platform::Font> font = platform::OpenFont(request)) {
        slot.font = std::move(font);
        slot.request = request;
    }
    context->fontSize = size;
    context->fontStyle = style;
}

platform::Painter* PainterOf(Graphics* context)
{
    return context->hasDevice ? &context->painter : nullptr;
}

uint32_t TextColourOf(Graphics* context)
{
    return context->textColour;
}

uint32_t PenColourOf(Graphics* context)
{
    return context->penColour;
}

platform::GlyphRendering RenderingOf(Graphics* context)
{
    return context->isImage ? platform::GlyphRendering::Monochrome
                            : platform::GlyphRendering::Greyscale;
}

} // namespace UGraphicsFontContext
