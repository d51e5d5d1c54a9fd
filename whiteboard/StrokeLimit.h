#pragma once

#include "whiteboard/DrawingSettings.h"

#include <algorithm>
#include <cstdint>

// The points-per-operation limit as a stroke may use it: a stroke record holds at most 20
// points, and a stroke needs room for its repeated first point and one more.
inline int32_t StrokeLimit(const DrawingSettings& settings)
{
    return std::clamp(settings.pointsPerOperation, int32_t(2), strokePointCapacity);
}
