#pragma once

#include <cstdint>

// Two signed 32-bit coordinates, horizontal then vertical.
struct Point
{
    int32_t h = 0;
    int32_t v = 0;

    bool operator==(const Point&) const = default;
};

// Right and bottom edges are exclusive; empty when right <= left or bottom <= top.
struct Rect
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    bool operator==(const Rect&) const = default;
};

// AlignRect flags: the first set flag of each axis applies.
constexpr uint32_t align_Left = 0x001;
constexpr uint32_t align_Right = 0x002;
constexpr uint32_t align_Top = 0x008;
constexpr uint32_t align_Bottom = 0x010;
constexpr uint32_t align_CentreHorizontally = 0x020;
constexpr uint32_t align_CentreVertically = 0x040;
constexpr uint32_t align_InsideHorizontally = 0x080;
constexpr uint32_t align_InsideVertically = 0x100;

// Rectangle operations shared by the whole program; integer arithmetic, divisions truncate
// toward zero.
namespace UGraphics {

bool IsEmptyRect(const Rect& rect);
bool PointInRect(const Rect& rect, Point point);
void OffsetRect(Rect& rect, int32_t dh, int32_t dv);
void InsetRect(Rect& rect, int32_t dh, int32_t dv);

// a becomes the smallest rectangle holding both; an empty b leaves a, an empty a becomes b.
void UnionRect(Rect& a, const Rect& b);
// out = the bounds of a and b, emptiness not considered.
void UnionRectInto(const Rect& a, const Rect& b, Rect& out);
bool RectsIntersect(const Rect& a, const Rect& b);
// out = the overlap; when there is none, out = (0, 0, 0, 0) and the result is false.
bool IntersectRect(const Rect& a, const Rect& b, Rect& out);
// Clamps each edge of a into b's span.
void PinRect(Rect& a, const Rect& b);
void NormalizeRect(Rect& a);
void CentreRect(Rect& a, const Rect& b);
void CentreRectHorizontally(Rect& a, const Rect& b);
void CentreRectVertically(Rect& a, const Rect& b);
void MoveRectTo(Rect& a, int32_t h, int32_t v);
// Moves a relative to b by the align_ flags, keeping its size.
void AlignRect(Rect& a, uint32_t flags, const Rect& b);

} // namespace UGraphics
