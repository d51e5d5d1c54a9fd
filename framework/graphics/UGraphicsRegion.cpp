/*
 * Implements regions as heap objects that each wrap one platform shape, with rectangles converted
 * on the way in and out. Creating, cloning, uniting and subtracting run inside WithMemory, so a
 * failed allocation leaves as the framework's out-of-memory error and not as std::bad_alloc. The
 * caller owns what the New and Clone functions return and hands it back to DisposeRegion.
 */
#include "framework/graphics/UGraphicsRegion.h"

#include "framework/data/SError.h"
#include "framework/graphics/UGraphicsRegionShape.h"

#include <memory>

namespace UGraphics {

Region* NewRegion()
{
    Region* region = nullptr;
    WithMemory([&] { region = new Region; });
    return region;
}

Region* NewRectRegion(const Rect& rect)
{
    // Holds the region until it is returned, so an error from SetRegionToRect does not leak it.
    std::unique_ptr<Region> region(NewRegion());
    SetRegionToRect(region.get(), rect);
    return region.release();
}

Region* CloneRegion(const Region* region)
{
    Region* copy = nullptr;
    WithMemory([&] { copy = new Region{region->shape}; });
    return copy;
}

void DisposeRegion(Region* region)
{
    delete region;
}

Rect GetRegionBounds(const Region* region)
{
    return ToRect(region->shape.Bounds());
}

void OffsetRegion(Region* region, int32_t dh, int32_t dv)
{
    region->shape.Translate(dh, dv);
}

void MoveRegionTo(Region* region, Point point)
{
    // The shift is the distance from the current top-left corner: bounds starting at left 10 moved
    // to h 25 shift by 15.
    Rect bounds = GetRegionBounds(region);
    OffsetRegion(region, int32_t(int64_t(point.h) - bounds.left),
                 int32_t(int64_t(point.v) - bounds.top));
}

void SetRegionToRect(Region* region, const Rect& rect)
{
    region->shape.SetRect(ToIntRect(rect));
}

void SetRegionEmpty(Region* region)
{
    region->shape.Clear();
}

void UnionRegion(Region* region, const Region* other)
{
    WithMemory([&] { region->shape.Unite(other->shape); });
}

void UnionRectRegion(Region* region, const Rect& rect)
{
    WithMemory([&] { region->shape.Unite(ToIntRect(rect)); });
}

void UnionOvalRegion(Region* region, const Rect& rect)
{
    WithMemory([&] { region->shape.Unite(platform::Region::Ellipse(ToIntRect(rect))); });
}

void DiffRectRegion(Region* region, const Rect& rect)
{
    WithMemory([&] { region->shape.Subtract(ToIntRect(rect)); });
}

bool PointInRegion(const Region* region, Point point)
{
    return region->shape.Contains(point.h, point.v);
}

bool IsRegionEmpty(const Region* region)
{
    return region->shape.IsEmpty();
}

void InsetRegion(Region*, int32_t, int32_t)
{
    ThrowError(ErrorClass::Program, ErrorId::NotImplemented);
}

} // namespace UGraphics
