#pragma once

#include "framework/window/UApplication.h"

#include <cstdint>
#include <string>

class CollaborationEvents;
class ConnectionManager;
struct LinkRecord;

// The program's own messages that take a newcomer from the copy that redirected it to that
// copy's host: leave first, then connect (payload: the address text, at most 255 bytes).
constexpr uint32_t msg_LeaveHost = 1000;
constexpr uint32_t msg_ConnectTo = 1001;

// Both ends of a redirect. A guest cannot take guests of its own, so it sends a newcomer on to
// its host (or turns it away) by its policy; the newcomer follows, asking its user first when
// its option says so.
class Redirects
{
public:
    enum Policy : uint32_t
    {
        AskFirst = 0,
        AlwaysAllow = 1,
        AlwaysDeny = 2,
    };

    // Posted messages go to (proc, context), the program's own message procedure.
    Redirects(ConnectionManager& connections, CollaborationEvents& events, MessageProc proc,
              void* context);

    // The redirecting guest: the newcomer's name has arrived on the link.
    void NewcomerNamed(LinkRecord* link);
    // The user's answer about a newcomer; "don't ask again" makes the answer the policy.
    void AnswerNewcomer(LinkRecord* link, bool allow, bool dontAskAgain);

    // The newcomer: a redirect arrived from what this copy took for its host. False when its
    // payload is malformed.
    bool RedirectReceived(const uint8_t* payload, uint32_t length);
    // The user chose to follow a redirect to that host.
    void FollowRedirect(const std::string& hostAddress, bool dontAskAgain);

    uint32_t incomingPolicy = AskFirst;
    bool askBeforeRedirecting = true;

private:
    void SendRedirect(LinkRecord* link);
    void Post(uint32_t type, const std::string& text);

    ConnectionManager& m_connections;
    CollaborationEvents& m_events;
    MessageProc m_proc;
    void* m_context;
};
