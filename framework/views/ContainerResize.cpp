/*
 * Re-places each flagged view by keeping the distance between a flagged edge and the container's
 * right or bottom side.
 */
#include "framework/views/ContainerResize.h"

#include "framework/views/CView.h"
#include "framework/views/ViewRects.h"

void FollowContainerResize(const std::vector<CView*>& views, const Rect& oldSize,
                           const Rect& newSize)
{
    int32_t oldWidth = RectWidth(oldSize), oldHeight = RectHeight(oldSize);
    int32_t newWidth = RectWidth(newSize), newHeight = RectHeight(newSize);
    // A copy: a view's SetBounds may change the list.
    std::vector<CView*> children = views;
    for (CView* child : children) {
        uint8_t flags = child->sizingFlags;
        if (!(flags & 0x0F))
            continue;
        Rect r = child->Bounds();
        if (flags & sizing_LeftFollowsRight)
            r.left = newWidth - (oldWidth - r.left);
        if (flags & sizing_RightFollowsRight)
            r.right = newWidth - (oldWidth - r.right);
        if (flags & sizing_TopFollowsBottom)
            r.top = newHeight - (oldHeight - r.top);
        if (flags & sizing_BottomFollowsBottom)
            r.bottom = newHeight - (oldHeight - r.bottom);
        child->SetBounds(r);
    }
}
