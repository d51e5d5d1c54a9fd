#pragma once

#include "framework/graphics/UGraphicsColour.h"
#include "whiteboard/DrawOp.h"

#include <cstdint>

// The drawing state the canvas's tools share.
struct DrawingSettings
{
    static constexpr int32_t fastPointsPerOperation = 7;

    int32_t tool = tool_Pencil;
    int32_t fillMode = 0; // 0 frame, 1 fill
    int32_t penIndex = 0; // 0 to 5
    Colour colour = Colours::Black;
    // Most points a freehand or spray stroke gathers before it is sent: 20, or 7 while the
    // option "Fast Connection" is on.
    int32_t pointsPerOperation = strokePointCapacity;
    int32_t sprayRadius = 10;
    int32_t sprayFlow = 10;
    uint8_t brushShape = 0; // 0 to 17

    int32_t PenWidth() const { return penIndex + 1; }
};
