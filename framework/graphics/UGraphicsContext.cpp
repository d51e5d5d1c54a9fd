/*
 * Makes and disposes of drawing contexts: a shared screen context, built on first use, and
 * contexts around a caller's painter or a surface. They go through the same defaults, copy ink and
 * a reset pen, so drawing starts from a known state. A context reaches its painter through device
 * and, when made from a surface, also owns it through ownedDevice.
 */
#include "framework/graphics/UGraphics.h"

#include "framework/data/Debug.h"
#include "framework/data/SError.h"
#include "framework/graphics/UGraphicsImageBitmap.h"
#include "platform/raster/Painter.h"

namespace {

struct ScreenGraphics
{
    platform::Painter device; // over an empty surface: nothing drawn there shows
    GraphicsContext* context = nullptr;
};

ScreenGraphics* screen = nullptr;

// Needs context->device set beforehand, because the ink mode goes straight to the painter.
void ApplyDefaults(GraphicsContext* context)
{
    context->device->SetInkMode(platform::InkMode::Copy);
    UGraphics::ResetPen(context);
}

} // namespace

GraphicsContext::GraphicsContext() = default;
GraphicsContext::~GraphicsContext() = default;

namespace UGraphics {

void InitGraphics()
{
    if (screen)
        return;
    GetFrameworkPalette();
    auto made = new ScreenGraphics;
    made->context = new GraphicsContext;
    made->context->device = &made->device;
    ApplyDefaults(made->context);
    // Stored last, so an exception in the steps above leaves screen null and the next call starts
    // again.
    screen = made;
}

GraphicsContext* GetScreenGraphics()
{
    InitGraphics();
    return screen->context;
}

platform::Painter* GetNativeContext(GraphicsContext* context)
{
    return context ? context->device : nullptr;
}

// The caller keeps ownership of device, which has to outlive the context.
GraphicsContext* NewGraphicsForDevice(platform::Painter* device, int32_t width, int32_t height)
{
    if (!device)
        ThrowMissingObject();
    auto context = new GraphicsContext;
    context->device = device;
    context->width = width;
    context->height = height;
    ApplyDefaults(context);
    return context;
}

GraphicsContext* NewGraphicsForSurface(const platform::Surface& surface, Point origin)
{
    auto device = std::make_unique<platform::Painter>(surface);
    device->SetOrigin({origin.h, origin.v});
    GraphicsContext* context = NewGraphicsForDevice(device.get(), surface.width, surface.height);
    // Ownership moves only once the context exists; if the call above throws, the local pointer
    // still destroys the painter.
    context->ownedDevice = std::move(device);
    return context;
}

void DisposeGraphicsForDevice(GraphicsContext* context)
{
    if (!context)
        return;
    if (screen && context == screen->context) {
        DebugMessage<QB_DEBUG_GRAPHICS>("UGraphics - the screen context cannot be disposed");
        return;
    }
    // Also destroys a painter held in ownedDevice; one supplied by the caller is left alone.
    delete context;
}

} // namespace UGraphics
