#include "whiteboard/Spray.h"

#include "framework/window/UApplication.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The shared generator written out from its definition, started from a given state as it is.
std::vector<Point> ReferenceDots(uint32_t state, Point point, int32_t radius, int32_t flow)
{
    auto next = [&state](int32_t low, int32_t high) {
        state = state * 1103515245u + 12345u;
        double r = (double(int32_t(state)) + 2147483647.0) / 4294967295.0;
        return int32_t(low + (double(high) + 1.0 - double(low)) * r);
    };
    std::vector<Point> dots(static_cast<size_t>(flow));
    for (int32_t i = flow - 1; i >= 0; --i) {
        int32_t dx = next(-radius, radius);
        int32_t dy = next(-radius, radius);
        dots[size_t(i)] = {point.h + dx, point.v + dy};
    }
    return dots;
}

std::vector<Point> StepDots(int32_t index, int32_t seed, Point point, int32_t radius, int32_t flow)
{
    std::vector<Point> dots(Spray::maximumFlow);
    dots.resize(size_t(Spray::StepDots(index, seed, point, radius, flow, dots.data())));
    return dots;
}

struct SeedCase
{
    int32_t index;
    int32_t seed;
    uint32_t state; // index × 300 + seed, in 32 bits
};

void PrintTo(const SeedCase& seedCase, std::ostream* out)
{
    *out << "index " << seedCase.index << ", seed " << seedCase.seed;
}

class SprayStepSeedTest : public ::testing::TestWithParam<SeedCase>
{
};

// Every copy repeats a step from its seed alone, including the seeds that work out to 0, which
// must not take the clock's value.
TEST_P(SprayStepSeedTest, DotsComeFromTheStepSeedAlone)
{
    const SeedCase& c = GetParam();
    UApplication::SetRandomSeed(0); // whatever the running generator holds must not matter
    EXPECT_EQ(StepDots(c.index, c.seed, {200, 200}, 10, 255),
              ReferenceDots(c.state, {200, 200}, 10, 255));
}

INSTANTIATE_TEST_SUITE_P(Seeds, SprayStepSeedTest,
                         ::testing::Values(SeedCase{1, -300, 0u}, SeedCase{4, -1200, 0u},
                                           SeedCase{1, 77, 377u},
                                           SeedCase{3, -123456789, uint32_t(900 - 123456789)},
                                           SeedCase{20, 2147483647, 2147483647u + 6000u}));

TEST(SprayStep, SeedZeroStartsFromStateZero)
{
    // State 0 steps to 12345 first, just above the middle of the range: a horizontal offset of 0.
    std::vector<Point> dots = StepDots(1, -300, {100, 100}, 10, 10);
    ASSERT_EQ(dots.size(), 10u);
    EXPECT_EQ(dots[9], (Point{100, 97}));
    EXPECT_EQ(dots[8], (Point{94, 98}));
}

TEST(SprayStep, LeavesTheRunningGeneratorWhereTheStepEnded)
{
    StepDots(2, 5, {50, 50}, 3, 4);
    uint32_t state = 605;
    for (int i = 0; i < 8; ++i)
        UApplication::RandomFrom(state, 0, 1);
    int32_t expected = UApplication::RandomFrom(state, 0, 999);
    EXPECT_EQ(UApplication::Random(0, 999), expected);
}

} // namespace
