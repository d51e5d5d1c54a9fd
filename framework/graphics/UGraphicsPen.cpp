/*
 * Sets the state that later drawing reads. Size and colours are kept in the context, while the ink
 * mode is handed straight to the device, so ResetPen touches both.
 */
#include "framework/graphics/UGraphics.h"

#include "platform/raster/Painter.h"

namespace UGraphics {

// Leaves textColour as it was, unlike SetColour, which sets all three colours.
void ResetPen(GraphicsContext* context)
{
    context->penSize = 1;
    context->penColour = 0;
    context->brushColour = 0;
    context->device->SetInkMode(platform::InkMode::Copy);
}

void SetPenSize(GraphicsContext* context, uint32_t size)
{
    context->penSize = size;
}

// The device is true colour: every colour is drawn exactly, with no nearest-colour step.
void SetColour(GraphicsContext* context, const Colour& colour)
{
    uint32_t device = DeviceColour(colour);
    context->penColour = device;
    context->brushColour = device;
    context->textColour = device;
}

void SetInkMode(GraphicsContext* context, int32_t mode)
{
    platform::InkMode ink = platform::InkMode::Copy;
    switch (mode) {
    case inkMode_And:
    case inkMode_AndToo:
        ink = platform::InkMode::And;
        break;
    case inkMode_Or:
    case inkMode_OrToo:
        ink = platform::InkMode::Or;
        break;
    case inkMode_Invert:
    case inkMode_InvertToo:
        ink = platform::InkMode::Invert;
        break;
    // A mode not listed above keeps the Copy set at the start.
    default:
        break;
    }
    context->device->SetInkMode(ink);
}

} // namespace UGraphics
