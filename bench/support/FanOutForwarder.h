#pragma once

// The relay's baseline: a bare TCP fan-out forwarder in one poll loop. It speaks just enough of
// the collaboration frame to do the host's relaying job: it greets every guest, cuts the first
// guest's stream into 8-byte headers and payloads, and writes each message, with that guest's
// identifier in its header, to every other guest. No privileges, no application, no queue of
// framework messages.
#include "bench/support/PencilMessages.h"
#include "bench/support/PlainSockets.h"

#include <poll.h>

#include <algorithm>
#include <vector>

namespace bench {

class FanOutForwarder
{
public:
    FanOutForwarder(const char* address, uint16_t port) : m_listener(ListenOn(address, port)) {}

    // Takes the guests in the order they connected; the first is the sender.
    void AcceptGuests(int count)
    {
        for (int i = 0; i < count; ++i) {
            Peer peer{AcceptFrom(m_listener), {}};
            SetNonBlocking(peer.socket);
            WriteAll(peer.socket, mainGreeting, sizeof mainGreeting);
            m_peers.push_back(std::move(peer));
        }
    }

    template <typename Condition> void RunUntil(const Condition& finished)
    {
        std::vector<pollfd> watched(m_peers.size());
        while (!finished()) {
            for (size_t i = 0; i < m_peers.size(); ++i) {
                short events = POLLIN;
                if (!m_peers[i].unsent.empty())
                    events |= POLLOUT;
                watched[i] = {m_peers[i].socket.Descriptor(), events, 0};
            }
            if (::poll(watched.data(), watched.size(), 5) <= 0)
                continue;
            for (size_t i = 1; i < m_peers.size(); ++i) {
                if (watched[i].revents & POLLOUT)
                    Flush(m_peers[i]);
                if (watched[i].revents & POLLIN)
                    DiscardWaiting(m_peers[i].socket);
            }
            if (watched[0].revents & POLLIN)
                ForwardFromSender();
        }
    }

private:
    struct Peer
    {
        PlainSocket socket;
        std::vector<uint8_t> unsent; // what the network did not take yet
    };

    void ForwardFromSender()
    {
        ssize_t got = ::recv(m_peers[0].socket.Descriptor(), m_input.data() + m_filled,
                             m_input.size() - m_filled, MSG_DONTWAIT);
        if (got <= 0)
            return;
        m_filled += size_t(got);
        size_t offset = 0;
        if (!m_senderGreeted) {
            if (m_filled < sizeof mainGreeting)
                return;
            offset = sizeof mainGreeting;
            m_senderGreeted = true;
        }
        while (m_filled - offset >= frameHeaderSize) {
            uint8_t* frame = m_input.data() + offset;
            FrameHeader header = ReadFrameHeader(frame);
            size_t size = frameHeaderSize + header.length;
            if (m_filled - offset < size)
                break;
            header.userId = relayedSenderId;
            WriteFrameHeader(frame, header);
            for (size_t i = 1; i < m_peers.size(); ++i)
                Send(m_peers[i], frame, size);
            offset += size;
        }
        std::copy(m_input.begin() + long(offset), m_input.begin() + long(m_filled),
                  m_input.begin());
        m_filled -= offset;
    }

    static void Send(Peer& peer, const uint8_t* data, size_t size)
    {
        size_t taken = 0;
        if (peer.unsent.empty()) {
            ssize_t sent = ::send(peer.socket.Descriptor(), data, size, MSG_NOSIGNAL);
            taken = sent > 0 ? size_t(sent) : 0;
        }
        peer.unsent.insert(peer.unsent.end(), data + taken, data + size);
    }

    static void Flush(Peer& peer)
    {
        ssize_t sent =
            ::send(peer.socket.Descriptor(), peer.unsent.data(), peer.unsent.size(), MSG_NOSIGNAL);
        if (sent > 0)
            peer.unsent.erase(peer.unsent.begin(), peer.unsent.begin() + sent);
    }

    PlainSocket m_listener;
    std::vector<Peer> m_peers;
    std::vector<uint8_t> m_input = std::vector<uint8_t>(256 * 1024);
    size_t m_filled = 0;
    bool m_senderGreeted = false;
};

} // namespace bench
