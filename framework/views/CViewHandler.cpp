/*
 * Supplies fallbacks for handlers that serve only some requests: most are ignored, the origin is
 * 0, 0, and the bounds come from the view itself.
 */
#include "framework/views/CViewHandler.h"

#include "framework/views/CView.h"

void CViewHandler::InstallView(CView*)
{
}

void CViewHandler::RemoveView(CView*)
{
}

void CViewHandler::ViewBoundsChanged(CView*, const Rect&)
{
}

void CViewHandler::RefreshView(CView*, const Rect&)
{
}

void CViewHandler::ViewVisibilityChanged(CView*, bool)
{
}

void CViewHandler::HandleHit(CView*, const HitRecord&)
{
}

void CViewHandler::GetViewOrigin(CView*, int32_t& h, int32_t& v)
{
    h = 0;
    v = 0;
}

void CViewHandler::GetViewBounds(CView* view, Rect& bounds)
{
    // For a null view the caller's bounds stay unchanged.
    if (view)
        view->GetBounds(bounds);
}

void CViewHandler::RevealViewRect(const Rect&, uint32_t)
{
}
