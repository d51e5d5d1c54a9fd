/*
 * Computes where the parts of a window frame lie, which of them a point hits, and what outer
 * rectangle a drag produces. For picks the measurements of a window kind; the other methods derive
 * their results from those fields and the rectangle passed in, so a caller that paints from them
 * agrees with hit testing. The caption is placed first, the close box from its right end, and the
 * zoom box from the close box.
 */
#include "platform/display/FrameGeometry.h"

#include <algorithm>

namespace platform {

FrameLayout FrameLayout::For(WindowKind kind, bool resizable)
{
    FrameLayout layout;
    layout.resizable = resizable && kind != WindowKind::Popup;
    layout.edge = layout.resizable ? 4 : 3;
    switch (kind) {
    case WindowKind::Popup:
        break;
    case WindowKind::Dialog:
        layout.captionHeight = CaptionHeight;
        // For dialogs and tool windows the close box depends on resizable as well; a document
        // window has one regardless.
        layout.hasCloseBox = resizable;
        layout.hasZoomBox = resizable;
        break;
    case WindowKind::Tool:
        // Tool windows always have the sizing frame's width, resizable or not.
        layout.edge = 4;
        layout.captionHeight = SmallCaptionHeight;
        layout.hasCloseBox = resizable;
        break;
    case WindowKind::Document:
        layout.captionHeight = CaptionHeight;
        layout.clientEdge = ClientEdge;
        layout.hasCloseBox = true;
        layout.hasZoomBox = resizable;
        layout.blackContentFrame = true;
        break;
    }
    return layout;
}

FrameMargins FrameLayout::Margins() const
{
    // A resizable document window gets 4 + 2 = 6 at the sides and 6 + 18 + 1 = 25 at the top.
    // Without a caption its one-pixel line goes too.
    int32_t side = edge + clientEdge;
    int32_t top = side + (captionHeight ? captionHeight + 1 : 0);
    return {uint8_t(side), uint8_t(top), uint8_t(side), uint8_t(side)};
}

ScreenRect FrameLayout::CaptionRect(const ScreenRect& outer) const
{
    if (!captionHeight)
        return {};
    return {outer.left + edge, outer.top + edge, outer.right - edge,
            outer.top + edge + captionHeight};
}

ScreenRect FrameLayout::CloseBoxRect(const ScreenRect& outer) const
{
    if (!hasCloseBox)
        return {};
    ScreenRect caption = CaptionRect(outer);
    // Two pixels stay free above and below: a caption of 18 gives a box 14 high and 16 wide, one
    // of 14 gives 10 by 12.
    int32_t height = captionHeight - 4;
    int32_t width = height + 2;
    ScreenRect box{caption.right - 2 - width, caption.top + 2, caption.right - 2,
                   caption.top + 2 + height};
    // In a window too narrow for the box, this keeps it off the border.
    return box.Intersect(caption);
}

ScreenRect FrameLayout::ZoomBoxRect(const ScreenRect& outer) const
{
    if (!hasZoomBox)
        return {};
    ScreenRect caption = CaptionRect(outer);
    ScreenRect close = CloseBoxRect(outer);
    // For sets no zoom box without a close box, whose size and position this one follows.
    ScreenRect box{close.left - 2 - close.Width(), close.top, close.left - 2, close.bottom};
    return box.Intersect(caption);
}

FramePart FrameLayout::HitTest(const ScreenRect& outer, int32_t x, int32_t y) const
{
    if (!outer.Contains(x, y))
        return FramePart::None;
    if (Margins().Shrink(outer).Contains(x, y))
        return FramePart::Client;
    // The buttons lie inside the caption, so they must be tested before it or they would be
    // reported as Caption.
    if (CloseBoxRect(outer).Contains(x, y))
        return FramePart::CloseBox;
    if (ZoomBoxRect(outer).Contains(x, y))
        return FramePart::ZoomBox;
    if (resizable) {
        int32_t band = edge + clientEdge;
        bool left = x < outer.left + band;
        bool right = x >= outer.right - band;
        // The top band is the raised edge alone, since the caption starts right below it; the
        // other bands also take in the client edge, 6 pixels against 4 in a document window.
        bool top = y < outer.top + edge;
        bool bottom = y >= outer.bottom - band;
        if (left || right) {
            // A point 2 pixels from the left edge is TopLeft when 10 below the top and Left when
            // 20 below it. Where the two grips overlap in a very low window, the top one wins.
            if (y < outer.top + CornerGrip)
                return left ? FramePart::TopLeft : FramePart::TopRight;
            if (y >= outer.bottom - CornerGrip)
                return left ? FramePart::BottomLeft : FramePart::BottomRight;
            return left ? FramePart::Left : FramePart::Right;
        }
        if (top || bottom) {
            if (x < outer.left + CornerGrip)
                return top ? FramePart::TopLeft : FramePart::BottomLeft;
            if (x >= outer.right - CornerGrip)
                return top ? FramePart::TopRight : FramePart::BottomRight;
            return top ? FramePart::Top : FramePart::Bottom;
        }
    }
    if (CaptionRect(outer).Contains(x, y))
        return FramePart::Caption;
    // What is left includes the line under the caption and, in a frame that cannot be resized, its
    // edges.
    return FramePart::Border;
}

namespace {

// Moves one edge by delta while its distance to the fixed opposite edge stays within
// [low, high]; after is true for a right or bottom edge.
void MoveEdge(int32_t& moving, int32_t fixed, int32_t delta, bool after, int32_t low, int32_t high)
{
    int32_t span = after ? moving + delta - fixed : fixed - (moving + delta);
    // std::clamp needs low <= high, so when the limits contradict each other the minimum wins.
    span = std::clamp(span, low, std::max(low, high));
    moving = after ? fixed + span : fixed - span;
}

} // namespace

ScreenRect FrameLayout::Resize(const ScreenRect& start, FramePart part, int32_t dx, int32_t dy,
                               const SizeLimits& limits) const
{
    // The limits are for the content but the edges moved are the outer ones, so the margins are
    // added: a minimum of 100 by 100 becomes 112 by 131 for a resizable document window. Negative
    // limits count as 0.
    FrameMargins margins = Margins();
    int32_t extraWidth = margins.left + margins.right;
    int32_t extraHeight = margins.top + margins.bottom;
    int32_t minimumWidth = std::max(0, limits.minimumWidth) + extraWidth;
    int32_t maximumWidth = std::max(0, limits.maximumWidth) + extraWidth;
    int32_t minimumHeight = std::max(0, limits.minimumHeight) + extraHeight;
    int32_t maximumHeight = std::max(0, limits.maximumHeight) + extraHeight;

    ScreenRect result = start;
    bool left =
        part == FramePart::Left || part == FramePart::TopLeft || part == FramePart::BottomLeft;
    bool right =
        part == FramePart::Right || part == FramePart::TopRight || part == FramePart::BottomRight;
    bool top = part == FramePart::Top || part == FramePart::TopLeft || part == FramePart::TopRight;
    bool bottom = part == FramePart::Bottom || part == FramePart::BottomLeft ||
                  part == FramePart::BottomRight;
    // A corner moves one horizontal and one vertical edge, each measured against the untouched
    // opposite edge of start. A part that is not a sizing part returns start unchanged.
    if (left)
        MoveEdge(result.left, start.right, dx, false, minimumWidth, maximumWidth);
    if (right)
        MoveEdge(result.right, start.left, dx, true, minimumWidth, maximumWidth);
    if (top)
        MoveEdge(result.top, start.bottom, dy, false, minimumHeight, maximumHeight);
    if (bottom)
        MoveEdge(result.bottom, start.top, dy, true, minimumHeight, maximumHeight);
    return result;
}

} // namespace platform
