#pragma once

#include "collab/FrameReader.h"

#include <cstdint>

class ConnectionManager;
class MessageHandler;
struct LinkRecord;
struct Transport;

// How bytes come in on every connection, the link to a host and the links a copy accepted
// alike: a bounded read from the transport, cut into units by the connection's frame reader,
// then the step of the connection's receive states that each unit completes. Messages go on to
// the message handler.
class ReceivePath
{
public:
    // Receive states of the link to a host.
    enum HostLinkState : uint32_t
    {
        NoHostLink = 0,
        AwaitingHostGreeting = 1,
        AwaitingHostPayload = 10,
        AwaitingHostHeader = 11,
    };

    ReceivePath(ConnectionManager& manager, MessageHandler& messages);

    uint32_t HostLinkStateValue() const { return m_hostLinkState; }
    // A new host link starts with nothing received; once connected it awaits the greeting.
    void StartHostLink();
    void HostLinkConnected();
    void EndHostLink();

    // One pass reads at most this much of a connection; what is left waits until the event
    // loop has served everything else once.
    static constexpr uint32_t messagesPerPass = 256;

    void ReceiveOnHostLink();
    // May drop the link. True when the link has used up its budget and was not read: the
    // caller comes back once it has refilled.
    bool ReceiveOnLink(LinkRecord& link);

private:
    struct PassUse
    {
        uint32_t messages = 0;
        uint32_t bytes = 0;
        bool ended = false; // the connection ended during the pass
    };

    // Reads what one pass may take from the transport, at most that many messages and bytes,
    // and hands each unit to step, which returns false once the connection has ended; then
    // nothing of it is touched again.
    template <typename Step>
    PassUse Receive(Transport* transport, FrameReader& frames, uint32_t messages, uint32_t bytes,
                    Step step);

    // The steps may end their connection; the caller finds out afterwards.
    void HostLinkStep(const FrameUnit& unit);
    void LinkStep(LinkRecord& link, const FrameUnit& unit);
    void LinkGreeting(LinkRecord& link, const FrameUnit& unit);
    void LinkHeader(LinkRecord& link, const FrameUnit& unit);
    void LinkPayload(LinkRecord& link, const FrameUnit& unit);

    ConnectionManager& m_manager;
    MessageHandler& m_messages;
    uint32_t m_hostLinkState = NoHostLink;
    // Changes whenever the host link starts or ends, so that a step can tell it ended it.
    uint64_t m_hostLinkGeneration = 0;
    FrameReader m_hostFrames;
};
