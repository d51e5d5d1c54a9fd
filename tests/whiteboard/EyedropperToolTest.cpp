/*
 * Drives the eyedropper across a board with one filled rectangle and checks which colours reach
 * the host. Drawing is disallowed, yet no refusal is counted, so picking does not ask for the draw
 * privilege.
 */
#include "whiteboard/EyedropperTool.h"

#include "tests/whiteboard/FakeToolHost.h"
#include "tests/whiteboard/ToolTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace ToolTestSupport;

TEST(EyedropperToolTest, PicksUnderThePointerWhileHeldAndHandsOverOneUnsentOperation)
{
    FakeToolHost host;
    const Colour dark{0x0101, 0x0202, 0x0303};
    host.board.DrawRectangle({0, 0, 50, 50}, shapeMode_Fill, 1, dark);
    host.mayDraw = false;
    EyedropperTool eyedropper(host);

    // (10, 10) lies in the rectangle and (100, 100) on blank board; (-5, 20) is off the left edge.
    Drag(eyedropper, host, {{10, 10}, {100, 100}, {-5, 20}});
    eyedropper.Drag({20, 20}, 0);

    EXPECT_EQ(host.pickedColours, (std::vector<Colour>{dark, Colours::White}))
        << "outside the board nothing is picked, and nothing once released";
    EXPECT_EQ(host.refusals, 0);
    ASSERT_EQ(host.operations.size(), 1u);
    EXPECT_EQ(host.operations[0].code, tool_Eyedropper);
}

} // namespace
