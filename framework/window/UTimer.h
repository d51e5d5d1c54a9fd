#pragma once

#include "framework/window/UApplication.h"

#include <cstdint>

// Timers deliver msg_Timer to their handler through the queue, at priority -20. At most one
// tick per timer is ever queued, so a slow handler never lets ticks pile up.
struct UTimerRecord;
using UTimerRef = UTimerRecord*;

namespace UTimer {

UTimerRef New(MessageProc proc, void* context, uint32_t periodMilliseconds, bool repeats);
UTimerRef NewStopped(MessageProc proc, void* context);
void Start(UTimerRef timer, uint32_t periodMilliseconds, bool repeats);
void Stop(UTimerRef timer);
void Dispose(UTimerRef timer);
bool IsRunning(UTimerRef timer);

} // namespace UTimer
