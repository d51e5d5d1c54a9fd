/*
 * Holds a text and a font record and draws the text wrapped into the bounds. Changing either one
 * asks for a redraw of the whole view, because new wrapping can shift every line.
 */
#include "framework/views/CLabelView.h"

#include "framework/graphics/UFontRecord.h"
#include "framework/graphics/UGraphicsFont.h"
#include "framework/graphics/UGraphicsFontDrawing.h"

CLabelView::CLabelView(CViewHandler* handler, const Rect& bounds) : CView(handler, bounds)
{
}

CLabelView::CLabelView(CViewHandler* handler, const Rect& bounds, const uint8_t* countedText,
                       TextStyle* font)
    : CView(handler, bounds)
{
    m_text.SetFont(font);
    // The first byte is the length and the characters follow it: the bytes 3, 'a', 'b', 'c' give
    // "abc". One length byte limits such a text to 255 bytes.
    if (countedText)
        m_text.SetText(countedText + 1, countedText[0]);
}

void CLabelView::SetText(const void* text, uint32_t length)
{
    m_text.SetText(text, length);
    Refresh(Bounds());
}

void CLabelView::SetFont(TextStyle* font)
{
    m_text.SetFont(font);
    Refresh(Bounds());
}

void CLabelView::SetFontByName(const uint8_t* countedName, int32_t size, uint32_t style)
{
    SetFont(UGraphics::NewFontRecord(FontIdentifier(countedName), size, style));
}

void CLabelView::Draw(GraphicsContext* context, const Rect&, int16_t)
{
    std::string_view text = m_text.Text();
    if (text.empty())
        return;
    if (m_text.Font())
        UGraphics::SetTextStyle(context, m_text.Font());
    UGraphics::DrawWrappedText(context, Bounds(), text.data(), int32_t(text.size()),
                               UGraphics::GetFontRecordAlignment(m_text.Font()));
}
