#pragma once

#include "framework/graphics/URect.h"
#include "tests/whiteboard/BoardPixels.h"
#include "whiteboard/CanvasTool.h"
#include "whiteboard/DrawOp.h"
#include "whiteboard/WhiteboardImage.h"

#include <vector>

class FakeToolHost;

// Pointer gestures and checks shared by the tool tests.
namespace ToolTestSupport {

// Press at the first point, move through the others with the button held, release at the last.
void Drag(CanvasTool& tool, FakeToolHost& host, const std::vector<Point>& path,
          uint16_t modifiers = 0);

// The points of a stroke operation (pencil, eraser or brush), as many as its count.
std::vector<Point> StrokePoints(const DrawOp& op);

// A receiving copy: every operation encoded, decoded and applied to a fresh board.
BoardPixels Received(const std::vector<DrawOp>& operations);
// The same on a board that already shows what the sender's showed before the operations.
void ReceiveInto(WhiteboardImage& receiver, const std::vector<DrawOp>& operations);

// Whether every pixel that differs between the two boards lies inside one of the areas.
bool ChangesInside(const BoardPixels& before, const BoardPixels& after,
                   const std::vector<Rect>& areas);

} // namespace ToolTestSupport
