#pragma once

#include "platform/events/EventWait.h"
#include "platform/net/NetTypes.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

struct ares_channeldata;
struct ares_addrinfo;

namespace platform {

enum class LookupError
{
    None,
    HostNotFound, // no such name
    NoAddress,    // the name exists but has no IPv4 address
    TimedOut,
    OutOfMemory,
    ServerFailed, // no name server gave a usable answer
};

// One asynchronous lookup of a host name's first IPv4 address, driven by the event wait. The
// hosts file is read first, then the name servers. The completion runs from the event wait,
// never inside Start; destroying the lookup before it runs cancels it.
class NameLookup
{
public:
    using Completion = std::function<void(LookupError error, const Ipv4Address& address)>;

    // The resolver library's process-wide start and end.
    static NetStatus StartLibrary();
    static void StopLibrary();

    static NetStatus Start(const char* hostName, Completion completion,
                           std::unique_ptr<NameLookup>& lookup);
    ~NameLookup();

    NameLookup(const NameLookup&) = delete;
    NameLookup& operator=(const NameLookup&) = delete;

    // Sends every later query over TCP to this one server, tried once with this timeout, in
    // place of the system's name servers: keeps tests off the network.
    static void SetTestNameServer(const Ipv4Endpoint& server, uint32_t timeoutMilliseconds);
    static void ClearTestNameServer();

private:
    explicit NameLookup(Completion completion);

    static void OnSocketState(void* data, int descriptor, int readable, int writable);
    static void OnAnswer(void* data, int status, int timeouts, ares_addrinfo* result);
    void OnSocketReady(int descriptor, unsigned readiness);
    void ScheduleTimeout();

    ares_channeldata* m_channel = nullptr;
    Completion m_completion;
    std::vector<std::pair<int, EventWait::WatchId>> m_watches;
    EventWait::TimerId m_timer = 0;
    bool m_answered = false;
    std::shared_ptr<bool> m_alive;
};

} // namespace platform
