#include "whiteboard/Spray.h"

#include "framework/graphics/UGraphicsRegion.h"
#include "framework/window/UApplication.h"

#include <algorithm>

namespace Spray {

namespace {

// Wraps around in 32 bits, as the generator's state does.
uint32_t StepSeed(int32_t index, int32_t seed)
{
    return uint32_t(index) * 300u + uint32_t(seed);
}

} // namespace

int32_t StepDots(int32_t index, int32_t seed, Point point, int32_t radius, int32_t flow,
                 Point* dots)
{
    if (radius < 0)
        return 0;
    int32_t count = std::clamp(flow, 0, maximumFlow);
    // The step's own state, never replaced by the clock when it is or becomes 0, so a seed
    // that works out to 0 gives the same dots on every copy.
    uint32_t state = StepSeed(index, seed);
    // Filled from the last dot down, the horizontal offset drawn first.
    for (int32_t i = count - 1; i >= 0; --i) {
        int32_t dx = UApplication::RandomFrom(state, -radius, radius);
        int32_t dy = UApplication::RandomFrom(state, -radius, radius);
        dots[i] = {point.h + dx, point.v + dy};
    }
    // The running generator goes on from where the step left it, as if the step had used it.
    UApplication::SetRandomSeed(state);
    return count;
}

void Step(GraphicsContext* image, Region* clip, int32_t index, int32_t seed, Point point,
          int32_t radius, int32_t flow, const Colour& colour)
{
    Point dots[maximumFlow];
    int32_t count = StepDots(index, seed, point, radius, flow, dots);
    if (count == 0)
        return;
    // The circle inscribed in a square of side 2 × radius whose corner lies one pixel right of
    // and below point - radius.
    UGraphics::SetRegionEmpty(clip);
    UGraphics::UnionOvalRegion(clip, {0, 0, 2 * radius, 2 * radius});
    UGraphics::MoveRegionTo(clip, {point.h - radius + 1, point.v - radius + 1});
    UGraphics::ClipToRegion(image, clip);
    UGraphics::SetPixelsColour(image, dots, count, colour);
    UGraphics::ClearClip(image);
}

} // namespace Spray
