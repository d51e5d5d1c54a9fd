#include "framework/views/CIconView.h"

#include "framework/graphics/UIconDrawing.h"

CIconView::CIconView(CViewHandler* handler, const Rect& bounds) : CView(handler, bounds)
{
}

CIconView::~CIconView()
{
    URez::DisposeIcon(m_icon);
}

void CIconView::SetIcon(URez::IconRecord* icon)
{
    // Handing over the record already held changes nothing; disposing of it here would leave
    // the view drawing freed memory.
    if (icon == m_icon)
        return;
    URez::DisposeIcon(m_icon);
    m_icon = icon;
    Refresh(Bounds());
}

void CIconView::SetIconID(int32_t id)
{
    SetIcon(URez::LoadIcon(id));
}

void CIconView::Draw(GraphicsContext* context, const Rect&, int16_t)
{
    if (m_icon && m_icon->item.data)
        URez::DrawIcon(m_icon, context, Bounds(),
                       align_CentreHorizontally | align_CentreVertically);
}
