/*
 * Keeps one count shared by all callers, so each Begin needs exactly one End.
 */
#include "framework/views/PendingHits.h"

#include "framework/data/Debug.h"

namespace {

int s_pending = 0;

} // namespace

void PendingHits::Begin()
{
    ++s_pending;
}

void PendingHits::End()
{
    QB_ASSERT(s_pending > 0);
    --s_pending;
}

bool PendingHits::Any()
{
    return s_pending > 0;
}
