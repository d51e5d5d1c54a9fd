/*
 * Reads and writes single pixels and flood-fills from a point through the context's device,
 * converting Colour to and from the device's value where one is passed.
 */
#include "framework/graphics/UGraphics.h"

#include "platform/raster/Painter.h"

namespace UGraphics {

void SetPixelColour(GraphicsContext* context, Point point, const Colour& colour)
{
    context->device->SetPixel({point.h, point.v}, DeviceColour(colour));
}

void SetPixelsColour(GraphicsContext* context, const Point* points, int32_t count,
                     const Colour& colour)
{
    if (!points)
        return;
    // Converted once, since all the points share it.
    uint32_t device = DeviceColour(colour);
    for (int32_t i = 0; i < count; ++i)
        context->device->SetPixel({points[i].h, points[i].v}, device);
}

Colour GetPixelColour(GraphicsContext* context, Point point)
{
    // The device may have no pixel to report; white stands in then.
    return ColourFromDevice(context->device->GetPixel({point.h, point.v}).value_or(0x00FFFFFF));
}

void FloodFill(GraphicsContext* context, Point point)
{
    context->device->FloodFill({point.h, point.v}, context->brushColour);
}

} // namespace UGraphics
