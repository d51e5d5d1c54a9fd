/*
 * Draws an icon with a title and reports a hit when the mouse is released over it. Setters store
 * the new look and ask for a redraw, and Draw then gathers title, icon and layout flags into one
 * record for the drawing routine that fits the control's state.
 */
#include "framework/views/CIconButtonView.h"

#include "framework/graphics/UControlLook.h"
#include "framework/graphics/UGraphicsFont.h"

CIconButtonView::CIconButtonView(CViewHandler* handler, const Rect& bounds)
    : CTrackingControl(handler, bounds)
{
}

CIconButtonView::~CIconButtonView()
{
    URez::ReleaseResourceRef(icon);
}

void CIconButtonView::SetTitle(const void* title, uint32_t length)
{
    m_title.SetText(title, length);
    Refresh(Bounds());
}

void CIconButtonView::SetFont(TextStyle* font)
{
    m_title.SetFont(font);
    Refresh(Bounds());
}

void CIconButtonView::SetStyle(uint16_t style)
{
    if (style == m_style)
        return;
    m_style = style;
    Refresh(Bounds());
}

void CIconButtonView::Released(const MouseEvent& event)
{
    // Letting go outside the button cancels the click without a hit.
    if (IsPointInside({event.h, event.v}))
        Hit(hit_Activated, event.button, event.modifiers);
}

void CIconButtonView::Draw(GraphicsContext* context, const Rect&, int16_t)
{
    if (m_title.Font())
        UGraphics::SetTextStyle(context, m_title.Font());
    std::string_view title = m_title.Text();
    IconButtonLook look;
    if (icon.data) {
        // The look holds a raw pointer into the handle's memory, so the handle stays locked until
        // drawing ends and is unlocked on the exception path as well.
        look.icon.bytes = UMemory::LockHandle(icon.data);
        look.icon.size = UMemory::GetHandleSize(icon.data);
    }
    look.title = title.data();
    look.titleLength = int32_t(title.size());
    look.flags = m_style;
    try {
        // Dimmed is tested first, so it wins over highlighted.
        if (IsDimmed())
            UGraphics::DrawIconButtonDisabled(context, Bounds(), look);
        else if (IsHighlighted())
            UGraphics::DrawIconButtonPressed(context, Bounds(), look);
        else
            UGraphics::DrawIconButton(context, Bounds(), look);
    } catch (...) {
        if (icon.data)
            UMemory::UnlockHandle(icon.data);
        throw;
    }
    if (icon.data)
        UMemory::UnlockHandle(icon.data);
}
