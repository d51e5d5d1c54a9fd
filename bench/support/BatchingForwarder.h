#pragma once

// The relay's baseline: a bare TCP forwarder in one epoll loop, as fast as a relay can be made
// without an application. It greets every guest, cuts each guest's stream into 8-byte headers
// and payloads, puts the guest's identifier (2, 3, ... in the order they connected) in each
// header, and hands each message to every other guest. What one turn of the loop gathers for a
// guest goes out in one write; every socket sets TCP_NODELAY; nothing limits what is in flight.
#include "bench/support/PencilMessages.h"
#include "bench/support/PlainSockets.h"

#include <sys/epoll.h>

#include <vector>

namespace bench {

class BatchingForwarder
{
public:
    BatchingForwarder(const char* address, uint16_t port)
        : m_listener(ListenOn(address, port)), m_poll(::epoll_create1(EPOLL_CLOEXEC))
    {
        if (m_poll.Descriptor() < 0)
            FailWithErrno("epoll_create1");
    }

    // Takes the next guest and greets it.
    void AcceptOne()
    {
        size_t index = m_peers.size();
        m_peers.emplace_back();
        Peer& peer = m_peers.back();
        peer.socket = AcceptFrom(m_listener);
        SetNoDelay(peer.socket);
        SetNonBlocking(peer.socket);
        peer.unsent.assign(mainGreeting, mainGreeting + sizeof mainGreeting);
        epoll_event event{EPOLLIN, {.u64 = index}};
        ::epoll_ctl(m_poll.Descriptor(), EPOLL_CTL_ADD, peer.socket.Descriptor(), &event);
        Flush(index);
    }

    template <typename Condition> void RunUntil(const Condition& finished)
    {
        epoll_event events[64];
        while (!finished()) {
            int ready = ::epoll_wait(m_poll.Descriptor(), events, 64, 5);
            for (int i = 0; i < ready; ++i) {
                size_t peer = size_t(events[i].data.u64);
                if (events[i].events & (EPOLLIN | EPOLLHUP | EPOLLERR))
                    Forward(peer);
            }
            for (size_t peer = 0; peer < m_peers.size(); ++peer)
                Flush(peer);
        }
    }

private:
    struct Peer
    {
        PlainSocket socket;
        std::vector<uint8_t> input = std::vector<uint8_t>(256 * 1024);
        size_t filled = 0;
        bool greeted = false;
        std::vector<uint8_t> unsent;
        bool watchingOutput = false;
    };

    void Forward(size_t from)
    {
        Peer& sender = m_peers[from];
        ssize_t got = ::recv(sender.socket.Descriptor(), sender.input.data() + sender.filled,
                             sender.input.size() - sender.filled, MSG_DONTWAIT);
        if (got <= 0)
            return;
        sender.filled += size_t(got);
        size_t offset = 0;
        if (!sender.greeted) {
            if (sender.filled < sizeof mainGreeting)
                return;
            offset = sizeof mainGreeting;
            sender.greeted = true;
        }
        while (sender.filled - offset >= frameHeaderSize) {
            uint8_t* frame = sender.input.data() + offset;
            FrameHeader header = ReadFrameHeader(frame);
            size_t size = frameHeaderSize + header.length;
            if (sender.filled - offset < size)
                break;
            header.userId = uint32_t(2 + from);
            WriteFrameHeader(frame, header);
            for (size_t to = 0; to < m_peers.size(); ++to) {
                if (to != from)
                    m_peers[to].unsent.insert(m_peers[to].unsent.end(), frame, frame + size);
            }
            offset += size;
        }
        std::copy(sender.input.begin() + long(offset), sender.input.begin() + long(sender.filled),
                  sender.input.begin());
        sender.filled -= offset;
    }

    void Flush(size_t index)
    {
        Peer& peer = m_peers[index];
        if (!peer.unsent.empty()) {
            ssize_t sent = ::send(peer.socket.Descriptor(), peer.unsent.data(), peer.unsent.size(),
                                  MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent > 0)
                peer.unsent.erase(peer.unsent.begin(), peer.unsent.begin() + sent);
        }
        bool wantOutput = !peer.unsent.empty();
        if (wantOutput != peer.watchingOutput) {
            uint32_t interest = wantOutput ? uint32_t(EPOLLIN | EPOLLOUT) : uint32_t(EPOLLIN);
            epoll_event event{interest, {.u64 = index}};
            ::epoll_ctl(m_poll.Descriptor(), EPOLL_CTL_MOD, peer.socket.Descriptor(), &event);
            peer.watchingOutput = wantOutput;
        }
    }

    PlainSocket m_listener;
    PlainSocket m_poll;
    std::vector<Peer> m_peers;
};

} // namespace bench
