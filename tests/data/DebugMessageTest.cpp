#include "framework/data/Debug.h"
#include "framework/data/UMemory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DebugMessage, GoesToStderrOnlyWhenItsModulesSwitchIsOn)
{
    testing::internal::CaptureStderr();
    DebugMessage<true>("shown");
    DebugMessage<false>("discarded");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "debug: shown\n");
}

// The build's switch reaches the module's own reports: off by default, on with
// -DQB_DEBUG=memory (or all).
TEST(DebugMessage, AMisuseReportFollowsTheBuildsSwitchForItsModule)
{
    Handle handle = UMemory::NewHandle(4);
    UMemory::LockHandle(handle);
    testing::internal::CaptureStderr();
    UMemory::SetHandleSize(handle, 8);
    std::string written = testing::internal::GetCapturedStderr();
    UMemory::UnlockHandle(handle);
    UMemory::DisposeHandle(handle);
    EXPECT_EQ(written, QB_DEBUG_MEMORY ? "debug: UMemory - resizing a locked handle\n" : "");
}

} // namespace
