#pragma once

#include "framework/graphics/URect.h"

// Rectangle arithmetic the view tree does on every event.
inline Rect OffsetRectBy(const Rect& rect, int32_t dh, int32_t dv)
{
    return {rect.left + dh, rect.top + dv, rect.right + dh, rect.bottom + dv};
}

inline int32_t RectWidth(const Rect& rect)
{
    return rect.right - rect.left;
}

inline int32_t RectHeight(const Rect& rect)
{
    return rect.bottom - rect.top;
}
