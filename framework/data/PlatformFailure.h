#pragma once

#include "framework/data/SError.h"
#include "platform/PlatformStatus.h"

// Raises the SError mapped from a failed platform call's errno.
inline void RaiseIfFailed(platform::Status status)
{
    if (!status.Ok())
        ThrowPlatformError(status.error);
}
