/*
 * Paints a box that fills the view's bounds; the setters store a new title, font or style and ask
 * for a repaint, and Draw picks the look from the stored style.
 */
#include "framework/views/CBoxView.h"

#include "framework/graphics/UControlLook.h"
#include "framework/graphics/UGraphicsFont.h"

CBoxView::CBoxView(CViewHandler* handler, const Rect& bounds) : CView(handler, bounds)
{
}

void CBoxView::SetTitle(const void* title, uint32_t length)
{
    m_title.SetText(title, length);
    Refresh(Bounds());
}

void CBoxView::SetFont(TextStyle* font)
{
    m_title.SetFont(font);
    Refresh(Bounds());
}

void CBoxView::SetStyle(uint16_t style)
{
    if (style == m_style)
        return;
    m_style = style;
    Refresh(Bounds());
}

void CBoxView::Draw(GraphicsContext* context, const Rect&, int16_t)
{
    switch (m_style) {
    case boxStyle_SunkenPanel:
        UGraphics::DrawSunkenPanel(context, Bounds());
        break;
    case boxStyle_RaisedPanel:
    case boxStyle_RaisedPanelToo:
        UGraphics::DrawRaisedPanel(context, Bounds());
        break;
    case boxStyle_EtchedFrame:
        UGraphics::DrawGroupBox(context, Bounds(), nullptr, 0);
        break;
    // The font is applied only when there is a title to draw with it; otherwise the context keeps
    // its current text style.
    default: {
        std::string_view title = m_title.Text();
        if (!title.empty() && m_title.Font())
            UGraphics::SetTextStyle(context, m_title.Font());
        UGraphics::DrawGroupBox(context, Bounds(), title.data(), int32_t(title.size()));
        break;
    }
    }
}
