/*
 * Opens screens through the factory and checks, by capturing standard output, when it reports that
 * it runs headless.
 */
#include "platform/display/ScreenFactory.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenFactory, FallsBackToHeadlessAndSaysSoOnce)
{
    testing::internal::CaptureStdout();
    // No server listens on so high a display number.
    auto first = platform::OpenScreen(false, ":65000");
    // Fails as the first did but must add no second line, since the captured text is compared
    // whole.
    auto second = platform::OpenScreen(false, ":65000");
    std::string said = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->IsHeadless());
    EXPECT_EQ(first->BackBuffer().width, 1024);
    EXPECT_EQ(first->BackBuffer().height, 768);
    EXPECT_EQ(said, "Quillboard: no X display could be opened; running headless.\n");
}

TEST(ScreenFactory, HeadlessWhenAskedWithoutSayingAnything)
{
    testing::internal::CaptureStdout();
    // Asking for headless is no failure, so nothing is printed.
    auto screen = platform::OpenScreen(true);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(screen->IsHeadless());
}

} // namespace
