#pragma once

// Views that owe a hit behind a short one-shot timer of their own (a button's keyboard flash).
// Whoever waits for injected input to settle waits for these as well.
namespace PendingHits {

void Begin();
void End();
bool Any();

} // namespace PendingHits
