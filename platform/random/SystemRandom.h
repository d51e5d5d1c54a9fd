#pragma once

#include <cstdint>

namespace platform {

// A 32-bit value from the kernel's random source, for secrets that nobody may guess (never
// the framework's seeded generator, whose sequence every copy shares).
uint32_t SystemRandom32();

} // namespace platform
