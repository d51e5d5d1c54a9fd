/*
 * Forwards hits through one receiver and context shared by the whole program, so installing
 * another receiver replaces the first for every window.
 */
#include "framework/window/ApplicationHitProc.h"

namespace {

MessageProc s_receiver;
void* s_receiverContext;

} // namespace

void ApplicationHitProc(void* context, void*, uint32_t type, const void* data, uint32_t size)
{
    if (s_receiver)
        s_receiver(s_receiverContext, context, type, data, size);
}

void SetApplicationHitReceiver(MessageProc receiver, void* receiverContext)
{
    s_receiver = receiver;
    s_receiverContext = receiverContext;
}
