#pragma once

#include <functional>

// Runs the program's start-up and run loop. An error that escapes it, a refused allocation
// among them (the memory error 3/101), is fatal: its error box text goes to stderr and the
// result is 1. Otherwise the result is run's.
int RunReportingFatalErrors(const std::function<int()>& run);
