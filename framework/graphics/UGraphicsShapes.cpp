#include "framework/graphics/UGraphics.h"

#include "framework/graphics/UGraphicsRegionShape.h"
#include "platform/raster/Painter.h"

#include <algorithm>

namespace UGraphics {

namespace {

constexpr platform::Pattern8 greyPattern{{0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA}};

bool IsFrameMode(int32_t mode)
{
    return mode == shapeMode_Frame || mode == shapeMode_ClosedFrame;
}

// A frame of pen width w is stroked inside the shape when the pen is thinner than the shape
// both ways; otherwise the shape is filled.
bool StrokesInside(uint32_t w, const Rect& rect)
{
    int64_t width = int64_t(rect.right) - rect.left;
    int64_t height = int64_t(rect.bottom) - rect.top;
    return w == 1 || (w > 1 && w < width && w < height);
}

} // namespace

// The stroke of a w-wide pen along the rectangle inset by w / 2 (and w / 2 - 1 on the right and
// bottom for even w) covers exactly the band w pixels deep inside the rectangle.
void FrameRectangle(GraphicsContext* context, const Rect& rect)
{
    uint32_t w = context->penSize;
    if (w == 0)
        return;
    if (StrokesInside(w, rect))
        context->device->FrameRect(ToIntRect(rect), int(std::min<uint32_t>(w, INT32_MAX)),
                                   context->penColour);
    else
        FillRectangle(context, rect);
}

void FillRectangle(GraphicsContext* context, const Rect& rect)
{
    context->device->FillRect(ToIntRect(rect), context->brushColour);
}

void DrawRectangle(GraphicsContext* context, const Rect& rect, int32_t mode)
{
    if (mode == shapeMode_None)
        return;
    if (IsFrameMode(mode))
        FrameRectangle(context, rect);
    else
        FillRectangle(context, rect);
}

void DrawOval(GraphicsContext* context, const Rect& rect, int32_t mode)
{
    if (mode == shapeMode_None)
        return;
    uint32_t w = context->penSize;
    if (IsFrameMode(mode) && w == 0)
        return;
    if (IsFrameMode(mode) && StrokesInside(w, rect))
        context->device->FrameEllipse(ToIntRect(rect), int(std::min<uint32_t>(w, INT32_MAX)),
                                      context->penColour);
    else
        context->device->FillEllipse(ToIntRect(rect), context->brushColour);
}

// The frame of a region is what is left of it once it is cut back by w on each side: the pixels
// that a move by w in one of the four directions would take outside.
void DrawRegion(GraphicsContext* context, const Region* region, int32_t mode)
{
    if (!region || mode == shapeMode_None)
        return;
    if (!IsFrameMode(mode)) {
        context->device->FillRegion(region->shape, context->brushColour);
        return;
    }
    int w = int(std::min<uint32_t>(context->penSize, 1u << 20));
    if (w == 0)
        return;
    WithMemory([&] {
        platform::Region inner = region->shape;
        for (platform::IntPoint step : {platform::IntPoint{w, 0}, platform::IntPoint{-w, 0},
                                        platform::IntPoint{0, w}, platform::IntPoint{0, -w}}) {
            platform::Region moved = region->shape;
            moved.Translate(step.x, step.y);
            inner.Intersect(moved);
        }
        platform::Region border = region->shape;
        border.Subtract(inner);
        context->device->FillRegion(border, context->brushColour);
    });
}

void FrameDropTarget(GraphicsContext* context, const Rect& rect)
{
    SetInkMode(context, inkMode_Copy);
    SetColour(context, {0x6666, 0x9999, 0xCCCC});
    SetPenSize(context, 2);
    FrameRectangle(context, rect);
    SetPenSize(context, 1);
}

void FillRectangleWithGreyPattern(GraphicsContext* context, const Rect& rect,
                                  const Colour& setColour, const Colour& clearColour)
{
    context->device->FillPattern(ToIntRect(rect), greyPattern, DeviceColour(setColour),
                                 DeviceColour(clearColour));
}

} // namespace UGraphics
