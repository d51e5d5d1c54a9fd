/*
 * Moves the origin and clip between a caller's local coordinates and the device's. The painter
 * holds both, with the clip in device coordinates, so shapes are shifted by the origin on the way
 * in and back on the way out. The origin in force at the time of a call therefore decides where
 * its clip lands: set the origin first, then the clip. A painter without a clip stands for the
 * whole plane, which callers see as wideOpenRect.
 */
#include "framework/graphics/UGraphics.h"

#include "framework/data/SError.h"
#include "framework/graphics/UGraphicsRegion.h"
#include "framework/graphics/UGraphicsRegionShape.h"
#include "platform/raster/Painter.h"

namespace UGraphics {

namespace {

platform::IntPoint DeviceOrigin(GraphicsContext* context)
{
    return context->device->Origin();
}

// A local region moved onto the device.
platform::Region ToDevice(GraphicsContext* context, platform::Region local)
{
    // The region is taken by value, so the caller's own shape is not moved.
    platform::IntPoint origin = DeviceOrigin(context);
    local.Translate(origin.x, origin.y);
    return local;
}

void RequireContextAndRegion(GraphicsContext* context, const Region* region)
{
    if (!context || !region)
        ThrowMissingObject();
}

} // namespace

void SetOrigin(GraphicsContext* context, Point origin)
{
    // The clip is not moved along, so the same device area has other local coordinates afterwards;
    // OffsetOrigin moves both.
    context->device->SetOrigin({origin.h, origin.v});
}

Point GetOrigin(GraphicsContext* context)
{
    platform::IntPoint origin = DeviceOrigin(context);
    return {origin.x, origin.y};
}

void OffsetOrigin(GraphicsContext* context, int32_t dh, int32_t dv)
{
    platform::Painter* device = context->device;
    device->SetOrigin(platform::Translated(device->Origin(), {dh, dv}));
    // Moving the clip by the same distance keeps its local position. With origin 10 and clip 10 to
    // 60, a dh of 5 gives 15 and 15 to 65, still 0 to 50 locally.
    OffsetClip(context, dh, dv);
}

void ClipToRegion(GraphicsContext* context, const Region* region)
{
    RequireContextAndRegion(context, region);
    // GetClipRegion reports a missing clip as wideOpenRect, so a clip saved there and restored
    // here becomes no clip again, even if the origin has changed in between.
    if (GetRegionBounds(region) == wideOpenRect) {
        ClearClip(context);
        return;
    }
    WithMemory([&] { context->device->SetClip(ToDevice(context, region->shape)); });
}

void ClipToRect(GraphicsContext* context, const Rect& rect)
{
    try {
        context->device->SetClip(ToDevice(context, platform::Region(ToIntRect(rect))));
    } catch (const std::bad_alloc&) {
        // The clip stays as it was.
    }
}

void GetClipRegion(GraphicsContext* context, Region* region)
{
    RequireContextAndRegion(context, region);
    const platform::Region* clip = context->device->Clip();
    if (!clip) {
        SetRegionToRect(region, wideOpenRect);
        return;
    }
    platform::IntPoint origin = DeviceOrigin(context);
    WithMemory([&] {
        region->shape = *clip;
        // With an origin of (10, 20), a device clip starting at (30, 50) is reported as starting
        // at (20, 30).
        region->shape.Translate(-origin.x, -origin.y);
    });
}

void ClearClip(GraphicsContext* context)
{
    context->device->ClearClip();
}

void IntersectClip(GraphicsContext* context, const Rect& rect)
{
    platform::Region area = ToDevice(context, platform::Region(ToIntRect(rect)));
    const platform::Region* clip = context->device->Clip();
    WithMemory([&] {
        // Without a clip the rectangle alone becomes the clip. The result can only shrink what was
        // visible before.
        if (clip)
            area.Intersect(*clip);
        context->device->SetClip(std::move(area));
    });
}

void ClipToRegionAndRect(GraphicsContext* context, const Region* region, const Rect& rect)
{
    RequireContextAndRegion(context, region);
    WithMemory([&] {
        // Region and rectangle are both local, so they are intersected before the single move to
        // the device. The result replaces the old clip and is not narrowed by it.
        platform::Region area = region->shape;
        area.Intersect(ToIntRect(rect));
        context->device->SetClip(ToDevice(context, std::move(area)));
    });
}

void OffsetClip(GraphicsContext* context, int32_t dh, int32_t dv)
{
    const platform::Region* clip = context->device->Clip();
    // The whole plane stays the same when moved, so a missing clip needs no work.
    if (!clip || (dh == 0 && dv == 0))
        return;
    WithMemory([&] {
        // Clip() gives read-only access, so a copy is moved and set in its place.
        platform::Region moved = *clip;
        moved.Translate(dh, dv);
        context->device->SetClip(std::move(moved));
    });
}

} // namespace UGraphics
