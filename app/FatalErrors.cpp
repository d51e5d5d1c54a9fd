/*
 * Runs a function and turns two kinds of exception, SError and a failed allocation, into a message
 * on stderr and the result 1. Exceptions of other types pass through to the caller.
 */
#include "app/FatalErrors.h"

#include "framework/data/ErrorText.h"
#include "framework/data/SError.h"

#include <cstdio>
#include <new>
#include <string>

namespace {

int ReportFatalError(const SError& error)
{
    char text[1024];
    uint32_t length = FormatErrorBoxText(error, text, sizeof text);
    std::string message(text, length);
    // The error box text can hold carriage returns, which on a terminal would move back and
    // overwrite the line, so they become spaces.
    for (char& c : message) {
        if (c == '\r')
            c = ' ';
    }
    std::fprintf(stderr, "Quillboard could not start: %s\n", message.c_str());
    return 1;
}

} // namespace

int RunReportingFatalErrors(const std::function<int()>& run)
{
    try {
        return run();
    } catch (const SError& error) {
        return ReportFatalError(error);
    } catch (const std::bad_alloc&) {
        return ReportFatalError(MakeError(ErrorClass::Memory, ErrorId::OutOfMemory));
    }
}
