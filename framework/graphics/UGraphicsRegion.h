#pragma once

#include "framework/graphics/URect.h"

#include <cstdint>

// An arbitrary set of pixels, owned by whoever made it. Operations change their first argument
// in place; those that need memory raise error class 3, id 101 when there is none.
struct Region;

namespace UGraphics {

Region* NewRegion();
Region* NewRectRegion(const Rect& rect);
Region* CloneRegion(const Region* region);
// A missing region is ignored.
void DisposeRegion(Region* region);

// (0, 0, 0, 0) for an empty region.
Rect GetRegionBounds(const Region* region);
void OffsetRegion(Region* region, int32_t dh, int32_t dv);
// Moves the region so that the top-left corner of its bounds is point.
void MoveRegionTo(Region* region, Point point);
void SetRegionToRect(Region* region, const Rect& rect);
void SetRegionEmpty(Region* region);
void UnionRegion(Region* region, const Region* other);
void UnionRectRegion(Region* region, const Rect& rect);
// Adds the ellipse inscribed in rect, the same pixels a filled oval of rect covers.
void UnionOvalRegion(Region* region, const Rect& rect);
void DiffRectRegion(Region* region, const Rect& rect);
bool PointInRegion(const Region* region, Point point);
bool IsRegionEmpty(const Region* region);
// Not provided on this platform: raises error class 1, id 4.
void InsetRegion(Region* region, int32_t dh, int32_t dv);

} // namespace UGraphics
