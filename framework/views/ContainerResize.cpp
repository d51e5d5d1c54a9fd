/*
 * Moves the edges of a container's children after a resize, holding each flagged edge at its old
 * distance from the container's right or bottom side.
 */
#include "framework/views/ContainerResize.h"

#include "framework/views/CView.h"
#include "framework/views/ViewRects.h"

Rect FollowResize(Rect r, uint8_t flags, const Rect& oldSize, const Rect& newSize)
{
    int32_t oldWidth = RectWidth(oldSize), oldHeight = RectHeight(oldSize);
    int32_t newWidth = RectWidth(newSize), newHeight = RectHeight(newSize);
    // When the width goes from 100 to 140, a left edge at 90 becomes 140 - (100 - 90) = 130;
    // flagging only the right edge stretches the view instead.
    if (flags & sizing_LeftFollowsRight)
        r.left = newWidth - (oldWidth - r.left);
    if (flags & sizing_RightFollowsRight)
        r.right = newWidth - (oldWidth - r.right);
    if (flags & sizing_TopFollowsBottom)
        r.top = newHeight - (oldHeight - r.top);
    if (flags & sizing_BottomFollowsBottom)
        r.bottom = newHeight - (oldHeight - r.bottom);
    return r;
}

void FollowContainerResize(const std::vector<CView*>& views, const Rect& oldSize,
                           const Rect& newSize)
{
    // A copy: a view's SetBounds may change the list.
    std::vector<CView*> children = views;
    for (CView* child : children) {
        uint8_t flags = child->sizingFlags;
        // Views with none of the four flags get no SetBounds call.
        if (flags & 0x0F)
            child->SetBounds(FollowResize(child->Bounds(), flags, oldSize, newSize));
    }
}
