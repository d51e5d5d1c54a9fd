/*
 * Runs one scenario over several drawing tools: a stroke starts with the privilege to draw, loses
 * it halfway, and must end at the next flush. Depending on the case, that flush comes from a full
 * batch of points or from a timer tick while the pointer rests. Further input then has to leave
 * the board, the operation count and the refusal count unchanged.
 */
#include "whiteboard/BrushTool.h"
#include "whiteboard/FreehandTool.h"
#include "whiteboard/SprayTool.h"

#include "tests/whiteboard/BoardPixels.h"
#include "tests/whiteboard/FakeToolHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

enum class Flush
{
    AtTheLimit,
    WhenResting,
};

struct LossCase
{
    const char* name;
    std::function<std::unique_ptr<CanvasTool>(FakeToolHost&)> make;
    Flush flush;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const LossCase& lossCase, std::ostream* out)
{
    *out << lossCase.name;
}

class PrivilegeLostMidStrokeTest : public ::testing::TestWithParam<LossCase>
{
};

// The host drops every piece of a user who may no longer draw: the stroke ends at the flush
// that finds the privilege gone, the refusal shown once, and nothing more is drawn or sent.
TEST_P(PrivilegeLostMidStrokeTest, StrokeEndsAtTheNextFlushWithOneRefusal)
{
    FakeToolHost host;
    // A small limit lets the loop below fill a batch, while the press and single drag before it
    // stay under the limit and leave the resting cases something to flush on the tick.
    host.settings.pointsPerOperation = 7;
    std::unique_ptr<CanvasTool> tool = GetParam().make(host);
    host.buttonHeld = true;
    tool->Press({100, 100}, 0);
    tool->Drag({110, 100}, 0);
    host.mayDraw = false;
    if (GetParam().flush == Flush::WhenResting) {
        tool->Tick();
    } else {
        // Eight more points, x = 120 to 190, are enough to pass the limit of 7 wherever the tool
        // starts counting.
        for (int32_t x = 120; x < 200; x += 10)
            tool->Drag({x, 100}, 0);
    }
    ASSERT_EQ(host.operations.size(), 1u) << "the piece gathered before the flush is sent";
    EXPECT_EQ(host.refusals, 1);

    // Taken after the stroke has ended, so later changes to the board show up in the last
    // comparison.
    BoardPixels board(host.board);
    // The button is still held and ten points would fill another batch, so a stroke that was still
    // alive would send or be refused again here, on the tick or on the release.
    for (int32_t x = 200; x < 300; x += 10)
        tool->Drag({x, 300}, 0);
    tool->Tick();
    host.buttonHeld = false;
    tool->Release({300, 300});

    EXPECT_EQ(host.operations.size(), 1u);
    EXPECT_EQ(host.refusals, 1);
    EXPECT_EQ(BoardPixels(host.board), board);
}

// The name function turns each case name into part of the test name, which is why the names are
// unique and contain letters only.
INSTANTIATE_TEST_SUITE_P(
    Tools, PrivilegeLostMidStrokeTest,
    ::testing::Values(
        LossCase{"PencilAtTheLimit",
                 [](FakeToolHost& host) {
                     return std::make_unique<FreehandTool>(host, FreehandTool::Kind::Pencil);
                 },
                 Flush::AtTheLimit},
        LossCase{"PencilResting",
                 [](FakeToolHost& host) {
                     return std::make_unique<FreehandTool>(host, FreehandTool::Kind::Pencil);
                 },
                 Flush::WhenResting},
        LossCase{"EraserResting",
                 [](FakeToolHost& host) {
                     return std::make_unique<FreehandTool>(host, FreehandTool::Kind::Eraser);
                 },
                 Flush::WhenResting},
        LossCase{"BrushAtTheLimit",
                 [](FakeToolHost& host) { return std::make_unique<BrushTool>(host); },
                 Flush::AtTheLimit},
        LossCase{"SprayAtTheLimit",
                 [](FakeToolHost& host) { return std::make_unique<SprayTool>(host); },
                 Flush::AtTheLimit}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
