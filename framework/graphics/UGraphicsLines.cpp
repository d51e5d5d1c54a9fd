#include "framework/graphics/UGraphics.h"

#include "platform/raster/Painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

namespace UGraphics {

namespace {

// Pens wider than this cover any surface there is; holding them here keeps the arithmetic
// bounded.
constexpr uint32_t widestPen = 1u << 20;

int PenWidth(const GraphicsContext* context)
{
    return int(std::min(context->penSize, widestPen));
}

int32_t RoundHalfAwayFromZero(double value)
{
    double rounded = value >= 0 ? value + 0.5 : value - 0.5;
    return int32_t(std::clamp(rounded, double(INT32_MIN), double(INT32_MAX)));
}

int32_t Offset(int32_t coordinate, int64_t by)
{
    return int32_t(std::clamp<int64_t>(coordinate + by, INT32_MIN, INT32_MAX));
}

// The pen-shaped line: a quadrilateral w wide around the segment, h = w / 2 on one side and
// h2 = h (+ 1 when w is odd) on the other. Axis-parallel lines take exact corners; others rotate
// the corners by the segment's angle, using cos = dx / L and sin = dy / L so that only
// correctly rounded operations are involved and every copy computes the same corners.
std::array<platform::IntPoint, 4> LineQuadrilateral(Point from, Point to, int w)
{
    int64_t h = w / 2;
    int64_t h2 = w % 2 ? h + 1 : h;
    int64_t dx = int64_t(to.h) - from.h;
    int64_t dy = int64_t(to.v) - from.v;
    if (dx == 0)
        return {{{Offset(from.h, -h), from.v},
                 {Offset(from.h, h2), from.v},
                 {Offset(from.h, h2), to.v},
                 {Offset(from.h, -h), to.v}}};
    if (dy == 0)
        return {{{from.h, Offset(from.v, -h)},
                 {to.h, Offset(from.v, -h)},
                 {to.h, Offset(from.v, h2)},
                 {from.h, Offset(from.v, h2)}}};
    double length = std::sqrt(double(dx) * double(dx) + double(dy) * double(dy));
    double cosine = double(dx) / length;
    double sine = double(dy) / length;
    const double local[4][2] = {
        {length, double(h2)}, {0, double(h2)}, {0, -double(h)}, {length, -double(h)}};
    std::array<platform::IntPoint, 4> corners;
    for (int i = 0; i < 4; ++i) {
        double x = local[i][0] * cosine - local[i][1] * sine;
        double y = local[i][0] * sine + local[i][1] * cosine;
        corners[size_t(i)] = {Offset(RoundHalfAwayFromZero(x), from.h),
                              Offset(RoundHalfAwayFromZero(y), from.v)};
    }
    return corners;
}

// Wide odd native pens are drawn one pixel down and right of the points they are given.
platform::IntPoint NativePenPoint(Point point, int width)
{
    int64_t shift = width > 5 && width % 2 ? 1 : 0;
    return {Offset(point.h, shift), Offset(point.v, shift)};
}

} // namespace

void DrawLine(GraphicsContext* context, Point from, Point to, uint32_t flags)
{
    int w = PenWidth(context);
    platform::Painter* device = context->device;
    if (flags & lineFlag_NativePen) {
        device->DrawLine(NativePenPoint(from, w), NativePenPoint(to, w), w, context->penColour);
        return;
    }
    if (w == 0)
        return;
    if (w == 1) {
        device->DrawLine({from.h, from.v}, {to.h, to.v}, 1, context->penColour);
        return;
    }
    device->FillPolygon(LineQuadrilateral(from, to, w), context->brushColour);
}

void DrawPolygon(GraphicsContext* context, const Point* points, int32_t count, int32_t mode)
{
    if (!points || count < 2 || mode == shapeMode_None)
        return;
    int w = PenWidth(context);
    // Strokes arrive in pieces of at most 50 points; those need no allocation.
    std::array<platform::IntPoint, 64> few;
    std::vector<platform::IntPoint> many;
    std::span<platform::IntPoint> vertices(few.data(), size_t(count));
    if (size_t(count) > few.size()) {
        many.resize(size_t(count));
        vertices = many;
    }
    bool frame = mode == shapeMode_Frame || mode == shapeMode_ClosedFrame;
    for (int32_t i = 0; i < count; ++i)
        vertices[size_t(i)] =
            frame ? NativePenPoint(points[i], w) : platform::IntPoint{points[i].h, points[i].v};
    if (frame)
        context->device->DrawPolyline(vertices, mode == shapeMode_ClosedFrame, w,
                                      context->penColour);
    else
        context->device->FillPolygon(vertices, context->brushColour);
}

} // namespace UGraphics
