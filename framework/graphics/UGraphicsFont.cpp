/*
 * Selects fonts into a drawing context and measures text with the selected one. The setters build
 * or take a font request and end in SelectFont, while the measuring calls fetch their font through
 * SelectedFont, which opens the system font if the context has none. When no font can be made,
 * measuring gives a fixed fallback instead of failing.
 */
#include "framework/graphics/UGraphicsFont.h"

#include "framework/data/SError.h"
#include "framework/graphics/UGraphicsFontContext.h"

using UGraphicsFontContext::SelectedFont;
using UGraphicsFontContext::SelectFont;

namespace UGraphics {

void SetFont(GraphicsContext* context, const FontIdentifier& face, int32_t size, uint32_t style)
{
    SelectFont(context, MakeFontRequest(face, size, style), size, style);
}

void SetFontDescription(GraphicsContext* context, const FontDescription& description)
{
    SetFont(context, description.face, description.size, description.style);
}

void SetFontStyle(GraphicsContext* context, uint32_t style)
{
    // Called for its side effect: on a context with no font yet it fills in fontFace, which is
    // copied into the request below. The empty identifier passed to MakeFontRequest is just a
    // placeholder for that face.
    SelectedFont(context);
    platform::FontRequest request = MakeFontRequest(FontIdentifier(), context->fontSize, style);
    request.face = context->fontFace;
    SelectFont(context, request, context->fontSize, style);
}

void SetTextStyle(GraphicsContext* context, const TextStyle* record)
{
    if (!record)
        record = GetDefaultFontRecord();
    SelectFont(context, record->request, record->size, record->style);
    SetColour(context, record->colour);
}

int32_t GetFontSize(GraphicsContext* context)
{
    if (!context)
        ThrowMissingObject();
    // The size last asked for, even when that font could not be opened and an earlier one is still
    // selected.
    return context->fontSize;
}

int32_t GetLineHeight(GraphicsContext* context)
{
    platform::Font* font = SelectedFont(context);
    return font ? font->Metrics().ascent + font->Metrics().descent : 0;
}

int32_t GetLineSpacing(GraphicsContext* context)
{
    platform::Font* font = SelectedFont(context);
    // With ascent 12, descent 3 and external leading 1, the line height is 15 and the spacing 16.
    return font ? GetLineHeight(context) + font->Metrics().externalLeading : 0;
}

int32_t GetFontAscent(GraphicsContext* context)
{
    platform::Font* font = SelectedFont(context);
    return font ? font->Metrics().ascent : 0;
}

int32_t TextWidth(GraphicsContext* context, const char* text, int32_t length)
{
    platform::Font* font = SelectedFont(context);
    if (!font || length <= 0)
        return 0;
    return font->TextWidth(text, static_cast<size_t>(length));
}

int32_t FitText(GraphicsContext* context, const char* text, int32_t length, int32_t width)
{
    platform::Font* font = SelectedFont(context);
    // Without a font one character is still taken from a non-empty line, so a loop that consumes
    // the result moves forward.
    if (!font)
        return length > 0 ? 1 : 0;
    return UFontLayout::FitText(*font, text, length, width);
}

TextHit HitText(GraphicsContext* context, const char* text, int32_t length, int32_t x)
{
    platform::Font* font = SelectedFont(context);
    if (!font)
        return {};
    return UFontLayout::HitText(*font, text, length, x);
}

} // namespace UGraphics
