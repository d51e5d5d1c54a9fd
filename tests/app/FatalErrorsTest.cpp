/*
 * Runs functions that return or throw through the fatal error reporter, and compares the exit
 * status and the exact text on stderr.
 */
#include "app/FatalErrors.h"

#include "framework/data/SError.h"

#include <gtest/gtest.h>

#include <new>
#include <string>

namespace {

TEST(FatalErrors, AnEscapingErrorEndsTheRunWithItsTextOnStderr)
{
    struct Case
    {
        std::function<int()> run;
        int status;
        // The ID in the text is the error's class and number: Network with 109 ends in 8/109. A
        // normal return prints nothing.
        std::string message;
    };
    const Case cases[] = {
        {[] { return 0; }, 0, ""},
        {[]() -> int { ThrowError(ErrorClass::Network, 109); }, 1,
         "Quillboard could not start: An unknown error has occured.  ID 8/109\n"},
        // A refused allocation is the memory error, not the end of the process by terminate().
        {[]() -> int { throw std::bad_alloc(); }, 1,
         "Quillboard could not start: Not enough memory.  Try closing windows.  ID 3/101\n"},
    };
    for (const Case& test : cases) {
        // Capture starts anew for each case, so no text carries over from the one before.
        testing::internal::CaptureStderr();
        int status = RunReportingFatalErrors(test.run);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), test.message);
        EXPECT_EQ(status, test.status);
    }
}

} // namespace
