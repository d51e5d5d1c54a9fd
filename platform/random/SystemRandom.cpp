#include "platform/random/SystemRandom.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdlib>

namespace platform {

uint32_t SystemRandom32()
{
    uint32_t value = 0;
    auto* bytes = reinterpret_cast<unsigned char*>(&value);
    size_t filled = 0;
    while (filled < sizeof value) {
        ssize_t got = getrandom(bytes + filled, sizeof value - filled, 0);
        if (got < 0 && errno == EINTR)
            continue;
        // Without the kernel's source a guessable key would be handed out; better to stop.
        if (got <= 0)
            std::abort();
        filled += size_t(got);
    }
    return value;
}

} // namespace platform
