#include "framework/graphics/UGraphicsFont.h"

#include "framework/data/SError.h"
#include "framework/graphics/UGraphicsFontContext.h"

using UGraphicsFontContext::SelectedFont;
using UGraphicsFontContext::SelectFont;

void SetFont(Graphics* context, const FontIdentifier& face, int32_t size, uint32_t style)
{
    SelectFont(context, MakeFontRequest(face, size, style), size, style);
}

void SetFontDescription(Graphics* context, const FontDescription& description)
{
    SetFont(context, description.face, description.size, description.style);
}

void SetFontStyle(Graphics* context, uint32_t style)
{
    const platform::FontRequest& current = SelectedFont(context).request;
    platform::FontRequest request =
        MakeFontRequest(FontIdentifier(), current.characterHeight, style);
    request.face = current.face;
    SelectFont(context, request, context->fontSize, style);
}

void SetTextStyle(Graphics* context, const TextStyle* record)
{
    if (!record)
        record = GetDefaultFontRecord();
    SelectFont(context, record->request, record->size, record->style);
    SetColour(context, record->colour);
}

int32_t GetFontSize(Graphics* context)
{
    if (!context)
        ThrowMissingObject();
    return context->fontSize;
}

int32_t GetLineHeight(Graphics* context)
{
    platform::Font* font = SelectedFont(context).font.get();
    return font ? font->Metrics().ascent + font->Metrics().descent : 0;
}

int32_t GetLineSpacing(Graphics* context)
{
    platform::Font* font = SelectedFont(context).font.get();
    return font ? GetLineHeight(context) + font->Metrics().externalLeading : 0;
}

int32_t GetFontAscent(Graphics* context)
{
    platform::Font* font = SelectedFont(context).font.get();
    return font ? font->Metrics().ascent : 0;
}

int32_t TextWidth(Graphics* context, const char* text, int32_t length)
{
    platform::Font* font = SelectedFont(context).font.get();
    if (!font || length <= 0)
        return 0;
    return font->TextWidth(text, static_cast<size_t>(length));
}

int32_t FitText(Graphics* context, const char* text, int32_t length, int32_t width)
{
    platform::Font* font = SelectedFont(context).font.get();
    if (!font)
        return length > 0 ? 1 : 0;
    return UFontLayout::FitText(*font, text, length, width);
}

TextHit HitText(Graphics* context, const char* text, int32_t length, int32_t x)
{
    platform::Font* font = SelectedFont(context).font.get();
    if (!font)
        return {};
    return UFontLayout::HitText(*font, text, length, x);
}
