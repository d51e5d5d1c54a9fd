/*
 * Reports failed assertions and debug messages on stderr; a failed assertion then aborts and never
 * returns.
 */
#include "framework/data/Debug.h"

#include <cstdio>
#include <cstdlib>

void QbAssertionFailed(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "Quillboard: assertion failed: %s (%s:%d)\n", condition, file, line);
    std::abort();
}

void WriteDebugMessage(const char* text)
{
    std::fprintf(stderr, "debug: %s\n", text);
}
