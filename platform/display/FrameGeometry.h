#pragma once

#include "platform/display/ScreenRect.h"

#include <cstdint>

namespace platform {

// The four kinds of framework window; any other number is a document window.
enum class WindowKind : uint8_t
{
    Popup = 1,
    Dialog = 2,
    Tool = 3,
    Document = 4,
};

inline WindowKind WindowKindFromNumber(int kind)
{
    return kind >= 1 && kind <= 3 ? WindowKind(kind) : WindowKind::Document;
}

// Distance from the content area to the outer edge of the frame, per side.
struct FrameMargins
{
    uint8_t left = 0;
    uint8_t top = 0;
    uint8_t right = 0;
    uint8_t bottom = 0;

    ScreenRect Grow(const ScreenRect& content) const
    {
        return {content.left - left, content.top - top, content.right + right,
                content.bottom + bottom};
    }
    ScreenRect Shrink(const ScreenRect& outer) const
    {
        return {outer.left + left, outer.top + top, outer.right - right, outer.bottom - bottom};
    }
    bool operator==(const FrameMargins&) const = default;
};

// Limits of the content size that interactive resizing keeps to.
struct SizeLimits
{
    int32_t minimumWidth = 100;
    int32_t minimumHeight = 100;
    int32_t maximumWidth = 30000;
    int32_t maximumHeight = 30000;
};

// The parts of a window's frame, as hit testing reports them.
enum class FramePart : uint8_t
{
    None,
    Client,
    Caption,
    CloseBox,
    ZoomBox,
    Border, // frame that does nothing when pressed
    Left,
    Right,
    Top,
    Bottom,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
};

inline bool IsSizingPart(FramePart part)
{
    return part >= FramePart::Left;
}

// The frame of one kind of window: a raised window edge (3 pixels for a dialog frame, 4 for a
// sizing frame), a caption bar (normal, small for tool windows, or none) followed by a one-pixel
// line, and for document windows a sunken client edge.
struct FrameLayout
{
    static constexpr int32_t CaptionHeight = 18;
    static constexpr int32_t SmallCaptionHeight = 14;
    static constexpr int32_t ClientEdge = 2;
    // How far from a corner along the sizing border the corner's diagonal sizing reaches.
    static constexpr int32_t CornerGrip = 16;

    int32_t edge = 3;
    int32_t captionHeight = 0; // 0: no caption
    int32_t clientEdge = 0;
    bool hasCloseBox = false;
    bool hasZoomBox = false;
    bool resizable = false;
    bool blackContentFrame = false; // document windows outline their content in black

    static FrameLayout For(WindowKind kind, bool resizable);

    FrameMargins Margins() const;
    ScreenRect CaptionRect(const ScreenRect& outer) const;
    ScreenRect CloseBoxRect(const ScreenRect& outer) const;
    ScreenRect ZoomBoxRect(const ScreenRect& outer) const;
    FramePart HitTest(const ScreenRect& outer, int32_t x, int32_t y) const;
    // The outer rectangle after dragging a sizing part of start by (dx, dy), with the content
    // size kept within limits and the opposite edges fixed.
    ScreenRect Resize(const ScreenRect& start, FramePart part, int32_t dx, int32_t dy,
                      const SizeLimits& limits) const;
};

} // namespace platform
