#pragma once

#include "app/automation/AutomationChannel.h"

// Answers "ok" once everything queued before the call has been handled: the native events
// pending (injected input among them) and every framework message they queued in turn, hits
// included, and the hits that views still owe behind a short timer of their own (a button
// pressed from the keyboard flashes before it reports). Ordinary repeating timers are not
// waited for. It never runs the queue itself, so a handler that opens a modal dialog cannot leave
// the channel waiting inside it: the answer comes from the dialog's own loop.
void ReplyWhenIdle(const AutomationChannel::Reply& reply);
