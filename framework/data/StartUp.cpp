/*
 * Checks once per process that uname reports Linux and exits with status 1 if not; s_startedUp
 * makes later calls return at once.
 */
#include "framework/data/StartUp.h"

#include "framework/data/Debug.h"

#include <sys/utsname.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool s_startedUp;

[[noreturn]] void FailStartUp(const char* message)
{
    std::fprintf(stderr, "%s\n", message);
    std::exit(1);
}

} // namespace

void StartUpOperatingSystem()
{
    if (s_startedUp)
        return;
    s_startedUp = true;
    utsname system;
    if (uname(&system) != 0 || std::strcmp(system.sysname, "Linux") != 0)
        FailStartUp("This program requires Linux.");
}
