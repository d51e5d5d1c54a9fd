/*
 * Resolves a host name to one IPv4 address with c-ares, driven by the event wait on its own
 * thread. Start opens a channel for the lookup and issues the query; c-ares reports its sockets to
 * OnSocketState, which mirrors them as watches, while OnSocketReady and a timer hand readiness and
 * expiry back to c-ares. OnAnswer settles the result and posts the completion, so it runs only
 * after Start has returned. Destroying the lookup before that drops the completion.
 */
#include "platform/net/NameLookup.h"

#include <ares.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

namespace platform {

namespace {

struct TestNameServer
{
    Ipv4Endpoint server;
    uint32_t timeoutMilliseconds;
};

// Read by Start alone, so a change affects later lookups and not those already running.
std::optional<TestNameServer> testNameServer;

LookupError ErrorOfStatus(int status)
{
    switch (status) {
    case ARES_ENOTFOUND:
    case ARES_ENONAME:
    case ARES_EBADNAME:
        return LookupError::HostNotFound;
    case ARES_ENODATA:
        return LookupError::NoAddress;
    case ARES_ETIMEOUT:
        return LookupError::TimedOut;
    case ARES_ENOMEM:
        return LookupError::OutOfMemory;
    default:
        return LookupError::ServerFailed;
    }
}

std::string ServerText(const Ipv4Endpoint& endpoint)
{
    const uint8_t* o = endpoint.address.octets;
    return std::to_string(o[0]) + "." + std::to_string(o[1]) + "." + std::to_string(o[2]) + "." +
           std::to_string(o[3]) + ":" + std::to_string(endpoint.port);
}

} // namespace

NetStatus NameLookup::StartLibrary()
{
    int status = ares_library_init(ARES_LIB_INIT_ALL);
    if (status != ARES_SUCCESS)
        return {status == ARES_ENOMEM ? ENOMEM : ENETDOWN};
    return {};
}

void NameLookup::StopLibrary()
{
    ares_library_cleanup();
}

void NameLookup::SetTestNameServer(const Ipv4Endpoint& server, uint32_t timeoutMilliseconds)
{
    testNameServer = TestNameServer{server, timeoutMilliseconds};
}

void NameLookup::ClearTestNameServer()
{
    testNameServer.reset();
}

NameLookup::NameLookup(Completion completion)
    : m_completion(std::move(completion)), m_alive(std::make_shared<bool>(true))
{
}

NetStatus NameLookup::Start(const char* hostName, Completion completion,
                            std::unique_ptr<NameLookup>& lookup)
{
    std::unique_ptr<NameLookup> started(new NameLookup(std::move(completion)));
    ares_options options{};
    int optionMask = ARES_OPT_SOCK_STATE_CB;
    options.sock_state_cb = OnSocketState;
    // c-ares keeps this raw pointer. It stays valid when the unique_ptr is moved into lookup,
    // since the object itself does not move.
    options.sock_state_cb_data = started.get();
    if (testNameServer) {
        optionMask |= ARES_OPT_FLAGS | ARES_OPT_TIMEOUTMS | ARES_OPT_TRIES;
        // Asks the test server over TCP, with a single try, so its timeout is not multiplied by
        // retries.
        options.flags = ARES_FLAG_USEVC;
        options.timeout = int(testNameServer->timeoutMilliseconds);
        options.tries = 1;
    }
    int status = ares_init_options(&started->m_channel, &options, optionMask);
    if (status == ARES_SUCCESS && testNameServer) {
        status = ares_set_servers_ports_csv(started->m_channel,
                                            ServerText(testNameServer->server).c_str());
    }
    if (status != ARES_SUCCESS)
        return {status == ARES_ENOMEM ? ENOMEM : ENETDOWN};

    ares_addrinfo_hints hints{};
    hints.ai_family = AF_INET;
    // The answer may arrive inside this call. OnAnswer then sets m_answered, and ScheduleTimeout
    // starts no timer.
    ares_getaddrinfo(started->m_channel, hostName, nullptr, &hints, OnAnswer, started.get());
    started->ScheduleTimeout();
    lookup = std::move(started);
    return {};
}

NameLookup::~NameLookup()
{
    // Expires the weak pointer in a completion already posted, which then returns without touching
    // this object.
    m_alive.reset();
    m_answered = true; // the answers that destruction hands out are not wanted
    if (m_timer)
        EventWait::The().StopTimer(m_timer);
    // ares_destroy calls OnAnswer for a pending query, which m_answered turns away, and
    // OnSocketState for sockets it closes. The latter edits m_watches, so the loop over that list
    // comes afterwards.
    if (m_channel)
        ares_destroy(m_channel);
    for (auto& [descriptor, watch] : m_watches)
        EventWait::The().RemoveWatch(watch);
}

void NameLookup::OnSocketState(void* data, int descriptor, int readable, int writable)
{
    auto* lookup = static_cast<NameLookup*>(data);
    auto& watches = lookup->m_watches;
    auto found = std::find_if(watches.begin(), watches.end(),
                              [descriptor](auto& entry) { return entry.first == descriptor; });
    unsigned interest =
        (readable ? EventWait::Readable : 0u) | (writable ? EventWait::Writable : 0u);
    // No interest in either direction means that c-ares is done with the socket, so the watch goes
    // before the descriptor number can be reused.
    if (!interest) {
        if (found != watches.end()) {
            EventWait::The().RemoveWatch(found->second);
            watches.erase(found);
        }
    } else if (found != watches.end()) {
        EventWait::The().SetInterest(found->second, interest);
    } else {
        auto watch =
            EventWait::The().AddWatch(descriptor, interest, [lookup, descriptor](unsigned r) {
                lookup->OnSocketReady(descriptor, r);
            });
        watches.emplace_back(descriptor, watch);
    }
}

void NameLookup::OnSocketReady(int descriptor, unsigned readiness)
{
    // A hangup or failure is passed on as readable, so that c-ares meets the error in its own
    // read.
    bool readable = readiness & (EventWait::ReadyToRead | EventWait::Hangup | EventWait::Failed);
    bool writable = readiness & EventWait::ReadyToWrite;
    ares_process_fd(m_channel, readable ? descriptor : ARES_SOCKET_BAD,
                    writable ? descriptor : ARES_SOCKET_BAD);
    ScheduleTimeout();
}

void NameLookup::ScheduleTimeout()
{
    // System timers repeat, and the time left changes with every step, so the old timer is always
    // replaced rather than kept.
    if (m_timer) {
        EventWait::The().StopTimer(m_timer);
        m_timer = 0;
    }
    timeval left{};
    if (m_answered || !ares_timeout(m_channel, nullptr, &left))
        return;
    // Rounds up so that the timer does not fire before c-ares considers the query expired: 1 s and
    // 500 µs become 1001 ms.
    uint32_t milliseconds = uint32_t(left.tv_sec) * 1000 + uint32_t(left.tv_usec + 999) / 1000;
    m_timer = EventWait::The().StartTimer(std::max<uint32_t>(milliseconds, 1), [this] {
        // With no socket named, c-ares only handles its timeouts, which may retry or end the
        // query.
        ares_process_fd(m_channel, ARES_SOCKET_BAD, ARES_SOCKET_BAD);
        ScheduleTimeout();
    });
}

void NameLookup::OnAnswer(void* data, int status, int, ares_addrinfo* result)
{
    auto* lookup = static_cast<NameLookup*>(data);
    if (lookup->m_answered) {
        if (result)
            ares_freeaddrinfo(result);
        return;
    }
    lookup->m_answered = true;
    // A successful answer starts as NoAddress and becomes None only once an IPv4 entry has been
    // copied.
    LookupError error = status == ARES_SUCCESS ? LookupError::NoAddress : ErrorOfStatus(status);
    Ipv4Address address;
    for (auto* node = result ? result->nodes : nullptr; node; node = node->ai_next) {
        if (node->ai_family == AF_INET && node->ai_addrlen >= sizeof(sockaddr_in)) {
            std::memcpy(address.octets, &reinterpret_cast<sockaddr_in*>(node->ai_addr)->sin_addr,
                        4);
            error = LookupError::None;
            break;
        }
    }
    if (result)
        ares_freeaddrinfo(result);
    // c-ares is still inside its own processing here, so the completion, which may well
    // destroy the lookup, runs later.
    std::weak_ptr<bool> alive = lookup->m_alive;
    EventWait::The().PostNative([lookup, alive, error, address] {
        if (alive.expired())
            return;
        // Taken out first: the completion may destroy the lookup.
        auto completion = std::move(lookup->m_completion);
        completion(error, address);
    });
}

} // namespace platform
