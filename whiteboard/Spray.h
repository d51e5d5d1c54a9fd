#pragma once

#include "framework/graphics/UGraphics.h"

#include <cstdint>

struct Region;

// The spray's step. Its dots come from the framework's random generator, seeded from the
// stroke's seed and the point's index, so a receiver repeats the sender's dots exactly
// without the dots being sent.
namespace Spray {

// Most dots one step makes.
constexpr int32_t maximumFlow = 255;

// The dots of one step, flow of them (at most maximumFlow), drawn from the square of side
// 2 × radius + 1 around point after seeding the generator with index × 300 + seed; returns
// how many were written to dots.
int32_t StepDots(int32_t index, int32_t seed, Point point, int32_t radius, int32_t flow,
                 Point* dots);

// One step into image: the dots that fall inside the circle around point, in colour. clip is
// scratch space for the circle; the image is left without a clip.
void Step(GraphicsContext* image, Region* clip, int32_t index, int32_t seed, Point point,
          int32_t radius, int32_t flow, const Colour& colour);

} // namespace Spray
