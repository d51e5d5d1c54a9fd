/*
 * Implements the gesture and comparison helpers that the tool tests rely on. The receiving helpers
 * pass operations through encoding, decoding and applying in the order given, so a board
 * comparison covers the wire format as well as the drawing.
 */
#include "tests/whiteboard/ToolTestSupport.h"

#include "tests/whiteboard/FakeToolHost.h"
#include "whiteboard/DrawOpApply.h"
#include "whiteboard/DrawOpCodec.h"

#include <gtest/gtest.h>

namespace ToolTestSupport {

void Drag(CanvasTool& tool, FakeToolHost& host, const std::vector<Point>& path, uint16_t modifiers)
{
    // The path must not be empty. The last point is dragged to before the release repeats it, and
    // a path of one point makes a click without a drag.
    host.buttonHeld = true;
    tool.Press(path.front(), modifiers);
    for (size_t i = 1; i < path.size(); ++i)
        tool.Drag(path[i], modifiers);
    host.buttonHeld = false;
    tool.Release(path.back());
}

std::vector<Point> StrokePoints(const DrawOp& op)
{
    // Brush points sit in a different member of the operation's data; any other code is read as a
    // stroke, so pass pencil, eraser or brush operations here.
    const Point* points = op.code == tool_Brush ? op.data.brush.points : op.data.stroke.points;
    int32_t count = op.code == tool_Brush ? op.data.brush.count : op.data.stroke.count;
    return {points, points + count};
}

BoardPixels Received(const std::vector<DrawOp>& operations)
{
    WhiteboardImage receiver;
    ReceiveInto(receiver, operations);
    return BoardPixels(receiver);
}

void ReceiveInto(WhiteboardImage& receiver, const std::vector<DrawOp>& operations)
{
    for (const DrawOp& op : operations) {
        DrawOpCodec::Payload payload;
        // A failed expectation is reported but does not stop the loop, so later operations are
        // still applied.
        EXPECT_TRUE(DrawOpCodec::Encode(op, payload));
        ReceivedOp received;
        EXPECT_EQ(DrawOpCodec::Decode(uint16_t(op.code), payload.bytes, payload.length, received),
                  DrawOpCodec::DecodeResult::Decoded);
        DrawOpApply::Apply(receiver, received);
    }
}

// Equal boards give true even without areas, while a single changed pixel outside them gives
// false. Areas may overlap, since being in one is enough.
bool ChangesInside(const BoardPixels& before, const BoardPixels& after,
                   const std::vector<Rect>& areas)
{
    for (int32_t y = 0; y < whiteboardHeight; ++y) {
        for (int32_t x = 0; x < whiteboardWidth; ++x) {
            if (before.At(x, y) == after.At(x, y))
                continue;
            bool covered = false;
            for (const Rect& area : areas)
                covered = covered || UGraphics::PointInRect(area, {x, y});
            if (!covered)
                return false;
        }
    }
    return true;
}

} // namespace ToolTestSupport
