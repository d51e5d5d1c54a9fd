/*
 * Draws one line of text in the 9-point system font and remembers how wide it came out.
 */
#include "app/toolbar/CMyLocalAddressView.h"

#include "framework/graphics/UFontIdentifier.h"
#include "framework/graphics/UGraphicsFont.h"
#include "framework/graphics/UGraphicsFontDrawing.h"

CMyLocalAddressView::CMyLocalAddressView(CViewHandler* handler, const Rect& bounds)
    : CView(handler, bounds)
{
}

void CMyLocalAddressView::Draw(GraphicsContext* context, const Rect&, int16_t)
{
    UGraphics::SetFont(context, FontIdentifier(fontId_System), 9, 0);
    UGraphics::SetColour(context, {0, 0, 0});
    int32_t length = int32_t(m_text.size());
    UGraphics::DrawTextInRect(context, Bounds(), m_text.data(), length, 0);
    // Measured here because it needs the context's font: the width is 0 before the first drawing
    // and after SetText stays the old one until the next.
    m_drawnWidth = UGraphics::TextWidth(context, m_text.data(), length);
}

void CMyLocalAddressView::SetText(const std::string& text)
{
    m_text = text.substr(0, 255);
    Refresh(Bounds());
}
