#pragma once

#include "platform/PlatformStatus.h"

#include <functional>

namespace platform {

// SIGTERM and SIGINT, which ask a desktop program to quit, become a call on the user-interface
// thread through the event wait instead of ending the process. Call before any thread starts,
// since the two signals are blocked for the whole process.
Status WatchQuitSignals(std::function<void()> onQuitSignal);

} // namespace platform
