/*
 * Keeps a pixman region inside the object's own byte storage and does set arithmetic on it. The
 * other constructors delegate to the default one, so the storage holds an initialised region
 * before anything else touches it, and the destructor releases it. Set operations write their
 * result over the left operand, the rectangle overloads go through a temporary Region, and Check
 * turns a pixman failure into an exception.
 */
#include "platform/raster/Region.h"

#include "platform/raster/EllipseSpans.h"

#include <pixman.h>

#include <new>

namespace platform {

namespace {

pixman_region32_t* Native(unsigned char* storage)
{
    // The storage is declared as bytes; launder yields a valid pointer to the pixman object that
    // the constructor placed there.
    return std::launder(reinterpret_cast<pixman_region32_t*>(storage));
}

const pixman_region32_t* Native(const unsigned char* storage)
{
    return std::launder(reinterpret_cast<const pixman_region32_t*>(storage));
}

void Check(pixman_bool_t succeeded)
{
    if (!succeeded)
        throw std::bad_alloc();
}

} // namespace

Region::Region()
{
    static_assert(sizeof(pixman_region32_t) <= sizeof(storage));
    // Placement new begins the object's lifetime, and the init call then gives it an empty region.
    pixman_region32_init(new (storage) pixman_region32_t);
}

Region::Region(const IntRect& rect) : Region()
{
    SetRect(rect);
}

Region::Region(const Region& other) : Region()
{
    // If the copy fails and Check throws, the destructor still runs, because the delegated
    // constructor has already completed.
    Check(pixman_region32_copy(Native(storage), Native(other.storage)));
}

Region::Region(Region&& other) noexcept : Region()
{
    // pixman regions hold their rectangles out of line; swapping the two headers moves them.
    std::swap(*Native(storage), *Native(other.storage));
}

Region& Region::operator=(const Region& other)
{
    if (this != &other)
        Check(pixman_region32_copy(Native(storage), Native(other.storage)));
    return *this;
}

Region& Region::operator=(Region&& other) noexcept
{
    // The old rectangles pass to other, which frees them when it is destroyed or reassigned.
    std::swap(*Native(storage), *Native(other.storage));
    return *this;
}

Region::~Region()
{
    pixman_region32_fini(Native(storage));
}

Region Region::Ellipse(const IntRect& rect)
{
    EllipseSpans ellipse(rect);
    std::vector<pixman_box32_t> rows;
    rows.reserve(size_t(ellipse.Bottom() - ellipse.Top()));
    for (int y = ellipse.Top(); y < ellipse.Bottom(); ++y) {
        EllipseSpans::Span span = ellipse.Row(y);
        if (!span.IsEmpty())
            rows.push_back({span.left, y, span.right, y + 1});
    }
    Region region;
    // The default constructor left an empty region that owns no heap memory, so initialising it
    // again leaks nothing.
    Check(pixman_region32_init_rects(Native(region.storage), rows.data(), int(rows.size())));
    return region;
}

bool Region::IsEmpty() const
{
    return !pixman_region32_not_empty(Native(storage));
}

IntRect Region::Bounds() const
{
    // Gives all empty regions the same bounds, whatever extents pixman holds for them.
    if (IsEmpty())
        return {};
    const pixman_box32_t* box = pixman_region32_extents(Native(storage));
    return {box->x1, box->y1, box->x2, box->y2};
}

bool Region::Contains(int x, int y) const
{
    return pixman_region32_contains_point(Native(storage), x, y, nullptr);
}

bool Region::operator==(const Region& other) const
{
    return pixman_region32_equal(Native(storage), Native(other.storage));
}

void Region::Clear()
{
    pixman_region32_clear(Native(storage));
}

void Region::SetRect(const IntRect& rect)
{
    // pixman's reset expects a box of positive width and height, so an empty rectangle takes the
    // other path.
    if (rect.IsEmpty()) {
        Clear();
        return;
    }
    pixman_box32_t box{rect.left, rect.top, rect.right, rect.bottom};
    pixman_region32_reset(Native(storage), &box);
}

void Region::Translate(int dx, int dy)
{
    pixman_region32_translate(Native(storage), dx, dy);
}

void Region::Unite(const Region& other)
{
    Check(pixman_region32_union(Native(storage), Native(storage), Native(other.storage)));
}

void Region::Unite(const IntRect& rect)
{
    Unite(Region(rect));
}

void Region::Subtract(const Region& other)
{
    // pixman allows the result to be one of the operands. The order matters here: other is taken
    // away from this region.
    Check(pixman_region32_subtract(Native(storage), Native(storage), Native(other.storage)));
}

void Region::Subtract(const IntRect& rect)
{
    Subtract(Region(rect));
}

void Region::Intersect(const Region& other)
{
    Check(pixman_region32_intersect(Native(storage), Native(storage), Native(other.storage)));
}

void Region::Intersect(const IntRect& rect)
{
    Intersect(Region(rect));
}

std::vector<IntRect> Region::Rectangles() const
{
    int count = 0;
    // The boxes belong to the region and may not outlast a change to it, so they are copied out.
    const pixman_box32_t* boxes = pixman_region32_rectangles(Native(storage), &count);
    std::vector<IntRect> rectangles;
    rectangles.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        rectangles.push_back({boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2});
    return rectangles;
}

} // namespace platform
