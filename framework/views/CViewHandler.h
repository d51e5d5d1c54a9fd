#pragma once

#include "framework/graphics/UGraphics.h"
#include "framework/views/HitRecord.h"

#include <cstdint>

class CView;

// Whatever holds a view: requests travel up the tree through this interface (redraw this
// area, here is a hit, where is my origin). The defaults do nothing.
class CViewHandler
{
public:
    virtual ~CViewHandler() = default;

    virtual void InstallView(CView* view);
    virtual void RemoveView(CView* view);
    virtual void ViewBoundsChanged(CView* view, const Rect& newBounds);
    // area is in the view's handler coordinates.
    virtual void RefreshView(CView* view, const Rect& area);
    virtual void ViewVisibilityChanged(CView* view, bool shown);
    virtual void HandleHit(CView* view, const HitRecord& hit);
    // Where this handler's coordinate origin lies in window terms.
    virtual void GetViewOrigin(CView* view, int32_t& h, int32_t& v);
    virtual void GetViewBounds(CView* view, Rect& bounds);
    // Scrolls that area into sight, where the handler can scroll.
    virtual void RevealViewRect(const Rect& rect, uint32_t flags);
};
