/*
 * Turns SIGTERM and SIGINT into readable data on a signalfd, which the event wait watches like any
 * other descriptor.
 */
#include "platform/events/QuitSignals.h"

#include "platform/events/EventWait.h"

#include <csignal>
#include <sys/signalfd.h>
#include <unistd.h>

namespace platform {

Status WatchQuitSignals(std::function<void()> onQuitSignal)
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    // Blocking comes before signalfd: an unblocked signal would still take its default action and
    // end the process instead of waiting to be read.
    if (sigprocmask(SIG_BLOCK, &signals, nullptr) != 0)
        return Status::LastError();
    int descriptor = signalfd(-1, &signals, SFD_NONBLOCK | SFD_CLOEXEC);
    if (descriptor < 0)
        return Status::LastError();
    EventWait::The().AddWatch(descriptor, EventWait::Readable,
                              [descriptor, onQuitSignal = std::move(onQuitSignal)](unsigned) {
                                  signalfd_siginfo received;
                                  bool any = false;
                                  // Reads until the non-blocking descriptor is empty, so SIGTERM
                                  // and SIGINT pending together make one call, not two.
                                  while (read(descriptor, &received, sizeof received) ==
                                         ssize_t(sizeof received))
                                      any = true;
                                  if (any)
                                      onQuitSignal();
                              });
    return {};
}

} // namespace platform
