#pragma once

#include "framework/window/UApplication.h"

// The procedure of every msg_Hit a window posts: context is the window, data its hit record.
// It hands the hit on to the receiver the application base installs, as
// receiver(receiverContext, window, msg_Hit, data, size); without a receiver hits are dropped.
void ApplicationHitProc(void* context, void* object, uint32_t type, const void* data,
                        uint32_t size);
void SetApplicationHitReceiver(MessageProc receiver, void* receiverContext);
