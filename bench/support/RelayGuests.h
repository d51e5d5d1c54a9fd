#pragma once

// The guests of a relay run, on plain blocking sockets: one sender writing 20-point pencil
// strokes as fast as the window allows, and four receivers reading them. The sender and the
// receivers each have a thread of their own, so the relay under test keeps its thread to itself.
#include "bench/support/PencilMessages.h"
#include "bench/support/Percentile.h"
#include "bench/support/PlainSockets.h"

#include <poll.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace bench {

constexpr int relayReceivers = 4;

struct RelayRun
{
    uint32_t warmup;   // strokes sent before the clock starts
    uint32_t measured; // strokes timed
    uint32_t window;   // most strokes sent but not yet read by every receiver
};

struct RelayFigures
{
    double messagesPerSecond = 0; // strokes from the sender, each reaching all receivers
    double p50Microseconds = 0;   // from the sender's write to a receiver's read
    double p99Microseconds = 0;
    double relayCpuMicrosecondsPerMessage = 0; // the relay thread's own processor time
};

class RelayGuests
{
public:
    // The sender connects first, so that a relay taking connections in order knows it as the
    // first; every guest has greeted and named itself.
    RelayGuests(const char* address, uint16_t port) : m_sender(ConnectTo(address, port))
    {
        SetNoDelay(m_sender);
        std::vector<uint8_t> joining = JoiningBytes("Sender");
        WriteAll(m_sender, joining.data(), joining.size());
        for (int i = 0; i < relayReceivers; ++i) {
            m_receivers[i] = ConnectTo(address, port);
            joining = JoiningBytes("Viewer " + std::to_string(i + 1));
            WriteAll(m_receivers[i], joining.data(), joining.size());
        }
    }

    ~RelayGuests()
    {
        m_stopping = true;
        Abandon();
        if (m_senderThread.joinable())
            m_senderThread.join();
        if (m_receiverThread.joinable())
            m_receiverThread.join();
    }

    RelayGuests(const RelayGuests&) = delete;
    RelayGuests& operator=(const RelayGuests&) = delete;

    void Start(const RelayRun& run)
    {
        m_run = run;
        m_latencies.reserve(size_t(run.measured) * relayReceivers);
        DiscardWaiting(m_sender);
        m_receiverThread = std::thread([this] { ReceiveStrokes(); });
        m_senderThread = std::thread([this] { SendStrokes(); });
        // Named, so that a profile tells the guests from the relay.
        pthread_setname_np(m_receiverThread.native_handle(), "receivers");
        pthread_setname_np(m_senderThread.native_handle(), "sender");
    }

    // True once every receiver has every stroke, or the run has failed.
    bool Finished() const { return m_finished.load(std::memory_order_acquire); }

    // Waits for both threads; false when the run failed (a stroke lost, reordered, credited to
    // the wrong user, or late by seconds).
    bool Collect(RelayFigures& figures)
    {
        m_senderThread.join();
        m_receiverThread.join();
        if (m_failed)
            return false;
        double seconds = double(m_endNanoseconds - m_startNanoseconds) / 1e9;
        figures.messagesPerSecond = seconds > 0 ? m_run.measured / seconds : 0;
        figures.p50Microseconds = double(Percentile(m_latencies, 0.50)) / 1e3;
        figures.p99Microseconds = double(Percentile(m_latencies, 0.99)) / 1e3;
        return true;
    }

private:
    struct Receiver
    {
        std::vector<uint8_t> bytes = std::vector<uint8_t>(256 * 1024);
        size_t filled = 0;
        bool greeted = false;
        uint32_t strokes = 0;
    };

    // Wakes the sender for good when the receivers give up.
    void Abandon()
    {
        m_failed = true;
        m_delivered.fetch_add(1);
        m_delivered.notify_all();
    }

    void SendStrokes()
    {
        try {
            uint8_t message[pencilMessageSize];
            BuildPencilMessage(message);
            uint32_t total = m_run.warmup + m_run.measured;
            for (uint32_t sequence = 0; sequence < total; ++sequence) {
                for (;;) {
                    uint32_t delivered = m_delivered.load(std::memory_order_acquire);
                    if (m_failed)
                        return;
                    if (sequence - delivered < m_run.window)
                        break;
                    m_delivered.wait(delivered);
                }
                uint64_t now = NowNanoseconds();
                if (sequence == m_run.warmup)
                    m_startNanoseconds = now;
                StampPencilMessage(message, sequence, now);
                WriteAll(m_sender, message, sizeof message);
            }
        } catch (...) {
            Abandon();
        }
    }

    void ReceiveStrokes()
    {
        try {
            if (!ReceiveAll())
                Abandon();
        } catch (...) {
            Abandon();
        }
        m_finished.store(true, std::memory_order_release);
    }

    bool ReceiveAll()
    {
        constexpr int patienceMilliseconds = 5000;
        constexpr int pollMilliseconds = 100;
        Receiver receivers[relayReceivers];
        pollfd watched[relayReceivers];
        for (int i = 0; i < relayReceivers; ++i)
            watched[i] = {m_receivers[i].Descriptor(), POLLIN, 0};
        uint32_t total = m_run.warmup + m_run.measured;
        int idle = 0;
        while (!m_stopping) {
            int ready = ::poll(watched, relayReceivers, pollMilliseconds);
            if (ready < 0 && errno != EINTR)
                return false;
            if (ready <= 0) {
                if ((idle += pollMilliseconds) >= patienceMilliseconds)
                    return false;
                continue;
            }
            idle = 0;
            for (int i = 0; i < relayReceivers; ++i) {
                if (watched[i].revents && !Read(m_receivers[i], receivers[i]))
                    return false;
            }
            uint32_t delivered = receivers[0].strokes;
            for (auto& receiver : receivers)
                delivered = std::min(delivered, receiver.strokes);
            if (delivered != m_delivered.load(std::memory_order_relaxed)) {
                m_delivered.store(delivered, std::memory_order_release);
                m_delivered.notify_one();
            }
            if (delivered >= total)
                return true;
        }
        return false;
    }

    // Reads what has arrived and times every whole stroke in it; false when the connection
    // ended or a stroke came out of order or from the wrong user.
    bool Read(const PlainSocket& socket, Receiver& receiver)
    {
        ssize_t got = ::recv(socket.Descriptor(), receiver.bytes.data() + receiver.filled,
                             receiver.bytes.size() - receiver.filled, MSG_DONTWAIT);
        if (got < 0)
            return errno == EAGAIN || errno == EINTR;
        if (got == 0)
            return false;
        uint64_t now = NowNanoseconds();
        m_endNanoseconds = now;
        receiver.filled += size_t(got);
        size_t offset = 0;
        if (!receiver.greeted) {
            if (receiver.filled < sizeof mainGreeting)
                return true;
            offset = sizeof mainGreeting;
            receiver.greeted = true;
        }
        while (receiver.filled - offset >= frameHeaderSize) {
            FrameHeader header = ReadFrameHeader(receiver.bytes.data() + offset);
            if (receiver.filled - offset < frameHeaderSize + header.length)
                break;
            if (header.type == pencilType && header.length == pencilPayloadSize) {
                if (header.userId != relayedSenderId)
                    return false;
                uint32_t sequence;
                uint64_t sent;
                ReadStamp(receiver.bytes.data() + offset + frameHeaderSize, sequence, sent);
                if (sequence != receiver.strokes++)
                    return false;
                if (sequence >= m_run.warmup)
                    m_latencies.push_back(now - sent);
            }
            offset += frameHeaderSize + header.length;
        }
        std::copy(receiver.bytes.begin() + long(offset),
                  receiver.bytes.begin() + long(receiver.filled), receiver.bytes.begin());
        receiver.filled -= offset;
        return true;
    }

    PlainSocket m_sender;
    PlainSocket m_receivers[relayReceivers];
    RelayRun m_run{};
    std::thread m_senderThread;
    std::thread m_receiverThread;
    std::atomic<uint32_t> m_delivered{0}; // strokes that every receiver has read
    std::atomic<bool> m_failed{false};
    std::atomic<bool> m_finished{false};
    std::atomic<bool> m_stopping{false};
    uint64_t m_startNanoseconds = 0; // written by the sender thread, read after joining it
    uint64_t m_endNanoseconds = 0;   // written by the receiver thread, read after joining it
    std::vector<uint64_t> m_latencies;
};

} // namespace bench
